#pragma once

#include "engine/backend/sdl/SdlPicture.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class DrawList;
class SdlFont;
class Texture;
struct DrawCommand;
struct TextRun;

// One output of the SDL renderer: a window's renderer or a software renderer on a surface, with
// its own textures (a texture belongs to one SDL renderer) and its own cache of rendered lines
// of text. The pictures and the font belong to the renderer and outlive the canvas.
class SdlCanvas {
public:
    // Takes over `renderer` and `surface` (null for a window).
    SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface, const SdlPictures& pictures,
              SdlFont& font)
        : renderer_(renderer), surface_(surface), pictures_(pictures), font_(font) {}
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;
    ~SdlCanvas();

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // Pixels per design point, and where the design area starts on the output.
    float scale() const { return scale_; }
    SDL_FPoint offset() const { return offset_; }
    size_t cachedLines() const { return lines_.size(); }

    // Show-all: the largest scale at which the whole design fits, centred.
    void fit(Size design);
    SDL_FPoint toPixels(Vec2 p) const;
    SDL_Rect toPixels(const Rect& r) const;
    // The picture's texture on this output, made from its file on first use.
    SDL_Texture* texture(std::uint32_t handle);
    // Makes the picture's texture on this output from pixels already decoded (not taken over).
    bool makeTexture(std::uint32_t handle, SDL_Surface* pixels, const std::string& path);
    size_t textureCount() const { return textures_.size(); }
    bool hasTexture(std::uint32_t handle) const { return textures_.count(handle) != 0; }
    void dropTexture(std::uint32_t handle);
    // Every texture and line of text goes; they are made again when next drawn.
    void dropTextures();
    // Clears the output and draws the list at the design's fit.
    void draw(const DrawList& list, Size design);
    // Renders the list's lines of text that are not cached yet, as drawing it would; nothing
    // is drawn.
    void renderLines(const DrawList& list, Size design);

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    const Line* line(const std::string& text, int pixels);
    void evictIdleLines();
    // An upright flat quad whose colour changes along one side only (a glow, a shade): thin
    // filled strips, which the software renderer fills far faster than shaded triangles.
    bool submitGradient(const SDL_FPoint points[4], const Color4B colors[4]);
    bool submitUpright(SDL_Texture* tex, const SDL_FPoint points[4], const Rect* source,
                       const Color4B colors[4]);
    void submit(SDL_Texture* tex, const SDL_FPoint points[4], const SDL_FPoint uv[4],
                const Color4B colors[4]);
    void drawQuad(const DrawCommand& quad);
    void drawPlaceholder(const Texture& missing, const SDL_FPoint points[4], std::uint8_t alpha);
    void drawText(const TextRun& run);
    // The size in pixels a run's lines are rendered at on this output.
    int linePixels(const TextRun& run) const;
    void applyClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // owned; null for a window
    const SdlPictures& pictures_;
    SdlFont& font_;
    float scale_ = 1;
    SDL_FPoint offset_{0, 0};
    float designHeight_ = 0;
    SDL_Rect designArea_{0, 0, 0, 0};
    std::unordered_map<std::uint32_t, SDL_Texture*> textures_;
    std::unordered_map<std::string, Line> lines_;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Rect> clips_;
    bool clipEmpty_ = false;
};

} // namespace engine
