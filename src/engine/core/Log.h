#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where log lines go; the default writes to stderr. Tests install their own to read them.
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view text)>;

// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

void logMessage(LogLevel level, std::string_view tag, std::string_view text);

// printf-style debug line under the engine's default tag.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style line under a tag of the caller's choice.
void logTagged(LogLevel level, std::string_view tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace engine
