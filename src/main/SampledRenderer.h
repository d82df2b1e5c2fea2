#pragma once

#include "engine/render/Renderer.h"

namespace runtime {

// Hands another renderer every call but only one frame in `interval` to draw. Nobody looks at
// a headless frame as it goes by (screenshots draw the frame again off screen), so a headless
// run draws one frame per second of game time and can get through hours of it quickly.
// The renderer is not owned and must outlive this one.
class SampledRenderer final : public engine::Renderer {
public:
    SampledRenderer(engine::Renderer& target, int interval)
        : target_(target), interval_(interval > 0 ? interval : 1) {}

    void setDesignSize(engine::Size size) override { target_.setDesignSize(size); }
    bool loadTexture(const std::string& fullPath, LoadedTexture& loaded) override {
        return target_.loadTexture(fullPath, loaded);
    }
    void unloadTexture(std::uint32_t handle) override { target_.unloadTexture(handle); }
    void restoreGraphicsState() override { target_.restoreGraphicsState(); }
    float measureText(std::string_view utf8, float fontSize) override {
        return target_.measureText(utf8, fontSize);
    }
    float lineHeight(float fontSize) override { return target_.lineHeight(fontSize); }
    void render(const engine::DrawList& list) override;
    bool renderToFile(const engine::DrawList& list, const engine::Rect& region,
                      const std::string& path, engine::ImageFormat format) override {
        return target_.renderToFile(list, region, path, format);
    }

    int framesSeen() const { return seen_; }
    int framesDrawn() const { return drawn_; }

private:
    engine::Renderer& target_;
    int interval_;
    int seen_ = 0;
    int drawn_ = 0;
};

} // namespace runtime
