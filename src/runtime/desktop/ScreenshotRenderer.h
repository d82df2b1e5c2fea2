#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>

namespace runtime {

// Hands another renderer every call except the frames: nobody looks at a headless frame as it
// goes by, so none is drawn, and a headless run gets through hours of game time quickly. The
// target draws only when a screenshot asks for it. The renderer is not owned and must outlive
// this one.
class ScreenshotRenderer final : public engine::Renderer {
public:
    explicit ScreenshotRenderer(engine::Renderer& target) : target_(target) {}

    void setDesignSize(engine::Size size) override { target_.setDesignSize(size); }
    bool loadTexture(const std::string& fullPath, LoadedTexture& loaded) override {
        return target_.loadTexture(fullPath, loaded);
    }
    void unloadTexture(std::uint32_t handle) override { target_.unloadTexture(handle); }
    void releasePixels(std::uint32_t handle) override { target_.releasePixels(handle); }
    bool decodesOnAnyThread() const override { return target_.decodesOnAnyThread(); }
    std::unique_ptr<engine::DecodedPicture>
    decodePicture(const std::string& fullPath) const override {
        return target_.decodePicture(fullPath);
    }
    bool loadDecodedTexture(const std::string& fullPath, engine::DecodedPicture& picture,
                            LoadedTexture& loaded) override {
        return target_.loadDecodedTexture(fullPath, picture, loaded);
    }
    void restoreGraphicsState() override { target_.restoreGraphicsState(); }
    float measureText(std::string_view utf8, float fontSize) override {
        return target_.measureText(utf8, fontSize);
    }
    float lineHeight(float fontSize) override { return target_.lineHeight(fontSize); }
    void render(const engine::DrawList& list) override;
    void prepareOffscreen(const engine::DrawList& list) override { target_.prepareOffscreen(list); }
    bool renderToFile(const engine::DrawList& list, const engine::Rect& region,
                      const std::string& path, engine::ImageFormat format) override;

    // Frames handed over (and not drawn), and lists drawn for files.
    std::uint64_t framesSkipped() const { return skipped_; }
    std::uint64_t filesDrawn() const { return files_; }

private:
    engine::Renderer& target_;
    std::uint64_t skipped_ = 0;
    std::uint64_t files_ = 0;
};

} // namespace runtime
