#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where log lines go; the default writes to stderr through the terminal's filter. Tests
// install their own to read them: a sink sees every line, whatever the level.
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view text)>;

// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Where the terminal's lines go once filtered, each with the level it was logged at: stderr by
// default; the browser writes them to its console as information, warnings or errors.
using LogWriter = std::function<void(LogLevel level, std::string_view line)>;
// Installs a writer and returns the previous one; an empty writer restores stderr.
LogWriter setLogWriter(LogWriter writer);

// The lowest level the terminal shows (Info unless changed).
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// "debug", "info", "warning" or "error"; nothing for any other name.
std::optional<LogLevel> parseLogLevel(std::string_view name);
const char* logLevelName(LogLevel level);
// Writes the count of a run of repeated lines still held back (at exit).
void flushLog();

// One line for the terminal, with its level (a count of repeats has the level of its line).
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// What the terminal shows of the stream of lines: lines below the level are dropped, and a line
// that comes again at once (a poll every tenth of a second) is written the first time only; its
// count follows when another line comes or on flush.
class LogFilter {
public:
    explicit LogFilter(LogLevel level = LogLevel::Info) : level_(level) {}

    void setLevel(LogLevel level) { level_ = level; }
    LogLevel level() const { return level_; }

    // The lines to write for this one, in order: none, the line, or the count of the repeats
    // before it and the line.
    std::vector<LogLine> add(LogLevel level, std::string_view tag, std::string_view text);
    // The count of the repeats held back, if any.
    std::optional<LogLine> flush();

private:
    LogLevel level_;
    LogLevel lastLevel_ = LogLevel::Debug;
    std::string lastTag_;
    std::string lastText_;
    bool haveLast_ = false;
    unsigned repeats_ = 0;
};

void logMessage(LogLevel level, std::string_view tag, std::string_view text);

// printf-style debug line under the engine's default tag.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style line under a tag of the caller's choice.
void logTagged(LogLevel level, std::string_view tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, LogLevel value);

} // namespace engine
