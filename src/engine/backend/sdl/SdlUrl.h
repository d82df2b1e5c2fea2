#pragma once

#include <string>

namespace engine {

// The system's own way of opening a web address (the default browser on Linux, macOS and
// Windows alike), through SDL. Whether an address may be opened at all is the caller's rule.
class SdlUrl {
public:
    // False when the SDL the game was built with has no URL opener (before SDL 2.0.14).
    static bool available();
    // Hands the address to the system; false when SDL has no opener or the system refused.
    static bool open(const std::string& url);
};

} // namespace engine
