/*
 * Points the standard error descriptor at a temporary file on construction and undoes that on
 * destruction, so that writes going past stdio are caught too; a null caught_ means nothing was
 * redirected.
 */
#include "engine/backend/sdl/StderrToLog.h"

#include "engine/core/Log.h"

#include <unistd.h>
#include <utility>

namespace engine {

StderrToLog::StderrToLog(std::string tag) : tag_(std::move(tag)) {
    std::fflush(stderr);
    caught_ = std::tmpfile();
    if (caught_ == nullptr) {
        return;
    }
    terminal_ = ::dup(STDERR_FILENO);
    if (terminal_ < 0 || ::dup2(::fileno(caught_), STDERR_FILENO) < 0) {
        if (terminal_ >= 0) {
            ::close(terminal_);
            terminal_ = -1;
        }
        std::fclose(caught_);
        caught_ = nullptr;
    }
}

StderrToLog::~StderrToLog() {
    if (caught_ == nullptr) {
        return;
    }
    // Buffered text must reach the file before the descriptor goes back, or it would land on the
    // terminal.
    std::fflush(stderr);
    ::dup2(terminal_, STDERR_FILENO);
    ::close(terminal_);
    std::rewind(caught_);
    std::string line;
    for (int c = std::fgetc(caught_);; c = std::fgetc(caught_)) {
        // The end of the file also finishes a last line that has no newline; empty lines are
        // dropped.
        if (c == EOF || c == '\n') {
            if (!line.empty()) {
                logTagged(LogLevel::Debug, tag_, "%s", line.c_str());
            }
            line.clear();
            if (c == EOF) {
                break;
            }
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    std::fclose(caught_);
}

} // namespace engine
