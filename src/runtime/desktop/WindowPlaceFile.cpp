/*
 * Converts a window place to one line of four numbers and back, and keeps that line in a file
 * through AtomicFile.
 */
#include "runtime/desktop/WindowPlaceFile.h"

#include "engine/storage/AtomicFile.h"

#include <sstream>

namespace runtime {

std::optional<engine::WindowPlace> WindowPlaceFile::parse(const std::string& text) {
    std::istringstream in(text);
    engine::WindowPlace place;
    if (!(in >> place.x >> place.y >> place.width >> place.height)) {
        return std::nullopt;
    }
    std::string rest;
    // The extraction skips white space, so the line break that format() writes passes, but a fifth
    // word refuses the whole text. Only the size must be positive: x and y may be negative, as on
    // a screen left of the main one.
    if (in >> rest || place.width <= 0 || place.height <= 0) {
        return std::nullopt;
    }
    return place;
}

std::string WindowPlaceFile::format(const engine::WindowPlace& place) {
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " +
           std::to_string(place.width) + " " + std::to_string(place.height) + "\n";
}

std::optional<engine::WindowPlace> WindowPlaceFile::read(const std::string& path) {
    std::optional<std::string> text = engine::AtomicFile::read(path);
    return text ? parse(*text) : std::nullopt;
}

bool WindowPlaceFile::write(const std::string& path, const engine::WindowPlace& place) {
    return engine::AtomicFile::write(path, format(place));
}

} // namespace runtime
