#pragma once

#include "engine/render/Renderer.h"

#include <unordered_map>

namespace engine {

// A renderer without output, for tests and tools: pictures are not decoded but their size is
// read from the PNG header, so sprites get real sizes; text uses fixed metrics (a Latin
// character half as wide as the font size, any other character as wide as the font size).
class NullRenderer final : public Renderer {
public:
    void setDesignSize(Size) override {} // nothing is drawn, so nothing is scaled
    bool loadTexture(const std::string& fullPath, LoadedTexture& loaded) override;
    void unloadTexture(std::uint32_t handle) override;
    void restoreGraphicsState() override { ++graphicsRestores_; }
    float measureText(std::string_view utf8, float fontSize) override;
    float lineHeight(float fontSize) override { return fontSize * 1.25f; }
    void render(const DrawList& list) override;
    bool renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                      ImageFormat format) override;

    int framesRendered() const { return frames_; }
    size_t texturesLoaded() const { return loaded_.size(); }
    // How often the graphics state was restored (a graphics context made again).
    int graphicsRestores() const { return graphicsRestores_; }

private:
    std::unordered_map<std::uint32_t, std::string> loaded_;
    std::uint32_t nextHandle_ = 1;
    int frames_ = 0;
    int graphicsRestores_ = 0;
};

} // namespace engine
