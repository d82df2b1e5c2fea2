#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

LogSink& sink() {
    static LogSink current;
    return current;
}

const char* levelName(LogLevel level) {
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

std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(size));
    return text;
}

} // namespace

LogSink setLogSink(LogSink newSink) {
    return std::exchange(sink(), std::move(newSink));
}

void logMessage(LogLevel level, std::string_view tag, std::string_view text) {
    if (sink()) {
        sink()(level, tag, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()),
                 tag.data(), static_cast<int>(text.size()), text.data());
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

} // namespace engine
