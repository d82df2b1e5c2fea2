/*
 * Reads the setting into a mode and a step number, then gives AtomicFile a hook that counts the
 * steps it is called for. The hook answers 0 to let a step go ahead or an error number to make it
 * fail.
 */
#include "runtime/desktop/WriteFault.h"

#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace runtime {
namespace {

const char* stepName(engine::AtomicFile::Step step) {
    using Step = engine::AtomicFile::Step;
    switch (step) {
    case Step::CreateTemporary:
        return "create";
    case Step::Write:
        return "write";
    case Step::Sync:
        return "sync";
    case Step::Rename:
        return "rename";
    case Step::Remove:
        return "remove";
    }
    return "?";
}

// Nine digits at most keep the value within even a 32-bit long. The check of end refuses "5x", and
// count > 0 refuses "0".
bool parseCount(const std::string& text, long& count) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    char* end = nullptr;
    count = std::strtol(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0' && count > 0;
}

} // namespace

bool installWriteFault(const std::string& setting, std::string& error) {
    if (setting.empty()) {
        return true;
    }
    enum class Mode { Trace, Kill, Full };
    Mode mode = Mode::Trace;
    long at = 0;
    if (setting == "trace") {
        mode = Mode::Trace;
    } else if (setting.rfind("kill:", 0) == 0 && parseCount(setting.substr(5), at)) {
        mode = Mode::Kill;
    } else if (setting.rfind("full:", 0) == 0 && parseCount(setting.substr(5), at)) {
        mode = Mode::Full;
    } else {
        error = "MIRUMOKO_WRITE_FAULT must be trace, kill:N or full:N (N from 1), not \"" +
                setting + "\"";
        return false;
    }
    // Shared, so the count outlives this function and every copy of the hook goes on with the same
    // one.
    auto counter = std::make_shared<long>(0);
    engine::AtomicFile::setFaultHook(
        [mode, at, counter](const engine::AtomicFile::FaultPoint& point) -> int {
            // Counted up before it is compared, so the first step is number 1.
            const long number = ++*counter;
            switch (mode) {
            case Mode::Trace:
                std::fprintf(stderr, "write-fault: step %ld commit %ld %s %s\n", number,
                             point.commit, stepName(point.step), point.path.c_str());
                return 0;
            case Mode::Kill:
                if (number == at) {
                    // SIGKILL cannot be caught: no destructor or exit handler runs, and the disk
                    // stays as the steps before this one left it.
                    std::raise(SIGKILL);
                }
                return 0;
            case Mode::Full:
                return number >= at ? ENOSPC : 0;
            }
            return 0;
        });
    return true;
}

} // namespace runtime
