/*
 * Draws a DrawList through an SDL renderer, either as a whole frame or by repainting just the
 * areas that differ from the list shown before. draw() and drawChanges() first call fit(), which
 * sets the scale and offset that the conversions to pixels rely on, and then run the commands
 * through drawCommands() under a stack of clip rectangles. Quads and text take the cheapest path
 * that fits: an upright copy or fill, strips for a gradient, and triangles for the rest. Textures
 * are cached by handle and rendered text by size and content, both made on first use. present()
 * comes last and uses what the draw call recorded to decide how much goes to the screen.
 */
#include "engine/backend/sdl/SdlCanvas.h"

#include "engine/backend/sdl/SdlFont.h"
#include "engine/core/Log.h"
#include "engine/render/ChangedAreas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr Color4B kPlaceholderColor{255, 0, 255, 255};
// The pixels of every picture's texture.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Color4B kPlaceholderFill{255, 0, 255, 48};
// Lines of text not drawn for this many frames are dropped from the cache.
constexpr std::uint64_t kLineIdleFrames = 120;
// Not a hard limit: above it evictIdleLines() drops lines the current frame did not use, so a
// frame that needs more than this keeps them all.
constexpr size_t kMaxCachedLines = 2048;
// A change that covers more than this share of the design area redraws the whole frame: one
// pass over the list costs less than several clipped ones.
constexpr float kRedrawWholeShare = 0.5f;

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

std::string baseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

// Textures belong to the renderer and go before it; the surface goes last, once no renderer is
// left that could draw on it.
SdlCanvas::~SdlCanvas() {
    dropTextures();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

// `pictures_` is left alone, so texture() can read each picture again from its path. Entries that
// are null after a failed read go too, which gives those files another try.
void SdlCanvas::dropTextures() {
    for (auto& [handle, texture] : textures_) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    textures_.clear();
    for (auto& [key, line] : lines_) {
        SDL_DestroyTexture(line.texture);
    }
    lines_.clear();
    dropKeptFrame();
}

void SdlCanvas::dropKeptFrame() {
    if (kept_) {
        SDL_DestroyTexture(kept_);
    }
    kept_ = nullptr;
    // Without a valid kept frame the next drawChanges() draws everything.
    keptValid_ = false;
}

void SdlCanvas::dropTexture(std::uint32_t handle) {
    auto found = textures_.find(handle);
    if (found != textures_.end()) {
        if (found->second) {
            SDL_DestroyTexture(found->second);
        }
        textures_.erase(found);
    }
}

// Show-all: the largest scale_ at which the whole design fits, centred.
void SdlCanvas::fit(Size design) {
    // An 800x600 design on a 1920x1200 output gives min(2.4, 2.0) = 2, so it covers 1600x1200
    // pixels with an offset of (160, 0): bars of 160 pixels at the left and right.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    scale_ = std::min(static_cast<float>(width) / design.width,
                      static_cast<float>(height) / design.height);
    offset_.x = (static_cast<float>(width) - design.width * scale_) / 2;
    offset_.y = (static_cast<float>(height) - design.height * scale_) / 2;
    designHeight_ = design.height;
    designArea_ =
        SDL_Rect{static_cast<int>(std::lround(offset_.x)), static_cast<int>(std::lround(offset_.y)),
                 static_cast<int>(std::lround(design.width * scale_)),
                 static_cast<int>(std::lround(design.height * scale_))};
}

// Design y grows upwards and pixel y downwards, hence the flip. With a 600 high design at scale 2
// and no vertical offset, y = 600 lands on pixel 0 and y = 0 on pixel 1200.
SDL_FPoint SdlCanvas::toPixels(Vec2 p) const {
    return SDL_FPoint{offset_.x + p.x * scale_, offset_.y + (designHeight_ - p.y) * scale_};
}

// Edges are rounded, not sizes, so rectangles that touch in the design still touch in pixels. At
// scale 1.5 and no offset, x from 1 to 2 becomes 2..3 and x from 2 to 3 becomes 3..5; rounding the
// widths instead would make the first one 2..4 and overlap its neighbour.
SDL_Rect SdlCanvas::toPixels(const Rect& r) const {
    int x0 = static_cast<int>(std::lround(offset_.x + r.minX() * scale_));
    int x1 = static_cast<int>(std::lround(offset_.x + r.maxX() * scale_));
    int y0 = static_cast<int>(std::lround(offset_.y + (designHeight_ - r.maxY()) * scale_));
    int y1 = static_cast<int>(std::lround(offset_.y + (designHeight_ - r.minY()) * scale_));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Surface* decodePicture(const std::string& path) {
    return IMG_Load(path.c_str());
}

// Looks in the cache first, then rebuilds the texture from the path registered for the handle. A
// null result means an unknown handle or a picture that could not be made, and drawQuad() then
// draws a placeholder.
SDL_Texture* SdlCanvas::texture(std::uint32_t handle) {
    auto found = textures_.find(handle);
    if (found != textures_.end()) {
        return found->second;
    }
    auto picture = pictures_.find(handle);
    if (picture == pictures_.end()) {
        return nullptr;
    }
    const std::string& path = picture->second.path;
    SDL_Surface* pixels = decodePicture(path);
    if (!pixels) {
        // Reported once: it draws as a missing picture until the textures are next dropped.
        logTagged(LogLevel::Error, "render", "cannot read %s again: %s", path.c_str(),
                  IMG_GetError());
        textures_.emplace(handle, nullptr);
        return nullptr;
    }
    bool made = makeTexture(handle, pixels, path);
    SDL_FreeSurface(pixels);
    return made ? textures_[handle] : nullptr;
}

// A shortcut for makeTexture(): null is not an error but tells it to go the general way through a
// surface. The caller keeps ownership of `pixels`.
SDL_Texture* SdlCanvas::convertedTexture(SDL_Surface* pixels) {
    SDL_RendererInfo info{};
    // A palette's pictures and those with a key colour take SDL's surface conversion, which
    // knows both.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 ||
        SDL_ISPIXELFORMAT_INDEXED(pixels->format->format) || SDL_HasColorKey(pixels)) {
        return nullptr;
    }
    // A software renderer's texture is its pixels: the picture is converted straight into it.
    SDL_Texture* made = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING,
                                          pixels->w, pixels->h);
    void* into = nullptr;
    int pitch = 0;
    // The texture may exist and still refuse the lock, so it has to be destroyed on that path.
    if (made == nullptr || SDL_LockTexture(made, nullptr, &into, &pitch) != 0) {
        if (made != nullptr) {
            SDL_DestroyTexture(made);
        }
        return nullptr;
    }
    const int converted =
        SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels,
                          pixels->pitch, kTextureFormat, into, pitch);
    SDL_UnlockTexture(made);
    if (converted != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

bool SdlCanvas::makeTexture(std::uint32_t handle, SDL_Surface* pixels, const std::string& path) {
    // The old entry must go first: emplace() below does not replace an existing one, so the new
    // texture would be lost.
    dropTexture(handle);
    SDL_Texture* made = convertedTexture(pixels);
    if (made == nullptr) {
        SDL_Surface* argb = pixels->format->format == kTextureFormat
                                ? pixels
                                : SDL_ConvertSurfaceFormat(pixels, kTextureFormat, 0);
        made = argb != nullptr ? SDL_CreateTextureFromSurface(renderer_, argb) : nullptr;
        // When the picture already had the right format `argb` is the caller's own surface, which
        // the caller frees.
        if (argb != nullptr && argb != pixels) {
            SDL_FreeSurface(argb);
        }
    }
    if (!made) {
        logTagged(LogLevel::Error, "render", "cannot make a texture of %s: %s", path.c_str(),
                  SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    textures_.emplace(handle, made);
    return true;
}

// Returns the cached picture of one line at a pixel height, rendering it on first use. The pointer
// must not be kept across evictIdleLines() or dropTextures(), which erase entries. Null means
// there is no usable font or the line could not be rendered; that is not cached.
const SdlCanvas::Line* SdlCanvas::line(const std::string& text, int pixels) {
    std::string key = std::to_string(pixels);
    // The separator keeps the size apart from the text: without it, size 1 with "2x" and size 12
    // with "x" would share the key "12x".
    key += '\x1f';
    key += text;
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    if (!font_.isValid()) {
        return nullptr;
    }
    SDL_Surface* rendered = font_.renderLine(text, pixels);
    if (!rendered) {
        return nullptr;
    }
    Line made;
    made.texture = SDL_CreateTextureFromSurface(renderer_, rendered);
    made.width = rendered->w;
    made.height = rendered->h;
    made.lastUsed = frame_;
    SDL_FreeSurface(rendered);
    if (!made.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return &lines_.emplace(std::move(key), made).first->second;
}

// Runs after drawing, when the lines of the current frame carry its number and are therefore kept.
// At frame 300 a line last used in frame 179 is 121 frames old and goes, while one from frame 180
// stays.
void SdlCanvas::evictIdleLines() {
    bool overFull = lines_.size() > kMaxCachedLines;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kLineIdleFrames ||
            (overFull && it->second.lastUsed != frame_)) {
            SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

// Most quads are upright rectangles of one colour: those go through the renderer_'s copy
// and fill, which the software renderer_ does far faster than triangles. `source` is the
// texture region in pixels (negative sizes flip); null for a flat quad.
bool SdlCanvas::submitUpright(SDL_Texture* tex, const SDL_FPoint points[4], const Rect* source,
                              const Color4B colors[4]) {
    // Transforms leave small float errors, so edges within a thousandth of a pixel count as
    // aligned. Corners run bottom left, bottom right, top right, top left for a quad that is not
    // mirrored. False means nothing was drawn and the caller has to use another way.
    constexpr float kTolerance = 1e-3f;
    auto same = [](float a, float b) { return std::abs(a - b) < kTolerance; };
    if (!same(points[0].y, points[1].y) || !same(points[2].y, points[3].y) ||
        !same(points[0].x, points[3].x) || !same(points[1].x, points[2].x)) {
        return false;
    }
    // A copy or fill takes a single colour; corners that differ need a gradient or triangles.
    for (int i = 1; i < 4; ++i) {
        if (!(colors[i] == colors[0])) {
            return false;
        }
    }
    SDL_FRect target{std::min(points[0].x, points[1].x), std::min(points[0].y, points[3].y),
                     std::abs(points[1].x - points[0].x), std::abs(points[3].y - points[0].y)};
    const Color4B& c = colors[0];
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &target);
        return true;
    }
    // A mirrored region has a negative size, so its true corner is the smaller of the two edges.
    // The copy takes whole source pixels only: a region 10.5 pixels wide is refused here and drawn
    // as triangles with exact coordinates.
    float x = std::min(source->minX(), source->maxX());
    float y = std::min(source->minY(), source->maxY());
    float w = std::abs(source->size.width);
    float h = std::abs(source->size.height);
    if (!same(x, std::round(x)) || !same(y, std::round(y)) || !same(w, std::round(w)) ||
        !same(h, std::round(h))) {
        return false;
    }
    SDL_Rect region{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                    static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    // Mirrored by the node's transform or by the region; both at once cancel out.
    bool flipX = (points[1].x < points[0].x) != (source->size.width < 0);
    // Corner 3 normally lies above corner 0, which means a smaller pixel y; a larger one is a
    // vertical mirror.
    bool flipY = (points[3].y > points[0].y) != (source->size.height < 0);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, &region, &target, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // The tint is state of the texture, and the cached texture is shared by other quads, so it is
    // set back to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

// Fills an upright untextured quad whose colour changes along one axis with strips of a single
// colour each. False means the quad is turned or shaded along both axes, and nothing was drawn.
bool SdlCanvas::submitGradient(const SDL_FPoint points[4], const Color4B colors[4]) {
    constexpr float kTolerance = 1e-3f;
    constexpr int kMostStrips = 512;
    auto same = [](float a, float b) { return std::abs(a - b) < kTolerance; };
    if (!same(points[0].y, points[1].y) || !same(points[2].y, points[3].y) ||
        !same(points[0].x, points[3].x) || !same(points[1].x, points[2].x)) {
        return false;
    }
    // Corners 0 and 1 are one edge, 3 and 2 the opposite one (0 and 3 share x).
    const bool alongX = colors[0] == colors[3] && colors[1] == colors[2];
    const bool alongY = colors[0] == colors[1] && colors[3] == colors[2];
    if (!alongX && !alongY) {
        return false;
    }
    // The axis of change is called along and the other one across from here on, so one loop serves
    // both directions.
    const Color4B from = colors[0];
    const Color4B to = alongX ? colors[1] : colors[3];
    const float start = alongX ? points[0].x : points[0].y;
    const float end = alongX ? points[1].x : points[3].y;
    const float across0 =
        alongX ? std::min(points[0].y, points[3].y) : std::min(points[0].x, points[1].x);
    const float across =
        alongX ? std::abs(points[3].y - points[0].y) : std::abs(points[1].x - points[0].x);
    // Whole pixels throughout, so neighbouring strips neither overlap nor leave a seam.
    const float lo = std::round(std::min(start, end));
    const float hi = std::round(std::max(start, end));
    const float side0 = std::round(across0);
    const float side = std::round(across0 + across) - side0;
    // One strip per pixel up to the limit: 300 pixels give 300 strips, 1024 give 512 strips of two
    // pixels. A quad that rounds to no length gets no strips and still counts as handled; it also
    // means the divisions below run only with a length above zero.
    const int strips = std::clamp(static_cast<int>(hi - lo), 0, kMostStrips);
    auto mix = [](std::uint8_t a, std::uint8_t b, float t) {
        const float first = a;
        const float last = b;
        return static_cast<std::uint8_t>(std::lround(first + (last - first) * t));
    };
    const auto stripCount = static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        const float a = std::round(lo + (hi - lo) * static_cast<float>(i) / stripCount);
        const float b = std::round(lo + (hi - lo) * static_cast<float>(i + 1) / stripCount);
        // Each strip takes the colour at its middle, measured from the quad's first edge.
        float t = ((a + b) / 2 - start) / (end - start);
        // For an edge from 10 to 14 the first strip has its middle at 10.5 and t = 0.125, so a
        // channel going from 0 to 255 gets 32. In a mirrored quad `start` is 14 and `end` 10, and
        // the same strip gets t = 0.875. The clamp keeps mix() within a byte.
        t = std::clamp(t, 0.0f, 1.0f);
        SDL_FRect strip =
            alongX ? SDL_FRect{a, side0, b - a, side} : SDL_FRect{side0, a, side, b - a};
        SDL_SetRenderDrawColor(renderer_, mix(from.r, to.r, t), mix(from.g, to.g, t),
                               mix(from.b, to.b, t), mix(from.a, to.a, t));
        SDL_RenderFillRectF(renderer_, &strip);
    }
    return true;
}

void SdlCanvas::submit(SDL_Texture* tex, const SDL_FPoint points[4], const SDL_FPoint uv[4],
                       const Color4B colors[4]) {
    // applyClip() leaves the renderer's previous clip in place when the new one is empty, so
    // drawing now would show inside the old rectangle.
    if (clipEmpty_) {
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = points[i];
        vertices[i].color = toSdl(colors[i]);
        vertices[i].tex_coord = uv[i];
    }
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    // The software renderer_ turns two triangles that make an upright rectangle into a
    // plain copy and loses a quarter turn of the picture on the way; one triangle at a
    // time keeps it.
    auto upright = [](SDL_FPoint a, SDL_FPoint b) {
        // True for an edge along either axis. A quad turned by 90 degrees passes as well, though
        // submitUpright() refuses it, and that is the case the split below is for.
        return std::abs(a.x - b.x) < 1e-3f || std::abs(a.y - b.y) < 1e-3f;
    };
    if (tex && upright(points[0], points[1]) && upright(points[1], points[2])) {
        SDL_RenderGeometry(renderer_, tex, vertices, 4, indices, 3);
        SDL_RenderGeometry(renderer_, tex, vertices, 4, indices + 3, 3);
        return;
    }
    SDL_RenderGeometry(renderer_, tex, vertices, 4, indices, 6);
}

void SdlCanvas::drawQuad(const DrawCommand& quad) {
    SDL_FPoint points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = toPixels(quad.corners[i]);
    }
    SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (!quad.texture) {
        // The clip test comes first because submitUpright() and submitGradient() draw without
        // looking at `clipEmpty_`. Triangles are left for turned quads and those with mixed corner
        // colours.
        if (clipEmpty_ || submitUpright(nullptr, points, nullptr, quad.colors) ||
            submitGradient(points, quad.colors)) {
            return;
        }
        submit(nullptr, points, uv, quad.colors);
        return;
    }
    // A picture marked missing is not looked up at all; one whose texture cannot be made ends in
    // the same placeholder.
    SDL_Texture* tex = quad.texture->isMissing() ? nullptr : texture(quad.texture->handle());
    if (!tex) {
        drawPlaceholder(*quad.texture, points, quad.colors[0].a);
        return;
    }
    // The texture's own pixel size is asked for because it can differ from the design size that
    // Texture::size() gives. The region and the coordinates below are both in these real pixels.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &width, &height);
    const Size pixels(static_cast<float>(width), static_cast<float>(height));
    const Rect source = pixelRegion(quad, quad.texture->size(), pixels);
    if (source.size.width == 0 || source.size.height == 0) {
        return;
    }
    if (!(quad.texture->size() == pixels)) {
        // Drawn larger than its design size: scaled down in most places, so filtered.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    // Texture coordinates are shares of the picture: a region from x = 32 to 96 in a picture 256
    // wide gives 0.125 and 0.375.
    float u0 = source.minX() / static_cast<float>(width);
    float u1 = source.maxX() / static_cast<float>(width);
    float v0 = source.minY() / static_cast<float>(height); // top of the region
    float v1 = source.maxY() / static_cast<float>(height);
    if (clipEmpty_ || submitUpright(tex, points, &source, quad.colors)) {
        return;
    }
    // Corners 0 and 1 are the bottom edge, so they take v1, the lower end of the region, because v
    // grows downwards.
    SDL_FPoint regionUv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    submit(tex, points, regionUv, quad.colors);
}

// A picture that could not be loaded: a faint box with a magenta outline and its name.
void SdlCanvas::drawPlaceholder(const Texture& missing, const SDL_FPoint points[4],
                                std::uint8_t alpha) {
    // draw() copies this to `placeholderKept_`, which makes drawChanges() redraw whole frames. The
    // name drawn below can reach past the quad's corners, and commandBounds() measures only those.
    placeholderDrawn_ = true;
    Color4B fill = kPlaceholderFill;
    // The box fades with the quad: at alpha 128 the fill's 48 becomes 24.
    fill.a = static_cast<std::uint8_t>(fill.a * alpha / 255);
    Color4B line = kPlaceholderColor;
    line.a = alpha;
    const Color4B fills[4] = {fill, fill, fill, fill};
    const Color4B lines4[4] = {line, line, line, line};
    SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    submit(nullptr, points, uv, fills);

    SDL_FPoint centre{0, 0};
    for (int i = 0; i < 4; ++i) {
        centre.x += points[i].x / 4;
        centre.y += points[i].y / 4;
    }
    // Two design units wide, but at least two pixels, so the outline survives a small scale.
    float thickness = std::max(2.0f, 2 * scale_);
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint a = points[i];
        SDL_FPoint b = points[(i + 1) % 4];
        float dx = b.x - a.x;
        float dy = b.y - a.y;
        float length = std::sqrt(dx * dx + dy * dy);
        // An edge this short has no usable direction, and dividing by its length could blow up the
        // normal.
        if (length < 0.5f) {
            continue;
        }
        SDL_FPoint normal{-dy / length * thickness, dx / length * thickness};
        SDL_FPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The outline has to lie inside the quad. Which side the normal points to depends on the
        // winding, which a mirror reverses, so it is turned towards the centre when it points
        // away.
        if ((centre.x - mid.x) * normal.x + (centre.y - mid.y) * normal.y < 0) {
            normal.x = -normal.x;
            normal.y = -normal.y;
        }
        SDL_FPoint edge[4] = {
            a, b, {b.x + normal.x, b.y + normal.y}, {a.x + normal.x, a.y + normal.y}};
        submit(nullptr, edge, uv, lines4);
    }

    std::string name = baseName(missing.name().empty() ? std::string("(no name)") : missing.name());
    float boxWidth = 0;
    for (int i = 0; i < 4; ++i) {
        // Twice the farthest horizontal distance from the centre, which also gives a width for
        // turned quads.
        boxWidth = std::max(boxWidth, std::abs(points[i].x - centre.x) * 2);
    }
    float fontSize = 18;
    // Measured in design units and scaled, since `boxWidth` is in pixels.
    float natural = font_.measure(name, fontSize) * scale_;
    if (natural > boxWidth * 0.9f && natural > 0) {
        // Shrinks the name to 90% of the box: 180 pixels of text in a box of 100 gives 18 * 90 /
        // 180 = 9. Below size 6 it stops shrinking and runs over the box.
        fontSize = std::max(6.0f, fontSize * boxWidth * 0.9f / natural);
    }
    TextRun run;
    run.lines = {name};
    run.fontSize = fontSize;
    run.lineHeight = font_.lineHeight(fontSize);
    run.width = font_.measure(name, fontSize);
    run.color = line;
    // The inverse of toPixels(), since drawText() expects design coordinates and converts them
    // again.
    Vec2 centreDesign{(centre.x - offset_.x) / scale_,
                      designHeight_ - (centre.y - offset_.y) / scale_};
    run.transform.tx = centreDesign.x - run.width / 2;
    run.transform.ty = centreDesign.y - run.lineHeight / 2;
    drawText(run);
}

// Text is rendered at its size on the output, not scaled up from design size. The floor of 1 keeps
// a tiny font or scale from asking for height 0, by which placeLine() would divide.
int SdlCanvas::linePixels(const TextRun& run) const {
    return std::max(1, static_cast<int>(std::lround(run.fontSize * scale_)));
}

// Fills the line cache ahead of drawing and puts nothing on the output. fit() has to run first,
// because the pixel size depends on the scale.
void SdlCanvas::renderLines(const DrawList& list, Size design) {
    fit(design);
    for (const TextRun& run : list.texts()) {
        int pixels = linePixels(run);
        for (const std::string& text : run.lines) {
            line(text, pixels);
        }
    }
}

void SdlCanvas::placeLine(const TextRun& run, size_t index, const Line& rendered,
                          SDL_FPoint points[4]) const {
    // Brings the rendered size back to design units, undoing the rounding in linePixels(). Size 10
    // at scale 1.25 is rendered at 13 pixels, so each rendered pixel counts as 10/13 of a unit.
    float toPoints = run.fontSize / static_cast<float>(linePixels(run));
    float count = static_cast<float>(run.lines.size());
    float width = static_cast<float>(rendered.width) * toPoints;
    float height = static_cast<float>(rendered.height) * toPoints;
    float x = 0;
    if (run.alignment == TextAlignment::Center) {
        x = (run.width - width) / 2;
    } else if (run.alignment == TextAlignment::Right) {
        x = run.width - width;
    }
    float lineTop = (count - static_cast<float>(index)) * run.lineHeight;
    float y = lineTop - run.lineHeight + (run.lineHeight - height) / 2;
    Vec2 corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    for (int c = 0; c < 4; ++c) {
        points[c] = toPixels(run.transform.apply(corners[c]));
    }
}

void SdlCanvas::drawText(const TextRun& run) {
    int pixels = linePixels(run);
    const Color4B colors[4] = {run.color, run.color, run.color, run.color};
    SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const Line* rendered = line(run.lines[i], pixels);
        if (!rendered) {
            continue;
        }
        SDL_FPoint points[4];
        placeLine(run, i, *rendered, points);
        // The region is the whole line in its own pixels, which lets submitUpright() copy it when
        // the text is not turned.
        Rect whole(0, 0, static_cast<float>(rendered->width), static_cast<float>(rendered->height));
        if (clipEmpty_ || submitUpright(rendered->texture, points, &whole, colors)) {
            continue;
        }
        submit(rendered->texture, points, uv, colors);
    }
}

void SdlCanvas::applyClip() {
    const SDL_Rect& top = clips_.back();
    // An empty rectangle is remembered in the flag instead of being set on the renderer, so each
    // drawing path has to test `clipEmpty_`.
    clipEmpty_ = top.w <= 0 || top.h <= 0;
    if (!clipEmpty_) {
        SDL_RenderSetClipRect(renderer_, &top);
    }
}

void SdlCanvas::draw(const DrawList& list, Size design) {
    // Counted up before any line is looked up, since line() stamps its entries with this number
    // for evictIdleLines().
    ++frame_;
    fit(design);
    // keptFrameFits() may make a new texture or give up keeping frames, so `keeps_` is read again
    // below when the frame is marked valid.
    const bool intoTexture = keeps_ == Keeping::InTexture && keptFrameFits();
    if (intoTexture) {
        SDL_SetRenderTarget(renderer_, kept_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    placeholderDrawn_ = false;
    // Nothing spills into the bars around the design area.
    drawCommands(list, designArea_, false);
    placeholderKept_ = placeholderDrawn_;
    if (intoTexture) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    // From here drawChanges() may build on this frame. `wholeRedrawn_` makes present() show all of
    // it, not a list of areas.
    keptValid_ = keeps_ == Keeping::InOutput || intoTexture;
    redrawn_.clear();
    wholeRedrawn_ = true;
    if (frame_ % 60 == 0 || lines_.size() > kMaxCachedLines) {
        evictIdleLines();
    }
}

void SdlCanvas::drawCommands(const DrawList& list, const SDL_Rect& area, bool onlyArea) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The area is the bottom of the stack and stays there, so each clip pushed later is cut to it.
    clips_.assign(1, area);
    applyClip();
    for (const DrawCommand& command : list.commands()) {
        // Only drawing commands may be skipped. Clip commands outside the area still have to run,
        // or the pushes and pops would no longer pair up.
        if (onlyArea &&
            (command.kind == DrawCommand::Kind::Quad || command.kind == DrawCommand::Kind::Text)) {
            const SDL_Rect reach = commandBounds(list, command);
            if (!SDL_HasIntersection(&reach, &area)) {
                continue;
            }
        }
        switch (command.kind) {
        case DrawCommand::Kind::Quad:
            drawQuad(command);
            break;
        case DrawCommand::Kind::Text:
            drawText(list.text(command));
            break;
        case DrawCommand::Kind::PushClip: {
            SDL_Rect wanted = toPixels(command.clip);
            SDL_Rect inside{0, 0, 0, 0};
            // A nested clip is cut to the one around it and cannot widen it. Without overlap an
            // empty rectangle is pushed all the same, so that the matching pop has something to
            // remove.
            if (!SDL_IntersectRect(&clips_.back(), &wanted, &inside)) {
                inside = SDL_Rect{0, 0, 0, 0};
            }
            clips_.push_back(inside);
            applyClip();
            break;
        }
        case DrawCommand::Kind::PopClip:
            // A surplus pop leaves the area itself in force.
            if (clips_.size() > 1) {
                clips_.pop_back();
            }
            applyClip();
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
}

// Gives the output pixels a quad or text can touch, ignoring clips. Measuring text goes through
// line(), so it can render lines into the cache and marks them as used.
SDL_Rect SdlCanvas::commandBounds(const DrawList& list, const DrawCommand& command) {
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = x1;
    auto cover = [&](const SDL_FPoint* points) {
        for (int i = 0; i < 4; ++i) {
            x0 = std::min(x0, points[i].x);
            y0 = std::min(y0, points[i].y);
            x1 = std::max(x1, points[i].x);
            y1 = std::max(y1, points[i].y);
        }
    };
    if (command.kind == DrawCommand::Kind::Quad) {
        SDL_FPoint points[4];
        for (int i = 0; i < 4; ++i) {
            points[i] = toPixels(command.corners[i]);
        }
        cover(points);
    } else if (command.kind == DrawCommand::Kind::Text) {
        const TextRun& run = list.text(command);
        const int pixels = linePixels(run);
        for (size_t i = 0; i < run.lines.size(); ++i) {
            if (const Line* rendered = line(run.lines[i], pixels)) {
                SDL_FPoint points[4];
                placeLine(run, i, *rendered, points);
                cover(points);
            }
        }
    }
    // The limits start out reversed, so they are still reversed if no point was covered, as for
    // text without a rendered line.
    if (x1 < x0 || y1 < y0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    // A pixel is drawn when its centre is covered; one more on each side for rounding.
    const int left = static_cast<int>(std::floor(x0)) - 1;
    const int top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1;
    const int bottom = static_cast<int>(std::ceil(y1)) + 1;
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Decides how the last frame survives until the next one. With Keeping::No, drawChanges() passes
// every call on to draw().
bool SdlCanvas::keepFrames() {
    SDL_RendererInfo info{};
    keeps_ = Keeping::No;
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) {
        return false;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // Its surface (a window's framebuffer, or one of its own) keeps what was drawn.
        keeps_ = Keeping::InOutput;
    } else if ((info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) {
        // What a window shows after a present is undefined: the frame is drawn into a
        // texture and that is shown.
        keeps_ = Keeping::InTexture;
    }
    return keeps_ != Keeping::No;
}

// Makes sure a texture of the output's present size exists. After a resize the old one is dropped,
// which also clears `keptValid_`, so the new, still undefined texture is not taken for a finished
// frame.
bool SdlCanvas::keptFrameFits() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (kept_) {
        int keptWidth = 0;
        int keptHeight = 0;
        SDL_QueryTexture(kept_, nullptr, nullptr, &keptWidth, &keptHeight);
        if (keptWidth == width && keptHeight == height) {
            return true;
        }
        dropKeptFrame();
    }
    // SDL refuses a texture without width or height, hence at least one pixel each way.
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(width, 1), std::max(height, 1));
    if (!kept_) {
        logTagged(LogLevel::Warning, "render", "cannot keep the frame in a texture: %s",
                  SDL_GetError());
        keeps_ = Keeping::No;
        return false;
    }
    // Shown pixel for pixel, as drawn.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    return true;
}

// Tells whether a command ends in an upright copy whose size on the output differs from its
// source, which growOverStretchedCopies() must not let a changed area cut through.
bool SdlCanvas::stretches(const DrawList& list, const DrawCommand& command) {
    constexpr float kTolerance = 1e-3f;
    auto same = [](float a, float b) { return std::abs(a - b) < kTolerance; };
    auto uprightCopy = [&](const SDL_FPoint points[4], float sourceWidth, float sourceHeight) {
        const bool upright = same(points[0].y, points[1].y) && same(points[2].y, points[3].y) &&
                             same(points[0].x, points[3].x) && same(points[1].x, points[2].x);
        return upright && (!same(std::abs(points[1].x - points[0].x), sourceWidth) ||
                           !same(std::abs(points[3].y - points[0].y), sourceHeight));
    };
    if (command.kind == DrawCommand::Kind::Quad && command.texture) {
        for (int i = 1; i < 4; ++i) {
            if (!(command.colors[i] == command.colors[0])) {
                return false; // shaded triangles, which are not stretched copies
            }
        }
        SDL_FPoint points[4];
        for (int i = 0; i < 4; ++i) {
            points[i] = toPixels(command.corners[i]);
        }
        Rect source = command.source;
        // An empty source stands for the whole picture. A 64 pixel wide source drawn at scale 1.5
        // covers 96 pixels and so counts as stretched.
        if (source.size.width == 0 && source.size.height == 0) {
            source.size = command.texture->size();
        }
        return uprightCopy(points, std::abs(source.size.width), std::abs(source.size.height));
    }
    if (command.kind == DrawCommand::Kind::Text) {
        const TextRun& run = list.text(command);
        for (size_t i = 0; i < run.lines.size(); ++i) {
            if (const Line* rendered = line(run.lines[i], linePixels(run))) {
                SDL_FPoint points[4];
                placeLine(run, i, *rendered, points);
                if (uprightCopy(points, static_cast<float>(rendered->width),
                                static_cast<float>(rendered->height))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Widens the changed areas until none of them holds just a part of a stretched copy, so that such
// copies are repainted whole or not at all. False means the areas grew past the share at which a
// full redraw is cheaper.
bool SdlCanvas::growOverStretchedCopies(const DrawList& list, ChangedAreas& changed,
                                        float designPixels) {
    std::vector<SDL_Rect> stretched;
    for (const DrawCommand& command : list.commands()) {
        if (stretches(list, command)) {
            SDL_Rect reach = commandBounds(list, command);
            SDL_Rect shown{0, 0, 0, 0};
            if (SDL_IntersectRect(&reach, &designArea_, &shown)) {
                stretched.push_back(shown);
            }
        }
    }
    // Adding one copy can make an area cut into another, so the search starts over after each
    // addition until a pass finds nothing.
    for (bool grown = !changed.empty(); grown;) {
        grown = false;
        for (const SDL_Rect& reach : stretched) {
            for (const Rect& area : changed.areas()) {
                const SDL_Rect pixels{static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                                      static_cast<int>(area.size.width),
                                      static_cast<int>(area.size.height)};
                SDL_Rect both{0, 0, 0, 0};
                // An overlap that equals the copy means the area already contains it.
                if (SDL_IntersectRect(&pixels, &reach, &both) && !SDL_RectEquals(&both, &reach)) {
                    changed.add(Rect(static_cast<float>(reach.x), static_cast<float>(reach.y),
                                     static_cast<float>(reach.w), static_cast<float>(reach.h)));
                    grown = true;
                    // add() alters the areas being walked, so both loops are left before going on.
                    break;
                }
            }
            if (grown) {
                break;
            }
        }
        if (changed.coveredArea() > designPixels * kRedrawWholeShare) {
            return false;
        }
    }
    return true;
}

// `shown` has to be the list that produced the frame now kept, or differences go unnoticed.
// Returns false when nothing differs and the output was left as it is, true when something was
// drawn.
bool SdlCanvas::drawChanges(const DrawList& list, const DrawList& shown, Size design) {
    fit(design);
    const bool kept =
        keeps_ == Keeping::InOutput || (keeps_ == Keeping::InTexture && keptFrameFits());
    // `keptValid_` is read only after keptFrameFits() has run, because a change of size clears it
    // there.
    if (!kept || !keptValid_ || placeholderKept_) {
        draw(list, design);
        return true;
    }
    // Making the textures before comparing brings out pictures that cannot be read. Those draw as
    // placeholders, which need a whole frame.
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::Quad && command.texture &&
            (command.texture->isMissing() || !texture(command.texture->handle()))) {
            draw(list, design);
            return true;
        }
    }
    ChangedAreas changed;
    const bool comparable =
        changed.compare(shown, list, [this](const DrawList& from, const DrawCommand& command) {
            const SDL_Rect reach = commandBounds(from, command);
            return Rect(static_cast<float>(reach.x), static_cast<float>(reach.y),
                        static_cast<float>(reach.w), static_cast<float>(reach.h));
        });
    const auto designPixels = static_cast<float>(designArea_.w) * static_cast<float>(designArea_.h);
    // Lists that cannot be compared, or a change over more than half the design area, go the plain
    // way: at 1600x1200 pixels the limit is 960000.
    if (!comparable || changed.coveredArea() > designPixels * kRedrawWholeShare) {
        draw(list, design);
        return true;
    }
    if (keeps_ == Keeping::InOutput && !growOverStretchedCopies(list, changed, designPixels)) {
        draw(list, design);
        return true;
    }
    // Reset before the test for changes, so a present() after an unchanged frame does not send the
    // previous areas again.
    redrawn_.clear();
    wholeRedrawn_ = false;
    if (changed.empty()) {
        return false;
    }
    // Unchanged frames do not reach this line, so cached lines do not age while the picture stands
    // still.
    ++frame_;
    if (keeps_ == Keeping::InTexture) {
        SDL_SetRenderTarget(renderer_, kept_);
    }
    for (const Rect& area : changed.areas()) {
        const SDL_Rect pixels{static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                              static_cast<int>(area.size.width),
                              static_cast<int>(area.size.height)};
        SDL_Rect inside{0, 0, 0, 0};
        // An area wholly outside the design area lies in the bars, where nothing is drawn.
        if (!SDL_IntersectRect(&pixels, &designArea_, &inside)) {
            continue;
        }
        // What the area showed goes, as a whole frame clears the output first.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, &inside);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &inside);
        // Every command reaching into the area is drawn again in list order, not just the changed
        // ones, because the fill above erased what lay under and over them.
        drawCommands(list, inside, true);
        redrawn_.push_back(inside);
    }
    if (keeps_ == Keeping::InTexture) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (frame_ % 60 == 0 || lines_.size() > kMaxCachedLines) {
        evictIdleLines();
    }
    return true;
}

void SdlCanvas::present() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (keeps_ == Keeping::InOutput && window != nullptr && !wholeRedrawn_) {
        // Only the areas drawn again go to the screen.
        SDL_RenderFlush(renderer_);
        if (!redrawn_.empty()) {
            SDL_UpdateWindowSurfaceRects(window, redrawn_.data(),
                                         static_cast<int>(redrawn_.size()));
        }
        return;
    }
    // The kept texture is copied out on each call, even if no area changed, since the window's own
    // buffer cannot be relied on after a present.
    if (keeps_ == Keeping::InTexture && kept_ && keptValid_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

} // namespace engine
