#pragma once

#include "engine/core/Log.h"

#include <string_view>

namespace engine {

// The log's lines in the browser's console, each at its own level: debug and information lines
// as the console's debug and info messages, warnings as warnings, errors as errors (stderr
// would make every line a warning).
class WebConsole {
public:
    // Makes the console the log's writer, for the whole page.
    static void install();
    static void write(LogLevel level, std::string_view line);
};

} // namespace engine
