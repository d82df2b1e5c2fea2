#include "engine/backend/sdl/SdlRenderer.h"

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

constexpr Color4B kPlaceholderColor{255, 0, 255, 255};
constexpr Color4B kPlaceholderFill{255, 0, 255, 48};
// Lines of text not drawn for this many frames are dropped from the cache.
constexpr std::uint64_t kLineIdleFrames = 120;
constexpr size_t kMaxCachedLines = 2048;

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

std::string baseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

SDL_Surface* makeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                          SDL_PIXELFORMAT_ARGB8888);
}

} // namespace

// One output: a window's renderer or a software renderer on a surface, with its own textures
// (a texture belongs to one SDL renderer) and its own cache of rendered lines of text.
struct SdlRenderer::Canvas {
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SdlRenderer& owner;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // owned; null for a window
    float scale = 1;
    SDL_FPoint offset{0, 0};
    float designHeight = 0;
    SDL_Rect designArea{0, 0, 0, 0};
    std::unordered_map<std::uint32_t, SDL_Texture*> textures;
    std::unordered_map<std::string, Line> lines;
    std::uint64_t frame = 0;
    std::vector<SDL_Rect> clips;
    bool clipEmpty = false;

    Canvas(SdlRenderer& o, SDL_Renderer* r, SDL_Surface* s) : owner(o), renderer(r), surface(s) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    ~Canvas() {
        dropTextures();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }

    void dropTextures() {
        for (auto& [handle, texture] : textures) {
            SDL_DestroyTexture(texture);
        }
        textures.clear();
        for (auto& [key, line] : lines) {
            SDL_DestroyTexture(line.texture);
        }
        lines.clear();
    }

    void dropTexture(std::uint32_t handle) {
        auto found = textures.find(handle);
        if (found != textures.end()) {
            SDL_DestroyTexture(found->second);
            textures.erase(found);
        }
    }

    // Show-all: the largest scale at which the whole design fits, centred.
    void fit(Size design) {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        scale = std::min(static_cast<float>(width) / design.width,
                         static_cast<float>(height) / design.height);
        offset.x = (static_cast<float>(width) - design.width * scale) / 2;
        offset.y = (static_cast<float>(height) - design.height * scale) / 2;
        designHeight = design.height;
        designArea = SDL_Rect{static_cast<int>(std::lround(offset.x)),
                              static_cast<int>(std::lround(offset.y)),
                              static_cast<int>(std::lround(design.width * scale)),
                              static_cast<int>(std::lround(design.height * scale))};
    }

    SDL_FPoint toPixels(Vec2 p) const {
        return SDL_FPoint{offset.x + p.x * scale, offset.y + (designHeight - p.y) * scale};
    }

    SDL_Rect toPixels(const Rect& r) const {
        int x0 = static_cast<int>(std::lround(offset.x + r.minX() * scale));
        int x1 = static_cast<int>(std::lround(offset.x + r.maxX() * scale));
        int y0 = static_cast<int>(std::lround(offset.y + (designHeight - r.maxY()) * scale));
        int y1 = static_cast<int>(std::lround(offset.y + (designHeight - r.minY()) * scale));
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }

    SDL_Texture* texture(std::uint32_t handle) {
        auto found = textures.find(handle);
        if (found != textures.end()) {
            return found->second;
        }
        auto picture = owner.pictures_.find(handle);
        if (picture == owner.pictures_.end()) {
            return nullptr;
        }
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, picture->second.pixels);
        if (!made) {
            logTagged(LogLevel::Error, "render", "cannot make a texture of %s: %s",
                      picture->second.path.c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        textures.emplace(handle, made);
        return made;
    }

    const Line* line(const std::string& text, int pixels) {
        std::string key = std::to_string(pixels);
        key += '\x1f';
        key += text;
        auto found = lines.find(key);
        if (found != lines.end()) {
            found->second.lastUsed = frame;
            return &found->second;
        }
        if (!owner.font_ || !owner.font_->isValid()) {
            return nullptr;
        }
        SDL_Surface* rendered = owner.font_->renderLine(text, pixels);
        if (!rendered) {
            return nullptr;
        }
        Line made;
        made.texture = SDL_CreateTextureFromSurface(renderer, rendered);
        made.width = rendered->w;
        made.height = rendered->h;
        made.lastUsed = frame;
        SDL_FreeSurface(rendered);
        if (!made.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        return &lines.emplace(std::move(key), made).first->second;
    }

    void evictIdleLines() {
        bool overFull = lines.size() > kMaxCachedLines;
        for (auto it = lines.begin(); it != lines.end();) {
            if (frame - it->second.lastUsed > kLineIdleFrames ||
                (overFull && it->second.lastUsed != frame)) {
                SDL_DestroyTexture(it->second.texture);
                it = lines.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Most quads are upright rectangles of one colour: those go through the renderer's copy
    // and fill, which the software renderer does far faster than triangles. `source` is the
    // texture region in pixels (negative sizes flip); null for a flat quad.
    bool submitUpright(SDL_Texture* tex, const SDL_FPoint points[4], const Rect* source,
                       const Color4B colors[4]) {
        constexpr float kTolerance = 1e-3f;
        auto same = [](float a, float b) { return std::abs(a - b) < kTolerance; };
        if (!same(points[0].y, points[1].y) || !same(points[2].y, points[3].y) ||
            !same(points[0].x, points[3].x) || !same(points[1].x, points[2].x)) {
            return false;
        }
        for (int i = 1; i < 4; ++i) {
            if (!(colors[i] == colors[0])) {
                return false;
            }
        }
        SDL_FRect target{std::min(points[0].x, points[1].x), std::min(points[0].y, points[3].y),
                         std::abs(points[1].x - points[0].x), std::abs(points[3].y - points[0].y)};
        const Color4B& c = colors[0];
        if (!tex) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &target);
            return true;
        }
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
        bool flipY = (points[3].y > points[0].y) != (source->size.height < 0);
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer, tex, &region, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return true;
    }

    void submit(SDL_Texture* tex, const SDL_FPoint points[4], const SDL_FPoint uv[4],
                const Color4B colors[4]) {
        if (clipEmpty) {
            return;
        }
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = points[i];
            vertices[i].color = toSdl(colors[i]);
            vertices[i].tex_coord = uv[i];
        }
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        // The software renderer turns two triangles that make an upright rectangle into a
        // plain copy and loses a quarter turn of the picture on the way; one triangle at a
        // time keeps it.
        auto upright = [](SDL_FPoint a, SDL_FPoint b) {
            return std::abs(a.x - b.x) < 1e-3f || std::abs(a.y - b.y) < 1e-3f;
        };
        if (tex && upright(points[0], points[1]) && upright(points[1], points[2])) {
            SDL_RenderGeometry(renderer, tex, vertices, 4, indices, 3);
            SDL_RenderGeometry(renderer, tex, vertices, 4, indices + 3, 3);
            return;
        }
        SDL_RenderGeometry(renderer, tex, vertices, 4, indices, 6);
    }

    void drawQuad(const DrawCommand& quad) {
        SDL_FPoint points[4];
        for (int i = 0; i < 4; ++i) {
            points[i] = toPixels(quad.corners[i]);
        }
        SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        if (!quad.texture) {
            if (clipEmpty || submitUpright(nullptr, points, nullptr, quad.colors)) {
                return;
            }
            submit(nullptr, points, uv, quad.colors);
            return;
        }
        SDL_Texture* tex = quad.texture->isMissing() ? nullptr : texture(quad.texture->handle());
        if (!tex) {
            drawPlaceholder(*quad.texture, points, quad.colors[0].a);
            return;
        }
        int width = 0;
        int height = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &width, &height);
        Rect source = quad.source;
        if (source.size.width == 0 && source.size.height == 0) {
            source = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
        }
        float u0 = source.minX() / static_cast<float>(width);
        float u1 = source.maxX() / static_cast<float>(width);
        float v0 = source.minY() / static_cast<float>(height); // top of the region
        float v1 = source.maxY() / static_cast<float>(height);
        if (clipEmpty || submitUpright(tex, points, &source, quad.colors)) {
            return;
        }
        SDL_FPoint regionUv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        submit(tex, points, regionUv, quad.colors);
    }

    // A picture that could not be loaded: a faint box with a magenta outline and its name.
    void drawPlaceholder(const Texture& missing, const SDL_FPoint points[4], std::uint8_t alpha) {
        Color4B fill = kPlaceholderFill;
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
        float thickness = std::max(2.0f, 2 * scale);
        for (int i = 0; i < 4; ++i) {
            SDL_FPoint a = points[i];
            SDL_FPoint b = points[(i + 1) % 4];
            float dx = b.x - a.x;
            float dy = b.y - a.y;
            float length = std::sqrt(dx * dx + dy * dy);
            if (length < 0.5f) {
                continue;
            }
            SDL_FPoint normal{-dy / length * thickness, dx / length * thickness};
            SDL_FPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            if ((centre.x - mid.x) * normal.x + (centre.y - mid.y) * normal.y < 0) {
                normal.x = -normal.x;
                normal.y = -normal.y;
            }
            SDL_FPoint edge[4] = {
                a, b, {b.x + normal.x, b.y + normal.y}, {a.x + normal.x, a.y + normal.y}};
            submit(nullptr, edge, uv, lines4);
        }

        std::string name =
            baseName(missing.name().empty() ? std::string("(no name)") : missing.name());
        float boxWidth = 0;
        for (int i = 0; i < 4; ++i) {
            boxWidth = std::max(boxWidth, std::abs(points[i].x - centre.x) * 2);
        }
        float fontSize = 18;
        float natural = owner.measureText(name, fontSize) * scale;
        if (natural > boxWidth * 0.9f && natural > 0) {
            fontSize = std::max(6.0f, fontSize * boxWidth * 0.9f / natural);
        }
        TextRun run;
        run.lines = {name};
        run.fontSize = fontSize;
        run.lineHeight = owner.lineHeight(fontSize);
        run.width = owner.measureText(name, fontSize);
        run.color = line;
        Vec2 centreDesign{(centre.x - offset.x) / scale,
                          designHeight - (centre.y - offset.y) / scale};
        run.transform.tx = centreDesign.x - run.width / 2;
        run.transform.ty = centreDesign.y - run.lineHeight / 2;
        drawText(run);
    }

    void drawText(const TextRun& run) {
        int pixels = std::max(1, static_cast<int>(std::lround(run.fontSize * scale)));
        float toPoints = run.fontSize / static_cast<float>(pixels);
        float count = static_cast<float>(run.lines.size());
        const Color4B colors[4] = {run.color, run.color, run.color, run.color};
        SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (size_t i = 0; i < run.lines.size(); ++i) {
            const Line* rendered = line(run.lines[i], pixels);
            if (!rendered) {
                continue;
            }
            float width = static_cast<float>(rendered->width) * toPoints;
            float height = static_cast<float>(rendered->height) * toPoints;
            float x = 0;
            if (run.alignment == TextAlignment::Center) {
                x = (run.width - width) / 2;
            } else if (run.alignment == TextAlignment::Right) {
                x = run.width - width;
            }
            float lineTop = (count - static_cast<float>(i)) * run.lineHeight;
            float y = lineTop - run.lineHeight + (run.lineHeight - height) / 2;
            Vec2 corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
            SDL_FPoint points[4];
            for (int c = 0; c < 4; ++c) {
                points[c] = toPixels(run.transform.apply(corners[c]));
            }
            Rect whole(0, 0, static_cast<float>(rendered->width),
                       static_cast<float>(rendered->height));
            if (clipEmpty || submitUpright(rendered->texture, points, &whole, colors)) {
                continue;
            }
            submit(rendered->texture, points, uv, colors);
        }
    }

    void applyClip() {
        const SDL_Rect& top = clips.back();
        clipEmpty = top.w <= 0 || top.h <= 0;
        if (!clipEmpty) {
            SDL_RenderSetClipRect(renderer, &top);
        }
    }

    void draw(const DrawList& list, Size design) {
        ++frame;
        fit(design);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Nothing spills into the bars around the design area.
        clips.assign(1, designArea);
        applyClip();
        for (const DrawCommand& command : list.commands()) {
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
                if (!SDL_IntersectRect(&clips.back(), &wanted, &inside)) {
                    inside = SDL_Rect{0, 0, 0, 0};
                }
                clips.push_back(inside);
                applyClip();
                break;
            }
            case DrawCommand::Kind::PopClip:
                if (clips.size() > 1) {
                    clips.pop_back();
                }
                applyClip();
                break;
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        clipEmpty = false;
        if (frame % 60 == 0 || lines.size() > kMaxCachedLines) {
            evictIdleLines();
        }
    }
};

SdlRenderer::SdlRenderer() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::string fontFile = SdlFont::findJapaneseFontFile();
    if (fontFile.empty()) {
        logTagged(LogLevel::Error, "font", "no font with Japanese glyphs found (fontconfig)");
    }
    font_ = std::make_unique<SdlFont>(fontFile);
}

SdlRenderer::~SdlRenderer() {
    offscreen_.reset();
    output_.reset();
    for (auto& [handle, picture] : pictures_) {
        SDL_FreeSurface(picture.pixels);
    }
    pictures_.clear();
    font_.reset();
}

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
        if (surface) {
            SDL_FreeSurface(surface);
        }
        return nullptr;
    }
    made->output_ = std::make_unique<Canvas>(*made, renderer, surface);
    made->output_->fit(design);
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> made(new SdlRenderer());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logTagged(LogLevel::Error, "render", "cannot make a renderer for the window: %s",
                  SDL_GetError());
        return nullptr;
    }
    made->window_ = window;
    made->output_ = std::make_unique<Canvas>(*made, renderer, nullptr);
    made->output_->fit(made->designSize_);
    return made;
}

void SdlRenderer::setDesignSize(Size size) {
    if (size.width <= 0 || size.height <= 0 || size == designSize_) {
        return;
    }
    designSize_ = size;
    offscreen_.reset();
    // A headless surface is the design at its scale; it follows the design's shape.
    if (output_ && output_->surface) {
        float scale = output_->scale;
        SDL_Surface* surface = makeSurface(static_cast<int>(std::lround(size.width * scale)),
                                           static_cast<int>(std::lround(size.height * scale)));
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            output_ = std::make_unique<Canvas>(*this, renderer, surface);
        } else if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    if (output_) {
        output_->fit(designSize_);
    }
}

bool SdlRenderer::loadTexture(const std::string& fullPath, LoadedTexture& loaded) {
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) {
        return false;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!pixels) {
        return false;
    }
    loaded.handle = nextHandle_++;
    loaded.width = pixels->w;
    loaded.height = pixels->h;
    pictures_.emplace(loaded.handle, Picture{pixels, fullPath});
    return true;
}

void SdlRenderer::unloadTexture(std::uint32_t handle) {
    if (output_) {
        output_->dropTexture(handle);
    }
    if (offscreen_) {
        offscreen_->dropTexture(handle);
    }
    auto found = pictures_.find(handle);
    if (found != pictures_.end()) {
        SDL_FreeSurface(found->second.pixels);
        pictures_.erase(found);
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
    output_->draw(list, designSize_);
    if (window_) {
        SDL_RenderPresent(output_->renderer);
    } else {
        SDL_RenderFlush(output_->renderer);
    }
}

SdlRenderer::Canvas& SdlRenderer::offscreenCanvas() {
    if (!offscreen_) {
        SDL_Surface* surface = makeSurface(static_cast<int>(std::lround(designSize_.width)),
                                           static_cast<int>(std::lround(designSize_.height)));
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        offscreen_ = std::make_unique<Canvas>(*this, renderer, surface);
    }
    return *offscreen_;
}

bool SdlRenderer::renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                               ImageFormat format) {
    Canvas& canvas = offscreenCanvas();
    if (!canvas.renderer) {
        logTagged(LogLevel::Error, "render", "no off-screen surface for %s", path.c_str());
        return false;
    }
    canvas.draw(list, designSize_);
    SDL_RenderFlush(canvas.renderer);

    SDL_Rect wanted = canvas.toPixels(region);
    SDL_Rect whole{0, 0, canvas.surface->w, canvas.surface->h};
    SDL_Rect area{0, 0, 0, 0};
    if (!SDL_IntersectRect(&wanted, &whole, &area)) {
        logTagged(LogLevel::Error, "render", "the region to save lies outside the screen: %s",
                  path.c_str());
        return false;
    }
    SDL_Surface* cropped = makeSurface(area.w, area.h);
    if (!cropped) {
        return false;
    }
    SDL_SetSurfaceBlendMode(canvas.surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(canvas.surface, &area, cropped, nullptr);
    int failed = format == ImageFormat::Png ? IMG_SavePNG(cropped, path.c_str())
                                            : IMG_SaveJPG(cropped, path.c_str(), 90);
    SDL_FreeSurface(cropped);
    if (failed != 0) {
        logTagged(LogLevel::Error, "render", "cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

float SdlRenderer::scale() const {
    return output_ ? output_->scale : 1;
}

Vec2 SdlRenderer::outputOffset() const {
    return output_ ? Vec2(output_->offset.x, output_->offset.y) : Vec2();
}

Vec2 SdlRenderer::outputToDesign(float x, float y) const {
    if (!output_) {
        return {x, designSize_.height - y};
    }
    output_->fit(designSize_);
    return {(x - output_->offset.x) / output_->scale,
            designSize_.height - (y - output_->offset.y) / output_->scale};
}

void SdlRenderer::restoreGraphicsState() {
    if (output_) {
        output_->dropTextures();
    }
    if (offscreen_) {
        offscreen_->dropTextures();
    }
}

bool SdlRenderer::hasFont() const {
    return font_ && font_->isValid();
}

const std::string& SdlRenderer::fontPath() const {
    return font_->path();
}

size_t SdlRenderer::cachedTextLines() const {
    return output_ ? output_->lines.size() : 0;
}

SDL_Renderer* SdlRenderer::sdlRenderer() const {
    return output_ ? output_->renderer : nullptr;
}

SDL_Texture* SdlRenderer::sdlTexture(std::uint32_t handle) {
    return output_ ? output_->texture(handle) : nullptr;
}

SDL_Surface* SdlRenderer::outputSurface() const {
    return output_ ? output_->surface : nullptr;
}

} // namespace engine
