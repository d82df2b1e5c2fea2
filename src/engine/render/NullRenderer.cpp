/*
 * Implements the renderer interface without making any pixels. Loading a picture reads its size
 * from the file header and records the path under a new handle; unloading erases that record, so
 * the map holds just what is loaded now. Frames are only counted.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

#include <array>
#include <fstream>

namespace engine {
namespace {

// Width and height from a PNG's header; false for anything that is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the first chunk's length and type (4 each), then
    // width at 16 and height at 20. A missing or shorter file fails the read.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (size_t i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) {
            return false;
        }
    }
    // PNG stores numbers high byte first: 00 00 01 2C gives 256 + 44 = 300.
    auto be32 = [&](size_t at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) |
                                (header[at + 2] << 8) | header[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// Length in bytes of the UTF-8 sequence that starts with this byte.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xe) {
        return 3;
    }
    if ((lead >> 3) == 0x1e) {
        return 4;
    }
    // A stray continuation byte counts as one, so measureText moves forward on malformed text too.
    return 1;
}

} // namespace

bool NullRenderer::loadTexture(const std::string& fullPath, LoadedTexture& loaded) {
    int width = 0;
    int height = 0;
    if (!readPngSize(fullPath, width, height)) {
        return false;
    }
    // Handles count up from 1 and are not given out again after an unload; a failed load uses
    // none.
    loaded.handle = nextHandle_++;
    loaded.width = width;
    loaded.height = height;
    loaded_.emplace(loaded.handle, fullPath);
    return true;
}

void NullRenderer::unloadTexture(std::uint32_t handle) {
    loaded_.erase(handle);
}

float NullRenderer::measureText(std::string_view utf8, float fontSize) {
    float width = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        // At font size 20, "aé" measures 10 + 20 = 30, since é takes two bytes.
        width += length == 1 ? fontSize * 0.5f : fontSize;
        i += length;
    }
    return width;
}

void NullRenderer::render(const DrawList&) {
    ++frames_;
}

bool NullRenderer::renderToFile(const DrawList&, const Rect&, const std::string& path,
                                ImageFormat) {
    logTagged(LogLevel::Warning, "render", "no picture output without a display backend: %s",
              path.c_str());
    return false;
}

} // namespace engine
