#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

// A loaded picture. Its decoded pixels are not kept once its texture is made: an output that
// needs the texture again (a new output, a lost graphics context) reads the file anew.
struct SdlPicture {
    std::string path;
};

using SdlPictures = std::unordered_map<std::uint32_t, SdlPicture>;

// Reads and decodes a picture file, its pixels in the file's own layout (RGB, RGBA, a
// palette...: SdlCanvas::makeTexture takes any), which the caller frees; null when it cannot
// be read or decoded.
SDL_Surface* decodePicture(const std::string& path);

} // namespace engine
