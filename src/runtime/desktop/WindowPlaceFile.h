#pragma once

#include "engine/backend/sdl/WindowPlace.h"

#include <optional>
#include <string>

namespace runtime {

// The window's place between runs: "window.txt" in the writable folder, one line
// "x y width height". A file that is missing or unreadable is no place: the window then opens
// centred at its default size.
class WindowPlaceFile {
public:
    static constexpr const char* kFileName = "window.txt";

    static std::optional<engine::WindowPlace> parse(const std::string& text);
    static std::string format(const engine::WindowPlace& place);

    static std::optional<engine::WindowPlace> read(const std::string& path);
    // Atomic; false (logged) when it could not be written.
    static bool write(const std::string& path, const engine::WindowPlace& place);
};

} // namespace runtime
