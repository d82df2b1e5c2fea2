/*
 * Sends log lines to the browser console: once install has made write the log's writer, each
 * line's level becomes a number from 0 to 3 that picks the console method in JavaScript.
 */
#include "engine/backend/web/WebConsole.h"

#include <emscripten.h>

#include <string>

namespace {

// 0 debug, 1 info, 2 warning, 3 error.
EM_JS(void, mirumoko_console_write, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level >= 3)
        console.error(text);
    else if (level == 2)
        console.warn(text);
    else if (level == 1)
        console.info(text);
    else
        console.debug(text);
});

int consoleLevel(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Debug:
        return 0;
    case engine::LogLevel::Info:
        return 1;
    case engine::LogLevel::Warning:
        return 2;
    case engine::LogLevel::Error:
        return 3;
    }
    return 3;
}

} // namespace

namespace engine {

void WebConsole::install() {
    setLogWriter(&WebConsole::write);
}

void WebConsole::write(LogLevel level, std::string_view line) {
    // A string_view need not end in a zero byte, but UTF8ToString reads up to one, hence the copy.
    const std::string text(line);
    mirumoko_console_write(consoleLevel(level), text.c_str());
}

} // namespace engine
