#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;
struct TextRun;
struct DrawCommand;

// The renderer in a browser: WebGL 1 (OpenGL ES 2) on the page's canvas. Quads go out in
// batches per texture with their corner colours; clips are scissor rectangles; the design
// area is shown whole, letter-boxed, at the largest scale that fits the drawing buffer (the
// canvas's size in device pixels). Pictures are decoded by the browser (WebPictures): one
// asked for before its decode has ended is loaded at its size and drawn from the first frame its
// pixels are in, and TextureCache's pictures asked for ahead are loaded once decoded. Lines of text
// are drawn by the browser and kept as textures per line and pixel size, like the desktop's line
// cache. The share picture is drawn into a texture of the design's size and read back.
class WebRenderer final : public Renderer {
public:
    // Draws on the canvas the selector names ("#canvas"). Null, with the reason, when the
    // browser gives no WebGL context for it.
    static std::unique_ptr<WebRenderer> create(const std::string& canvasSelector,
                                               std::string& error);

    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;
    ~WebRenderer() override;

    void setDesignSize(Size size) override;
    bool loadTexture(const std::string& fullPath, LoadedTexture& loaded) override;
    bool decodesInBackground() const override { return true; }
    bool pictureDecoded(const std::string& fullPath) override;
    void unloadTexture(std::uint32_t handle) override;
    void restoreGraphicsState() override;
    float measureText(std::string_view utf8, float fontSize) override;
    float lineHeight(float fontSize) override;
    void render(const DrawList& list) override;
    bool renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                      ImageFormat format) override;

    // The drawing buffer's size in device pixels (after a resize or a new pixel ratio).
    void setOutputSize(int width, int height);
    // A point of the drawing buffer (device pixels, y down) in design points (y up).
    Vec2 outputToDesign(float x, float y) const;
    // Rendered lines of text currently kept, and pictures loaded.
    std::size_t cachedTextLines() const { return lines_.size(); }
    std::size_t loadedPictures() const { return pictures_.size(); }

private:
    // Where a list is drawn: the canvas, or the off-screen texture of the design's size.
    struct Target {
        int width = 0;
        int height = 0;
        float scale = 1;
        Vec2 offset;
    };
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Picture {
        std::uint32_t texture = 0; // GL name; 0 once the context was lost
        std::string path;
        int width = 0;
        int height = 0;
        bool waiting = false; // the texture waits for the picture's decode
        bool failed = false;  // it could not be decoded: drawn as a missing picture
    };
    struct Line {
        std::uint32_t texture = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct ScissorBox {
        int x = 0, y = 0, width = 0, height = 0; // in target pixels, y down
    };

    WebRenderer() = default;
    bool makeGraphicsObjects(std::string& error);
    Target fitted(int width, int height) const;
    void drawList(const DrawList& list, const Target& target);
    void drawQuad(const DrawCommand& quad);
    void drawPlaceholder(const Texture& missing, const Vec2 points[4], std::uint8_t alpha);
    void drawText(const TextRun& run);
    void addQuad(std::uint32_t texture, const Vec2 points[4], const Vec2 uv[4],
                 const Color4B colors[4]);
    void flush();
    void applyScissor();
    Vec2 toPixels(Vec2 design) const;
    ScissorBox toPixels(const Rect& design) const;
    // The texture of a loaded picture; 0 when it cannot be drawn, with `waiting` set while its
    // pixels are still being decoded.
    std::uint32_t pictureTexture(std::uint32_t handle, int& width, int& height, bool& waiting);
    // Puts a picture's pixels into its texture, bound now, or marks it waiting for them; false
    // when it cannot be decoded.
    bool fill(Picture& picture);
    const Line* line(const std::string& text, int pixels);
    void evictIdleLines();
    void dropLines();

    std::intptr_t context_ = 0;
    Size designSize_{640, 1136};
    int outputWidth_ = 1;
    int outputHeight_ = 1;
    std::uint32_t program_ = 0;
    std::uint32_t buffer_ = 0;
    std::uint32_t white_ = 0;
    int sizeUniform_ = -1;
    int textureUniform_ = -1;
    std::uint32_t offscreenTexture_ = 0;
    std::uint32_t offscreenFramebuffer_ = 0;
    Size offscreenSize_;

    std::unordered_map<std::uint32_t, Picture> pictures_;
    std::uint32_t nextHandle_ = 1;
    std::unordered_map<std::string, Line> lines_;
    std::uint64_t frame_ = 0;

    // The frame being drawn.
    Target target_;
    std::vector<Vertex> vertices_;
    std::uint32_t batchTexture_ = 0;
    std::vector<ScissorBox> clips_;
    bool clipEmpty_ = false;
};

} // namespace engine
