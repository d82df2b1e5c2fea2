/*
 * Carries log lines from the caller to a sink or to the terminal. The printf-style calls format
 * their text and hand it to logMessage, which gives it to the installed sink, if there is one, and
 * stops there. Otherwise the terminal's filter drops lines below its level and folds immediate
 * repeats, and what is left goes to the writer or to stderr. One mutex covers both the filter and
 * the writer.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even from the static
// initialisers of other source files.
LogSink& sink() {
    static LogSink current;
    return current;
}

LogWriter& writer() {
    static LogWriter current;
    return current;
}

// parseLogLevel searches this list, so a level missing here could not be parsed by name.
constexpr LogLevel kLevels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning,
                                LogLevel::Error};

// The terminal's filter; lines may come from the openers' threads too.
struct Terminal {
    std::mutex mutex;
    LogFilter filter{LogLevel::Info};
};

Terminal& terminal() {
    static Terminal current;
    return current;
}

std::string formatLine(LogLevel level, std::string_view tag, std::string_view text) {
    std::string line = "[";
    line += logLevelName(level);
    line += "] ";
    line += tag;
    line += ": ";
    line += text;
    return line;
}

// Called with the terminal's lock held.
void writeLine(const LogLine& line) {
    if (writer()) {
        // The mutex is not recursive, so a writer must not log to the terminal or call
        // setLogLevel, flushLog or setLogWriter.
        writer()(line.level, line.text);
        return;
    }
    std::fprintf(stderr, "%s\n", line.text.c_str());
}

std::string formatV(const char* format, va_list args) {
    va_list copy;
    // Measuring the text uses up a va_list, so that pass works on a copy and leaves args for the
    // real one.
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    // vsnprintf needs room for its terminating zero: "%d" with 42 measures 2, gets 3 bytes and is
    // cut back to 2.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(size));
    return text;
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    for (LogLevel level : kLevels) {
        if (name == logLevelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

std::vector<LogLine> LogFilter::add(LogLevel level, std::string_view tag, std::string_view text) {
    std::vector<LogLine> lines;
    // Returns before the remembered line is touched, so a dropped line between two equal ones does
    // not break their run.
    if (level < level_) {
        return lines;
    }
    // The same line three times is written once and leaves repeats_ at 2; a different line then
    // brings out "(the line above 2 more times)" ahead of itself.
    if (haveLast_ && level == lastLevel_ && tag == lastTag_ && text == lastText_) {
        ++repeats_;
        return lines;
    }
    // Must come before the fields below are overwritten, because the count is written with the
    // level and tag of the old line.
    if (std::optional<LogLine> count = flush()) {
        lines.push_back(std::move(*count));
    }
    haveLast_ = true;
    lastLevel_ = level;
    lastTag_ = tag;
    lastText_ = text;
    lines.push_back({level, formatLine(level, tag, text)});
    return lines;
}

std::optional<LogLine> LogFilter::flush() {
    if (repeats_ == 0) {
        return std::nullopt;
    }
    LogLine count{lastLevel_, formatLine(lastLevel_, lastTag_,
                                         "(the line above " + std::to_string(repeats_) +
                                             " more time" + (repeats_ == 1 ? "" : "s") + ")")};
    repeats_ = 0;
    // The next line, even the same once more, is written out again after the count.
    haveLast_ = false;
    return count;
}

void setLogLevel(LogLevel level) {
    Terminal& out = terminal();
    std::lock_guard lock(out.mutex);
    out.filter.setLevel(level);
}

LogLevel getLogLevel() {
    Terminal& out = terminal();
    std::lock_guard lock(out.mutex);
    return out.filter.level();
}

void flushLog() {
    Terminal& out = terminal();
    std::lock_guard lock(out.mutex);
    if (std::optional<LogLine> count = out.filter.flush()) {
        writeLine(*count);
    }
}

LogSink setLogSink(LogSink newSink) {
    return std::exchange(sink(), std::move(newSink));
}

LogWriter setLogWriter(LogWriter newWriter) {
    Terminal& out = terminal();
    std::lock_guard lock(out.mutex);
    return std::exchange(writer(), std::move(newWriter));
}

void logMessage(LogLevel level, std::string_view tag, std::string_view text) {
    if (sink()) {
        sink()(level, tag, text);
        return;
    }
    Terminal& out = terminal();
    std::lock_guard lock(out.mutex);
    for (const LogLine& line : out.filter.add(level, tag, text)) {
        writeLine(line);
    }
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    logMessage(LogLevel::Debug, "mirumoko", text);
}

void logTagged(LogLevel level, std::string_view tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    logMessage(level, tag, text);
}

std::ostream& operator<<(std::ostream& out, LogLevel value) {
    switch (value) {
    case LogLevel::Debug:
        return out << "Debug";
    case LogLevel::Info:
        return out << "Info";
    case LogLevel::Warning:
        return out << "Warning";
    case LogLevel::Error:
        return out << "Error";
    }
    return out << "LogLevel(" << static_cast<int>(value) << ")";
}

} // namespace engine
