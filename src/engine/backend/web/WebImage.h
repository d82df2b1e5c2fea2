#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pictures the browser build saves (the share picture), encoded with stb_image_write. The
// game's own pictures are decoded by the browser (WebPictures).
struct WebImage {
    // Writes RGBA rows (from the bottom when bottomUp) as a PNG or a JPEG of quality 90.
    static bool save(const std::string& path, const std::vector<std::uint8_t>& rows, int width,
                     int height, bool bottomUp, ImageFormat format);
};

} // namespace engine
