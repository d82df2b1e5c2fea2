/*
 * Decodes a picture file with SDL_image and copies it into a tightly packed array that pixel()
 * reads with bounds checks.
 */
#include "engine/backend/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

namespace engine {
namespace {

// Place of a pixel in a row-major picture of the given width.
size_t index(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

} // namespace

std::optional<SdlImage> SdlImage::load(const std::string& path) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the copy
    // below relies on.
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
        // Rows are stepped by pitch, not by width * 4, since SDL may pad them.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            image.pixels_[index(x, y, rgba->w)] = Color4B{p[0], p[1], p[2], p[3]};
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
    return pixels_[index(x, y, width_)];
}

} // namespace engine
