#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

// A picture loaded by the renderer. A picture that could not be loaded stays as a texture
// marked missing so that sprites still have a size and the renderer draws a labelled box.
class Texture : public Ref {
public:
    Texture(std::string name, std::string fullPath)
        : name_(std::move(name)), path_(std::move(fullPath)) {}

    const std::string& name() const { return name_; }
    const std::string& fullPath() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool isMissing() const { return missing_; }
    // Opaque handle of the renderer that loaded it; 0 when nothing is loaded.
    std::uint32_t handle() const { return handle_; }

    void assign(std::uint32_t handle, int width, int height) {
        handle_ = handle;
        width_ = width;
        height_ = height;
        missing_ = false;
    }
    void markMissing() {
        handle_ = 0;
        missing_ = true;
    }

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t handle_ = 0;
    bool missing_ = true;
};

} // namespace engine
