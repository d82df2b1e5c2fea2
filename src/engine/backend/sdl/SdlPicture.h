#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

// A picture's decoded pixels, kept by the renderer so that its textures can be made again on
// any output.
struct SdlPicture {
    SDL_Surface* pixels = nullptr; // owned by the renderer
    std::string path;
};

using SdlPictures = std::unordered_map<std::uint32_t, SdlPicture>;

} // namespace engine
