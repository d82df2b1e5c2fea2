#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The pixels of a picture file (PNG or JPEG) as plain RGBA, row by row from the top, to check
// what was drawn.
class SdlImage {
public:
    static std::optional<SdlImage> load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at column x, row y (from the top); transparent black outside the picture.
    Color4B pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color4B> pixels_;
};

} // namespace engine
