/*
 * Draws lists through up to two SdlCanvas objects: the output (a window or a software surface) and
 * a separate off-screen surface for saving files. Both are given the same picture table and font,
 * and a picture is known on both by one handle. Loading decodes a file, enters its path under a
 * new handle and makes the output's texture. The off-screen side gets its textures later:
 * prepareOffscreen queues decoding, and render, renderChanges or renderToFile turns the finished
 * pictures into textures.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/backend/sdl/SdlCanvas.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Sides are raised to at least 1, so a tiny scale that rounds to 0 still gives a surface. Null
// when SDL cannot make it.
SDL_Surface* makeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                          SDL_PIXELFORMAT_ARGB8888);
}

// Whether a renderer draws through a GL that rasterises on the processor (Mesa's llvmpipe or
// softpipe, as under Xvfb or in a virtual machine without a graphics card). Such a GL spends
// a whole-window textured copy on every present, several times what SDL's own drawing onto
// the window's framebuffer costs for a frame in which only the steam moves.
bool rasterisesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix covers SDL's "opengl", "opengles" and "opengles2" drivers. Under any other driver
    // there may be no GL context to ask, so the answer is false.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).substr(0, 6) != "opengl") {
        return false;
    }
    constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    // The function is asked for through SDL, so this code needs no GL header or link. It answers
    // for the current context, which is why the check comes right after the renderer is made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    // The names are searched for inside the string because drivers add further details around
    // them.
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (text.find(software) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

SdlRenderer::SdlRenderer() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    font_ = std::make_unique<SdlFont>();
}

// The decoder goes first, since its work calls back into this renderer. The canvases go before the
// picture table and the font they were given.
SdlRenderer::~SdlRenderer() {
    offscreenDecoder_.reset();
    offscreen_.reset();
    output_.reset();
    pictures_.clear();
    font_.reset();
}

void SdlRenderer::takeFontLookUp(SdlFont::LookUp lookUp) {
    font_->take(std::move(lookUp));
}

// A scale that is zero, negative or not a number becomes 1. With the default design of 640 x 1136,
// a scale of 0.5 gives a surface of 320 x 568 pixels.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(float scale) {
    std::unique_ptr<SdlRenderer> made(new SdlRenderer());
    scale = scale > 0 ? scale : 1;
    Size design = made->designSize_;
    SDL_Surface* surface = makeSurface(static_cast<int>(std::lround(design.width * scale)),
                                       static_cast<int>(std::lround(design.height * scale)));
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        logTagged(LogLevel::Error, "render", "cannot make the software renderer: %s",
                  SDL_GetError());
        // No canvas has been given the surface yet, so it is freed here.
        if (surface) {
            SDL_FreeSurface(surface);
        }
        return nullptr;
    }
    made->output_ = std::make_unique<SdlCanvas>(renderer, surface, made->pictures_, *made->font_);
    made->output_->fit(design);
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> made(new SdlRenderer());
    // SDL reads this hint when a texture is created, so it must be set before the first picture is
    // loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer && rasterisesOnProcessor(renderer)) {
        logTagged(LogLevel::Info, "render",
                  "the GL draws on the processor: drawing onto the window's framebuffer");
        // A window can have only one renderer at a time, so this one must go before the software
        // one is made.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        // The window system's own framebuffer, which keeps what was drawn and takes only the
        // areas drawn again, not one that SDL makes of a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logTagged(LogLevel::Error, "render", "cannot make a renderer for the window: %s",
                  SDL_GetError());
        return nullptr;
    }
    made->window_ = window;
    // The null surface marks a window's output; setDesignSize and offscreenCanvas tell a headless
    // output by its having one.
    made->output_ = std::make_unique<SdlCanvas>(renderer, nullptr, made->pictures_, *made->font_);
    // A frame in which only the steam moves redraws only the steam.
    made->output_->keepFrames();
    made->output_->fit(made->designSize_);
    return made;
}

// An empty or unchanged size is ignored. Loaded pictures keep their handles through a change,
// because only canvases are replaced and the picture table stays.
void SdlRenderer::setDesignSize(Size size) {
    if (size.width <= 0 || size.height <= 0 || size == designSize_) {
        return;
    }
    designSize_ = size;
    // The off-screen surface has the design's size, so it is dropped here and made anew by
    // offscreenCanvas when next needed.
    offscreen_.reset();
    // A headless surface is the design at its scale; it follows the design's shape.
    if (output_ && output_->surface()) {
        // Read before the output is replaced, so the new surface keeps the scale: at 0.5, a design
        // of 768 x 1024 gets 384 x 512 pixels. If no new renderer can be made, the old output
        // stays and is fitted to the new design.
        float scale = output_->scale();
        SDL_Surface* surface = makeSurface(static_cast<int>(std::lround(size.width * scale)),
                                           static_cast<int>(std::lround(size.height * scale)));
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            output_ = std::make_unique<SdlCanvas>(renderer, surface, pictures_, *font_);
        } else if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    if (output_) {
        output_->fit(designSize_);
    }
}

bool SdlRenderer::loadTexture(const std::string& fullPath, LoadedTexture& loaded) {
    // The qualifier picks the free function that returns a surface, not the member of the same
    // name that wraps one.
    SDL_Surface* pixels = engine::decodePicture(fullPath);
    if (!pixels) {
        return false;
    }
    loadPixels(fullPath, pixels, loaded);
    SDL_FreeSurface(pixels);
    return true;
}

namespace {

// Pixels decoded off the main thread, in the file's own layout, freed with the picture.
class SdlDecodedPicture final : public DecodedPicture {
public:
    explicit SdlDecodedPicture(SDL_Surface* pixels)
        : DecodedPicture(pixels->w, pixels->h), pixels_(pixels) {}
    // The surface has one owner; a copy would free it a second time.
    SdlDecodedPicture(const SdlDecodedPicture&) = delete;
    SdlDecodedPicture& operator=(const SdlDecodedPicture&) = delete;
    ~SdlDecodedPicture() override { SDL_FreeSurface(pixels_); }
    SDL_Surface* pixels() const { return pixels_; }

private:
    SDL_Surface* pixels_;
};

} // namespace

// Touches no member of the renderer, which lets it run on a decoding thread while the main thread
// draws.
std::unique_ptr<DecodedPicture> SdlRenderer::decodePicture(const std::string& fullPath) const {
    SDL_Surface* pixels = engine::decodePicture(fullPath);
    if (!pixels) {
        return nullptr;
    }
    return std::make_unique<SdlDecodedPicture>(pixels);
}

bool SdlRenderer::loadDecodedTexture(const std::string& fullPath, DecodedPicture& picture,
                                     LoadedTexture& loaded) {
    // Only a picture made by this renderer's decodePicture carries an SDL surface. Any other kind
    // falls back to reading the file. The pixels stay with the picture and are freed with it.
    auto* decoded = dynamic_cast<SdlDecodedPicture*>(&picture);
    if (decoded == nullptr) {
        return loadTexture(fullPath, loaded);
    }
    loadPixels(fullPath, decoded->pixels(), loaded);
    return true;
}

void SdlRenderer::loadPixels(const std::string& fullPath, SDL_Surface* pixels,
                             LoadedTexture& loaded) {
    // Handles count up from 1, and unloading a picture does not free its number for the next one,
    // so a late decode cannot land on a different picture.
    loaded.handle = nextHandle_++;
    loaded.width = pixels->w;
    loaded.height = pixels->h;
    pictures_.emplace(loaded.handle, SdlPicture{fullPath});
    // The texture is made now and the decoded pixels go; should making it fail, the output
    // tries again from the file when the picture is drawn.
    if (output_) {
        output_->makeTexture(loaded.handle, pixels, fullPath);
    }
}

// Textures go from both canvases, then the table entry. A decode still under way for this handle
// finds no entry in takeOffscreenPictures and is discarded.
void SdlRenderer::unloadTexture(std::uint32_t handle) {
    if (output_) {
        output_->dropTexture(handle);
    }
    if (offscreen_) {
        offscreen_->dropTexture(handle);
    }
    pictures_.erase(handle);
}

// Unlike unloadTexture, this keeps the table entry, so the handle stays valid and the file's path
// is still known.
void SdlRenderer::releasePixels(std::uint32_t handle) {
    if (output_) {
        output_->dropTexture(handle);
    }
    if (offscreen_) {
        offscreen_->dropTexture(handle);
    }
}

float SdlRenderer::measureText(std::string_view utf8, float fontSize) {
    return font_->measure(utf8, fontSize);
}

float SdlRenderer::lineHeight(float fontSize) {
    return font_->lineHeight(fontSize);
}

void SdlRenderer::render(const DrawList& list) {
    if (!output_) {
        return;
    }
    // Called each frame with no list, so it takes only what has finished decoding and does not
    // hold up the frame.
    takeOffscreenPictures(nullptr);
    output_->draw(list, designSize_);
    if (window_) {
        output_->present();
    } else {
        // SDL batches its drawing commands; the flush makes them reach the surface, which a caller
        // may read directly.
        SDL_RenderFlush(output_->renderer());
    }
}

// Needs both an output and a window; otherwise the whole list is rendered. The window is presented
// only when drawChanges returns true.
void SdlRenderer::renderChanges(const DrawList& list, const DrawList& shown) {
    if (!output_ || !window_) {
        render(list);
        return;
    }
    takeOffscreenPictures(nullptr);
    if (output_->drawChanges(list, shown, designSize_)) {
        output_->present();
    }
}

// For a 640 x 1136 design, a headless output at scale 1 is used itself, while one at 0.5 (320 x
// 568) or a window gets a separate canvas at one pixel per design point. That canvas is made even
// when its renderer could not be, so callers must check renderer() before drawing.
SdlCanvas& SdlRenderer::offscreenCanvas() {
    // A headless output of the design's size is the off-screen surface itself: no second set
    // of textures and lines of text.
    if (output_ && output_->surface() && output_->surface()->w == std::lround(designSize_.width) &&
        output_->surface()->h == std::lround(designSize_.height)) {
        return *output_;
    }
    if (!offscreen_) {
        SDL_Surface* surface = makeSurface(static_cast<int>(std::lround(designSize_.width)),
                                           static_cast<int>(std::lround(designSize_.height)));
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        offscreen_ = std::make_unique<SdlCanvas>(renderer, surface, pictures_, *font_);
    }
    return *offscreen_;
}

void SdlRenderer::prepareOffscreen(const DrawList& list) {
    SdlCanvas& canvas = offscreenCanvas();
    if (&canvas == output_.get() || !canvas.renderer()) {
        return;
    }
    // Only quads with a usable texture that the off-screen canvas does not hold yet are worth
    // decoding.
    for (const DrawCommand& command : list.commands()) {
        if (command.kind != DrawCommand::Kind::Quad || !command.texture ||
            command.texture->isMissing() || canvas.hasTexture(command.texture->handle())) {
            continue;
        }
        auto picture = pictures_.find(command.texture->handle());
        if (picture == pictures_.end()) {
            continue;
        }
        if (!offscreenDecoder_) {
            offscreenDecoder_ = std::make_unique<PictureDecoder>(
                [this](const std::string& fullPath) { return decodePicture(fullPath); });
        }
        // The decoder knows pictures by name, so the handle is written as decimal text: 7 becomes
        // "7", and takeOffscreenPictures turns it back into 7.
        offscreenDecoder_->add(std::to_string(picture->first), picture->second.path);
    }
    // The text is rendered now, while the pictures decode: the font is the main thread's.
    canvas.renderLines(list, designSize_);
}

void SdlRenderer::takeOffscreenPictures(const DrawList* list) {
    // After a change of design size there may be no off-screen canvas; finished pictures then wait
    // in the decoder until one exists.
    if (!offscreenDecoder_ || !offscreen_) {
        return;
    }
    auto make = [this](const PictureDecoder::Decoded& decoded) {
        // The cast gives null for a decode that produced no picture, and the test below then skips
        // it.
        auto* pixels = dynamic_cast<SdlDecodedPicture*>(decoded.picture.get());
        std::uint32_t handle = static_cast<std::uint32_t>(std::stoul(decoded.name));
        auto picture = pictures_.find(handle);
        // A picture unloaded meanwhile, or one that could not be decoded (the draw reads its
        // file and reports it), is left to the draw.
        if (pixels && picture != pictures_.end() && !offscreen_->hasTexture(handle)) {
            offscreen_->makeTexture(handle, pixels->pixels(), picture->second.path);
        }
    };
    // The list's own pictures come first, waited for if need be. Once a texture is made, a second
    // quad with the same picture is passed over by the hasTexture test.
    if (list) {
        for (const DrawCommand& command : list->commands()) {
            if (command.kind == DrawCommand::Kind::Quad && command.texture &&
                !offscreen_->hasTexture(command.texture->handle())) {
                if (auto decoded =
                        offscreenDecoder_->take(std::to_string(command.texture->handle()))) {
                    make(*decoded);
                }
            }
        }
    }
    // Whatever else is ready is taken too, without waiting, and its decoded pixels are freed at
    // the end of each turn.
    while (auto decoded = offscreenDecoder_->takeReady()) {
        make(*decoded);
    }
}

// Draws the whole list off screen, then cuts out the region and writes it. When the canvas is the
// output itself, this replaces the frame on it.
bool SdlRenderer::renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                               ImageFormat format) {
    SdlCanvas& canvas = offscreenCanvas();
    if (!canvas.renderer()) {
        logTagged(LogLevel::Error, "render", "no off-screen surface for %s", path.c_str());
        return false;
    }
    if (&canvas != output_.get()) {
        takeOffscreenPictures(&list);
    }
    canvas.draw(list, designSize_);
    // The pixels are read straight from the surface below, so the batched drawing has to be
    // finished first.
    SDL_RenderFlush(canvas.renderer());

    SDL_Rect wanted = canvas.toPixels(region);
    SDL_Rect wholeRect{0, 0, canvas.surface()->w, canvas.surface()->h};
    SDL_Rect area{0, 0, 0, 0};
    // A region partly outside is clipped: on a surface 640 wide, one starting at x = 600 and 100
    // wide keeps 40 columns. One wholly outside is an error.
    if (!SDL_IntersectRect(&wanted, &wholeRect, &area)) {
        logTagged(LogLevel::Error, "render", "the region to save lies outside the screen: %s",
                  path.c_str());
        return false;
    }
    // The whole surface is saved as it is; a part of it is copied out first.
    bool whole = SDL_RectEquals(&area, &wholeRect);
    // For the whole surface this is the canvas's own, not a copy, so it must not be freed
    // afterwards.
    SDL_Surface* cropped = whole ? canvas.surface() : makeSurface(area.w, area.h);
    if (!cropped) {
        return false;
    }
    if (!whole) {
        // Without this the blit would blend with the empty new surface and darken translucent
        // pixels; now colour and alpha are copied as they are.
        SDL_SetSurfaceBlendMode(canvas.surface(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(canvas.surface(), &area, cropped, nullptr);
    }
    int failed = format == ImageFormat::Png ? IMG_SavePNG(cropped, path.c_str())
                                            : IMG_SaveJPG(cropped, path.c_str(), 90);
    if (!whole) {
        SDL_FreeSurface(cropped);
    }
    if (failed != 0) {
        logTagged(LogLevel::Error, "render", "cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

float SdlRenderer::scale() const {
    return output_ ? output_->scale() : 1;
}

Vec2 SdlRenderer::outputOffset() const {
    return output_ ? Vec2(output_->offset().x, output_->offset().y) : Vec2();
}

// Fits the output before reading its offset and scale. With scale 0.5, offset (20, 0) and a design
// height of 1136, the point (120, 100) becomes (200, 936): (120 - 20) / 0.5 across, and 1136 - 100
// / 0.5 up.
Vec2 SdlRenderer::outputToDesign(float x, float y) const {
    if (!output_) {
        return {x, designSize_.height - y};
    }
    output_->fit(designSize_);
    return {(x - output_->offset().x) / output_->scale(),
            designSize_.height - (y - output_->offset().y) / output_->scale()};
}

// The picture table is kept, so handles held elsewhere remain valid and the files can be found
// again.
void SdlRenderer::restoreGraphicsState() {
    if (output_) {
        output_->dropTextures();
    }
    if (offscreen_) {
        offscreen_->dropTextures();
    }
}

// Asking opens the face if no text has yet, so the first call can wait for the font lookup;
// fontPath does the same.
bool SdlRenderer::hasFont() const {
    return font_ && font_->isValid();
}

const std::string& SdlRenderer::fontPath() const {
    return font_->path();
}

// Counts the output's lines only. When a headless output also serves for saving files, its lines
// are counted here and offscreenTextLines gives 0.
size_t SdlRenderer::cachedTextLines() const {
    return output_ ? output_->cachedLines() : 0;
}

size_t SdlRenderer::offscreenTextLines() const {
    return offscreen_ ? offscreen_->cachedLines() : 0;
}

size_t SdlRenderer::outputTextures() const {
    return output_ ? output_->textureCount() : 0;
}

size_t SdlRenderer::offscreenTextures() const {
    return offscreen_ ? offscreen_->textureCount() : 0;
}

SDL_Renderer* SdlRenderer::sdlRenderer() const {
    return output_ ? output_->renderer() : nullptr;
}

SDL_Texture* SdlRenderer::sdlTexture(std::uint32_t handle) {
    return output_ ? output_->texture(handle) : nullptr;
}

SDL_Surface* SdlRenderer::outputSurface() const {
    return output_ ? output_->surface() : nullptr;
}

} // namespace engine
