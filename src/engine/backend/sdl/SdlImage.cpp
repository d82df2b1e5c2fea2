#include "engine/backend/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::optional<SdlImage> SdlImage::load(const std::string& path) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return std::nullopt;
    }
    SdlImage image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    image.pixels_.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            image.pixels_[static_cast<size_t>(y * rgba->w + x)] = Color4B{p[0], p[1], p[2], p[3]};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

Color4B SdlImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color4B{0, 0, 0, 0};
    }
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

} // namespace engine
