#pragma once

#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlPicture.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlCanvas;

// The renderer on SDL2: draws draw lists with SDL_RenderGeometry onto a window or onto a
// software surface (headless, no display needed), and renders lists off screen to PNG or JPEG
// files. The design area is shown whole, letter-boxed, at the largest scale that fits.
// A picture's texture is made when it is loaded and its decoded pixels are dropped; when the
// graphics context is lost (or another output needs it) the file is read again. A headless
// output of the design's size is also where lists are rendered to files.
class SdlRenderer final : public Renderer {
public:
    // A software surface of the design size times `scale`; nothing is shown anywhere.
    static std::unique_ptr<SdlRenderer> createHeadless(float scale);
    // Draws into a window (accelerated when possible, software otherwise). The window is not
    // owned. Null when no renderer can be made for it.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    // The face's lookup begun ahead, with the file in the writable folder that remembers which
    // face the texts use (SdlFont::lookUpAhead).
    void takeFontLookUp(SdlFont::LookUp lookUp);

    void setDesignSize(Size size) override;
    Size designSize() const { return designSize_; }
    bool loadTexture(const std::string& fullPath, LoadedTexture& loaded) override;
    void unloadTexture(std::uint32_t handle) override;
    // The picture's textures go; the output reads its file again when it is next drawn.
    void releasePixels(std::uint32_t handle) override;
    // Pictures decode on any thread (SDL_image on a surface of their own).
    bool decodesOnAnyThread() const override { return true; }
    std::unique_ptr<DecodedPicture> decodePicture(const std::string& fullPath) const override;
    bool loadDecodedTexture(const std::string& fullPath, DecodedPicture& picture,
                            LoadedTexture& loaded) override;
    float measureText(std::string_view utf8, float fontSize) override;
    float lineHeight(float fontSize) override;
    void render(const DrawList& list) override;
    // In a window whose renderer can draw into a texture, only the areas where `list`
    // differs from `shown` are drawn again; headless the whole frame.
    void renderChanges(const DrawList& list, const DrawList& shown) override;
    // Off screen (a window's renderer, or a headless output not of the design's size), the
    // list's pictures the off-screen surface has no texture of yet are decoded on a thread of
    // their own, and its lines of text are rendered there now; renderToFile takes them
    // instead of reading the files and rendering the text again.
    void prepareOffscreen(const DrawList& list) override;
    bool renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                      ImageFormat format) override;

    // Pixels per design point on the output, and where the design area starts on it.
    float scale() const;
    Vec2 outputOffset() const;
    // A point of the output (in output pixels, y down) in design points (y up).
    Vec2 outputToDesign(float x, float y) const;

    // The graphics context lost its textures (or the whole device): every texture and cached
    // line of text is dropped; the texture cache then loads the pictures again from their files
    // (a texture still missing when drawn is read from its file by the output).
    void restoreGraphicsState() override;

    // Whether a face with Japanese glyphs was found; without one text is not drawn.
    bool hasFont() const;
    const std::string& fontPath() const;
    // Rendered lines of text currently kept.
    size_t cachedTextLines() const;
    // Rendered lines of text kept on the separate off-screen surface.
    size_t offscreenTextLines() const;
    // Pictures loaded, and textures on the output and on the separate off-screen surface.
    size_t loadedPictures() const { return pictures_.size(); }
    size_t outputTextures() const;
    size_t offscreenTextures() const;

    // For direct SDL drawing beside the engine (the benchmark): the output's renderer and the
    // texture of a loaded picture on it.
    SDL_Renderer* sdlRenderer() const;
    SDL_Texture* sdlTexture(std::uint32_t handle);
    // The headless output surface; null when drawing into a window.
    SDL_Surface* outputSurface() const;

private:
    // Loads decoded pixels as the picture of fullPath; the pixels stay the caller's.
    void loadPixels(const std::string& fullPath, SDL_Surface* pixels, LoadedTexture& loaded);

    SdlRenderer();
    SdlCanvas& offscreenCanvas();
    // Makes the off-screen textures of the pictures decoded ahead for it; with `list`, first
    // takes (or waits for) those the list draws.
    void takeOffscreenPictures(const DrawList* list);

    Size designSize_{640, 1136};
    std::unique_ptr<SdlFont> font_;
    SdlPictures pictures_;
    std::uint32_t nextHandle_ = 1;
    std::unique_ptr<SdlCanvas> output_;
    std::unique_ptr<SdlCanvas> offscreen_;
    // Pictures decoded ahead for the off-screen surface, by handle; made on first use.
    std::unique_ptr<PictureDecoder> offscreenDecoder_;
    SDL_Window* window_ = nullptr;
};

} // namespace engine
