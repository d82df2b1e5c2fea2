#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

// A picture loaded by the renderer. A picture that could not be loaded stays as a texture
// marked missing so that sprites still have a size and the renderer draws a labelled box.
//
// Its size is the design size the game's code places it by; sprites' regions are in those
// units. The file may be drawn with more pixels than that (a picture shown larger somewhere),
// and the renderer maps regions onto the pixels it has.
class Texture : public Ref {
public:
    Texture(std::string name, std::string fullPath)
        : name_(std::move(name)), path_(std::move(fullPath)) {}

    const std::string& name() const { return name_; }
    const std::string& fullPath() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The pixels the renderer holds (the design size unless the file is drawn larger).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool isMissing() const { return missing_; }
    // Opaque handle of the renderer that loaded it; 0 when nothing is loaded.
    std::uint32_t handle() const { return handle_; }

    // A loaded picture of the given pixels; its design size is its pixel size until told.
    void assign(std::uint32_t handle, int width, int height) {
        handle_ = handle;
        width_ = width;
        height_ = height;
        pixelWidth_ = width;
        pixelHeight_ = height;
        missing_ = false;
    }
    void setDesignSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void markMissing() {
        handle_ = 0;
        missing_ = true;
    }
    // The last frame of the texture cache's count in which the picture was shown (in a
    // frame's draw list); 0 before the first.
    std::uint64_t shownFrame() const { return shownFrame_; }
    // A draw list holds its pictures as const: being shown changes no pixel of them.
    void markShown(std::uint64_t frame) const { shownFrame_ = frame; }

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::uint32_t handle_ = 0;
    bool missing_ = true;
    mutable std::uint64_t shownFrame_ = 0;
};

} // namespace engine
