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

class ChangedAreas;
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
    // Makes the picture's texture on this output from pixels already decoded (not taken over),
    // in whatever layout the file had.
    bool makeTexture(std::uint32_t handle, SDL_Surface* pixels, const std::string& path);
    size_t textureCount() const { return textures_.size(); }
    bool hasTexture(std::uint32_t handle) const { return textures_.count(handle) != 0; }
    void dropTexture(std::uint32_t handle);
    // Every texture and line of text goes; they are made again when next drawn.
    void dropTextures();
    // Clears the output and draws the list at the design's fit.
    void draw(const DrawList& list, Size design);
    // Keeps each frame for the next to draw over: a frame that changes little redraws only
    // the areas where it differs from the last one. A software renderer's surface keeps it by
    // itself; another renderer draws into a texture and shows that. False when it cannot.
    bool keepFrames();
    // Draws `list` over the kept frame, which shows `shown`: only where the two differ, or
    // whole when there is no kept frame of the output's size or most of it changed. False
    // when nothing on the output changed.
    bool drawChanges(const DrawList& list, const DrawList& shown, Size design);
    // Puts the frame drawn onto a window: on a software window's framebuffer, only the areas
    // drawn again.
    void present();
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

    // On a software renderer, a texture with the pixels converted straight into it; null
    // where that is not done (the caller converts a copy and makes the texture of it).
    SDL_Texture* convertedTexture(SDL_Surface* pixels);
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
    // Where line `index` of a run, rendered, lands on the output.
    void placeLine(const TextRun& run, size_t index, const Line& rendered,
                   SDL_FPoint points[4]) const;
    // The size in pixels a run's lines are rendered at on this output.
    int linePixels(const TextRun& run) const;
    void applyClip();
    // Draws the list's commands inside `area` (in output pixels) over what it holds there;
    // commands that cannot reach the area are passed over when `onlyArea` is set.
    void drawCommands(const DrawList& list, const SDL_Rect& area, bool onlyArea);
    // The output pixels a command can touch, from its corners (or its lines of text); the
    // whole output for a missing picture, whose name may reach past its box.
    SDL_Rect commandBounds(const DrawList& list, const DrawCommand& command);
    // Whether a command is an upright copy SDL stretches: the software renderer stretches the
    // part of it a clip leaves from where that part starts, which can move the picture by a
    // pixel at the clip's edge, so such a copy is drawn again whole or not at all.
    bool stretches(const DrawList& list, const DrawCommand& command);
    // Grows the areas over every stretched copy they cut into; false when they grow past the
    // share at which the whole frame is drawn instead.
    bool growOverStretchedCopies(const DrawList& list, ChangedAreas& changed, float designPixels);
    // The kept frame, made anew at the output's size when it has another (or none yet).
    bool keptFrameFits();
    void dropKeptFrame();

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
    // How the last frame is kept for the next to draw over: not at all, by the output itself
    // (a software surface), or in a texture that is then shown (a window's renderer).
    enum class Keeping { No, InOutput, InTexture };
    Keeping keeps_ = Keeping::No;
    SDL_Texture* kept_ = nullptr; // Keeping::InTexture
    bool keptValid_ = false;
    // The areas of output pixels the last frame drew again, unless it drew the whole frame.
    std::vector<SDL_Rect> redrawn_;
    bool wholeRedrawn_ = true;
    // A missing picture was drawn in the frame kept: its name may reach past the box a
    // change is measured by, so the next change redraws the whole frame.
    bool placeholderKept_ = false;
    bool placeholderDrawn_ = false;
};

} // namespace engine
