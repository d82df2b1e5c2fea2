#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pictures decoded and encoded with stb_image in the browser build: RGBA, 8 bits a channel,
// rows from the top.
struct WebImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Decodes a PNG or JPEG file; false (logged) when it cannot be read or decoded.
    static bool decode(const std::string& path, WebImage& out);
    // Writes RGBA rows (from the bottom when bottomUp) as a PNG or a JPEG of quality 90.
    static bool save(const std::string& path, const std::vector<std::uint8_t>& rows, int width,
                     int height, bool bottomUp, ImageFormat format);
};

} // namespace engine
