/*
 * Draws lists of quads and text with one WebGL program, on the canvas or into an off-screen
 * texture that is read back and saved. Both ways go through drawList, which sets target_, the
 * mapping from design units (y up) to pixels (y down) that the drawing steps share. Quads collect
 * in vertices_ until the texture or the clip changes, and flush then sends them in one call.
 * Pictures are kept by handle and may get their pixels after loading; lines of text are cached as
 * textures. After a lost context, restoreGraphicsState has to run before the next drawing.
 */
#include "engine/backend/web/WebRenderer.h"

#include "engine/backend/web/WebImage.h"
#include "engine/backend/web/WebPictures.h"
#include "engine/backend/web/WebText.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr Color4B kPlaceholderColor{255, 0, 255, 255};
constexpr Color4B kPlaceholderFill{255, 0, 255, 48};
// Counted in drawn lists, not in time; evictIdleLines drops a line of text that has gone unused
// for longer.
constexpr std::uint64_t kLineIdleFrames = 120;
constexpr std::size_t kMaxCachedLines = 2048;

// Positions arrive in target pixels with y down and leave in clip space with y up: in a target of
// 800 by 600, the point (400, 150) becomes (0, 0.5).
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
uniform vec2 size;
varying vec2 texel;
varying vec4 tint;
void main() {
    texel = uv;
    tint = colour;
    gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 texel;
varying vec4 tint;
void main() {
    gl_FragColor = texture2D(picture, texel) * tint;
}
)";

// Returns 0 on failure, with the compiler's log in error and the shader already deleted; otherwise
// the caller owns the shader.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (done != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound, which callers rely on to fill it straight away. WebGL 1 samples a
// texture whose sides are not powers of two only with clamped edges and a filter without mipmaps,
// so these parameters are needed for pictures and lines of any size.
GLuint makeTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

std::string baseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

std::unique_ptr<WebRenderer> WebRenderer::create(const std::string& canvasSelector,
                                                 std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // The page takes the canvas's colours as not multiplied by alpha, in line with the blending
    // set in drawList.
    attributes.premultipliedAlpha = EM_FALSE;
    // The page's test reads the canvas back between frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // Plain WebGL 1 is all the renderer draws with: turning on every extension the browser
    // offers (Emscripten's default) asks for each in turn, some 20 ms before the first frame
    // with a software GPU.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL for the canvas";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebRenderer> made(new WebRenderer());
    // Set before anything else can fail, so that the destructor gives the context back when
    // makeGraphicsObjects returns false.
    made->context_ = context;
    int width = 0;
    int height = 0;
    emscripten_webgl_get_drawing_buffer_size(context, &width, &height);
    made->setOutputSize(width, height);
    if (!made->makeGraphicsObjects(error)) {
        return nullptr;
    }
    return made;
}

WebRenderer::~WebRenderer() {
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

// Builds what a context needs before it can draw: the program, the vertex buffer and the white
// texture. It runs for a new context and again for a restored one, so it overwrites the old names
// without deleting them.
bool WebRenderer::makeGraphicsObjects(std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations take effect at the next link, so they are bound before it; flush and drawList use
    // the numbers 0, 1 and 2 directly.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "colour");
    glLinkProgram(program_);
    // The program keeps its attached shaders alive, so these calls only give up our own hold on
    // them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the drawing program does not link";
        return false;
    }
    sizeUniform_ = glGetUniformLocation(program_, "size");
    textureUniform_ = glGetUniformLocation(program_, "picture");
    glGenBuffers(1, &buffer_);
    // One white pixel stands in for texture 0. The shader multiplies it by the tint, so plain
    // coloured quads need no program of their own.
    white_ = makeTexture();
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

// Forgets the old names without deleting them, since the new context could hand out the same
// numbers for other objects. Pictures keep their handle, path and size; with texture 0,
// pictureTexture uploads them again when they are next drawn. Lines of text are rendered anew on
// demand.
void WebRenderer::restoreGraphicsState() {
    // Every GL name of the old context is gone with it.
    for (auto& [handle, picture] : pictures_) {
        picture.texture = 0;
    }
    lines_.clear();
    offscreenTexture_ = 0;
    offscreenFramebuffer_ = 0;
    offscreenSize_ = Size();
    batchTexture_ = 0;
    vertices_.clear();
    emscripten_webgl_make_context_current(context_);
    std::string error;
    if (!makeGraphicsObjects(error)) {
        logTagged(LogLevel::Error, "render", "cannot draw again after the context came back: %s",
                  error.c_str());
    }
}

// A size that is not positive is ignored, as fitted divides by both sides.
void WebRenderer::setDesignSize(Size size) {
    if (size.width > 0 && size.height > 0) {
        designSize_ = size;
    }
}

void WebRenderer::setOutputSize(int width, int height) {
    // At least one pixel, so the scale stays above 0 and outputToDesign can divide by it.
    outputWidth_ = std::max(width, 1);
    outputHeight_ = std::max(height, 1);
}

// Fits the whole design area into the output at one scale and centres it. A design of 960 by 640
// in 1920 by 1080 gives the smaller of 2 and 1.6875: the area is 1620 pixels wide, with bars of
// 150 at the left and right and none above or below.
WebRenderer::Target WebRenderer::fitted(int width, int height) const {
    Target target;
    target.width = width;
    target.height = height;
    target.scale = std::min(static_cast<float>(width) / designSize_.width,
                            static_cast<float>(height) / designSize_.height);
    target.offset.x = (static_cast<float>(width) - designSize_.width * target.scale) / 2;
    target.offset.y = (static_cast<float>(height) - designSize_.height * target.scale) / 2;
    return target;
}

// The inverse of toPixels, but always for the screen: it works out its own target, because target_
// may still be that of a saved picture. With the numbers in fitted, pixel (150, 0) is the design's
// top left, (0, 640).
Vec2 WebRenderer::outputToDesign(float x, float y) const {
    const Target target = fitted(outputWidth_, outputHeight_);
    return {(x - target.offset.x) / target.scale,
            designSize_.height - (y - target.offset.y) / target.scale};
}

Vec2 WebRenderer::toPixels(Vec2 p) const {
    return {target_.offset.x + p.x * target_.scale,
            target_.offset.y + (designSize_.height - p.y) * target_.scale};
}

// Rounds the edges rather than the width, so that neighbours share an edge. At scale 1.5 with no
// offset, 1 to 3 becomes pixels 2 to 5, and a box that starts at 3 starts at pixel 5, with no gap
// or overlap. The top comes from maxY, since y turns over.
WebRenderer::ScissorBox WebRenderer::toPixels(const Rect& r) const {
    const auto x0 = static_cast<int>(std::lround(target_.offset.x + r.minX() * target_.scale));
    const auto x1 = static_cast<int>(std::lround(target_.offset.x + r.maxX() * target_.scale));
    const auto y0 = static_cast<int>(
        std::lround(target_.offset.y + (designSize_.height - r.maxY()) * target_.scale));
    const auto y1 = static_cast<int>(
        std::lround(target_.offset.y + (designSize_.height - r.minY()) * target_.scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Success means the size is known and a texture exists; the pixels may still be on their way, and
// pictureTexture then asks for them at each draw. Nothing is kept on failure.
bool WebRenderer::loadTexture(const std::string& fullPath, LoadedTexture& loaded) {
    Picture picture;
    if (!WebPictures::size(fullPath, picture.width, picture.height)) {
        return false;
    }
    picture.path = fullPath;
    picture.texture = makeTexture();
    if (!fill(picture)) {
        glDeleteTextures(1, &picture.texture);
        return false;
    }
    loaded.handle = nextHandle_++;
    loaded.width = picture.width;
    loaded.height = picture.height;
    pictures_.emplace(loaded.handle, std::move(picture));
    return true;
}

bool WebRenderer::pictureDecoded(const std::string& fullPath) {
    return WebPictures::ready(fullPath);
}

// Expects the picture's texture to be bound. Waiting counts as success; only Failed returns false,
// and it marks the picture so that pictureTexture does not try again.
bool WebRenderer::fill(Picture& picture) {
    switch (WebPictures::uploadIntoBoundTexture(picture.path)) {
    case WebPictures::Upload::Done:
        picture.waiting = false;
        return true;
    case WebPictures::Upload::Waiting:
        picture.waiting = true;
        return true;
    case WebPictures::Upload::Failed:
        break;
    }
    picture.waiting = false;
    picture.failed = true;
    return false;
}

void WebRenderer::unloadTexture(std::uint32_t handle) {
    auto found = pictures_.find(handle);
    if (found == pictures_.end()) {
        return;
    }
    if (found->second.texture != 0) {
        // Quads already gathered still need this texture, so they are drawn before it is deleted.
        if (batchTexture_ == found->second.texture) {
            flush();
        }
        glDeleteTextures(1, &found->second.texture);
    }
    pictures_.erase(found);
}

// Gives the texture to draw with, or 0 for one of two reasons: with waiting true the caller skips
// the quad for now, with waiting false the picture is unknown or failed and gets a placeholder.
// Width and height are set only along with a texture.
std::uint32_t WebRenderer::pictureTexture(std::uint32_t handle, int& width, int& height,
                                          bool& waiting) {
    waiting = false;
    auto found = pictures_.find(handle);
    if (found == pictures_.end()) {
        return 0;
    }
    Picture& picture = found->second;
    if (picture.failed) {
        return 0;
    }
    if (picture.texture == 0) {
        // The context was made again and the texture cache has not loaded it yet.
        picture.texture = makeTexture();
        picture.waiting = true;
    }
    if (picture.waiting) {
        // Its pixels were not decoded yet when it was loaded: they may be now.
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        if (!fill(picture)) {
            return 0;
        }
        if (picture.waiting) {
            waiting = true;
            return 0;
        }
    }
    width = picture.width;
    height = picture.height;
    return picture.texture;
}

float WebRenderer::measureText(std::string_view utf8, float fontSize) {
    return WebText::measure(utf8, fontSize);
}

float WebRenderer::lineHeight(float fontSize) {
    return WebText::lineHeight(fontSize);
}

// Finds or renders one line of text at a whole pixel size, marking it as used in this frame. Null
// means it could not be rendered; that is not remembered, so the next call tries again.
const WebRenderer::Line* WebRenderer::line(const std::string& text, int pixels) {
    std::string key = std::to_string(pixels);
    // The separator keeps size and text apart: without it, size 1 with the text "23" and size 12
    // with "3" would share a key.
    key += '\x1f';
    key += text;
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    flush();
    Line made;
    made.texture = makeTexture();
    if (!WebText::renderLineIntoBoundTexture(text, pixels, made.width, made.height)) {
        glDeleteTextures(1, &made.texture);
        return nullptr;
    }
    made.lastUsed = frame_;
    return &lines_.emplace(std::move(key), made).first->second;
}

// Lines idle too long go; when the cache is over its limit, so does every line not used in this
// frame. It runs after drawList's last flush, when no gathered quad refers to a line's texture.
void WebRenderer::evictIdleLines() {
    const bool overFull = lines_.size() > kMaxCachedLines;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kLineIdleFrames ||
            (overFull && it->second.lastUsed != frame_)) {
            glDeleteTextures(1, &it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

// Corners go around the quad in order, because the two triangles share the diagonal from 0 to 2.
// Texture 0 means plain colour. A change of texture sends the earlier quads first, which keeps the
// drawing order.
void WebRenderer::addQuad(std::uint32_t texture, const Vec2 points[4], const Vec2 uv[4],
                          const Color4B colors[4]) {
    if (clipEmpty_) {
        return;
    }
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    static constexpr int kCorners[6] = {0, 1, 2, 0, 2, 3};
    for (const int corner : kCorners) {
        const Color4B& c = colors[corner];
        vertices_.push_back(Vertex{points[corner].x, points[corner].y, uv[corner].x, uv[corner].y,
                                   c.r, c.g, c.b, c.a});
    }
}

void WebRenderer::flush() {
    if (vertices_.empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_ != 0 ? batchTexture_ : white_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // WebGL takes each attribute's offset in the bound buffer where a pointer would be.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // NOLINTEND(performance-no-int-to-ptr)
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

// Quads gathered so far belong to the previous clip, so they are sent before the scissor changes.
// An empty clip is only noted, for addQuad to drop what falls in it: glScissor rejects negative
// sizes, which clips that do not overlap produce.
void WebRenderer::applyScissor() {
    flush();
    const ScissorBox& top = clips_.back();
    clipEmpty_ = top.width <= 0 || top.height <= 0;
    if (!clipEmpty_) {
        // GL counts rows from the bottom.
        glScissor(top.x, target_.height - (top.y + top.height), top.width, top.height);
    }
}

void WebRenderer::drawQuad(const DrawCommand& quad) {
    Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = toPixels(quad.corners[i]);
    }
    if (quad.texture == nullptr) {
        // The white texture is a single pixel, so one point does for all four corners.
        const Vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
        addQuad(0, points, uv, quad.colors);
        return;
    }
    int width = 0;
    int height = 0;
    bool waiting = false;
    const std::uint32_t texture =
        quad.texture->isMissing() ? 0
                                  : pictureTexture(quad.texture->handle(), width, height, waiting);
    if (waiting) {
        // Still being decoded (a moment at most): drawn from the frame its pixels are in.
        return;
    }
    if (texture == 0 || width <= 0 || height <= 0) {
        drawPlaceholder(*quad.texture, points, quad.colors[0].a);
        return;
    }
    // A region larger than the picture is cut to it and stretched over the quad, as on the
    // desktop; texture coordinates past the edge would repeat its last row and column instead.
    const Rect source = pixelRegion(quad, quad.texture->size(),
                                    Size(static_cast<float>(width), static_cast<float>(height)));
    if (source.size.width == 0 || source.size.height == 0) {
        return;
    }
    const float u0 = source.minX() / static_cast<float>(width);
    const float u1 = source.maxX() / static_cast<float>(width);
    const float v0 = source.minY() / static_cast<float>(height); // top of the region
    const float v1 = source.maxY() / static_cast<float>(height);
    // The corners start at the bottom left, so the first two take v1, the region's lower edge: row
    // 0 of the texture is the picture's top.
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    addQuad(texture, points, uv, quad.colors);
}

// A picture that could not be loaded: a faint box with a magenta outline and its name.
void WebRenderer::drawPlaceholder(const Texture& missing, const Vec2 points[4],
                                  std::uint8_t alpha) {
    Color4B fill = kPlaceholderFill;
    // The fill fades with the quad: at alpha 128 its own 48 becomes 24.
    fill.a = static_cast<std::uint8_t>(fill.a * alpha / 255);
    Color4B edgeColour = kPlaceholderColor;
    edgeColour.a = alpha;
    const Color4B fills[4] = {fill, fill, fill, fill};
    const Color4B edges[4] = {edgeColour, edgeColour, edgeColour, edgeColour};
    const Vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    addQuad(0, points, uv, fills);

    Vec2 centre{0, 0};
    for (int i = 0; i < 4; ++i) {
        centre.x += points[i].x / 4;
        centre.y += points[i].y / 4;
    }
    // Two design units, but never thinner than two pixels on a small target.
    const float thickness = std::max(2.0f, 2 * target_.scale);
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % 4];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Dividing by the length of an edge that has shrunk to almost nothing would give a useless
        // normal.
        if (length < 0.5f) {
            continue;
        }
        Vec2 normal{-dy / length * thickness, dx / length * thickness};
        const Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The normal has to point towards the centre, whichever way round the corners run, so that
        // the outline stays inside the quad even when it is mirrored.
        if ((centre.x - mid.x) * normal.x + (centre.y - mid.y) * normal.y < 0) {
            normal = Vec2(-normal.x, -normal.y);
        }
        const Vec2 edge[4] = {
            a, b, {b.x + normal.x, b.y + normal.y}, {a.x + normal.x, a.y + normal.y}};
        addQuad(0, edge, uv, edges);
    }

    const std::string name =
        baseName(missing.name().empty() ? std::string("(no name)") : missing.name());
    float boxWidth = 0;
    for (int i = 0; i < 4; ++i) {
        boxWidth = std::max(boxWidth, std::abs(points[i].x - centre.x) * 2);
    }
    float fontSize = 18;
    // The name is shrunk to nine tenths of the box's width: at a natural 180 pixels in a box of
    // 100, size 18 becomes 9. It stops at 6, so a long name may stick out of a small box.
    const float natural = WebText::measure(name, fontSize) * target_.scale;
    if (natural > boxWidth * 0.9f && natural > 0) {
        fontSize = std::max(6.0f, fontSize * boxWidth * 0.9f / natural);
    }
    TextRun run;
    run.lines = {name};
    run.fontSize = fontSize;
    run.lineHeight = WebText::lineHeight(fontSize);
    run.width = WebText::measure(name, fontSize);
    run.color = edgeColour;
    // drawText takes design units, so the centre is turned back from pixels, undoing toPixels.
    const Vec2 centreDesign{(centre.x - target_.offset.x) / target_.scale,
                            designSize_.height - (centre.y - target_.offset.y) / target_.scale};
    run.transform.tx = centreDesign.x - run.width / 2;
    run.transform.ty = centreDesign.y - run.lineHeight / 2;
    drawText(run);
}

void WebRenderer::drawText(const TextRun& run) {
    // Text is rendered at the size it will have in pixels, so that it stays sharp, and toPoints
    // scales the result back to design units. Size 18 at scale 1.6875 is 30.375, rendered at 30;
    // toPoints is 0.6, and a texture 100 pixels wide covers 60 units.
    const int pixels = std::max(1, static_cast<int>(std::lround(run.fontSize * target_.scale)));
    const float toPoints = run.fontSize / static_cast<float>(pixels);
    const auto count = static_cast<float>(run.lines.size());
    const Color4B colors[4] = {run.color, run.color, run.color, run.color};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const Line* rendered = line(run.lines[i], pixels);
        if (rendered == nullptr) {
            continue;
        }
        const float width = static_cast<float>(rendered->width) * toPoints;
        const float height = static_cast<float>(rendered->height) * toPoints;
        float x = 0;
        if (run.alignment == TextAlignment::Center) {
            x = (run.width - width) / 2;
        } else if (run.alignment == TextAlignment::Right) {
            x = run.width - width;
        }
        // The first line is the highest, as y grows upwards, and each is centred in its own slot.
        // With two lines of height 20 and a texture 16 high, the first has its top at 40 and its
        // lower edge at 22.
        const float lineTop = (count - static_cast<float>(i)) * run.lineHeight;
        const float y = lineTop - run.lineHeight + (run.lineHeight - height) / 2;
        const Vec2 corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
        Vec2 points[4];
        for (int c = 0; c < 4; ++c) {
            points[c] = toPixels(run.transform.apply(corners[c]));
        }
        addQuad(rendered->texture, points, uv, colors);
    }
}

void WebRenderer::drawList(const DrawList& list, const Target& target) {
    ++frame_;
    // Set before any command is drawn, since toPixels, the clips and the text size all depend on
    // it; renderToFile also uses it afterwards to place its region.
    target_ = target;
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glUniform2f(sizeUniform_, static_cast<float>(target.width), static_cast<float>(target.height));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnable(GL_BLEND);
    // Colour is mixed by the source's alpha, while alpha itself is added to what remains of the
    // target's. Starting from the cleared 1, it stays 1, so a saved picture has no see-through
    // spots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // Nothing spills into the bars around the design area.
    clips_.assign(1, toPixels(Rect(0, 0, designSize_.width, designSize_.height)));
    applyScissor();
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
        case DrawCommand::Kind::Quad:
            drawQuad(command);
            break;
        case DrawCommand::Kind::Text:
            drawText(list.text(command));
            break;
        case DrawCommand::Kind::PushClip: {
            const ScissorBox wanted = toPixels(command.clip);
            const ScissorBox& outer = clips_.back();
            // A clip can only narrow the one around it. An outer clip over pixels 0 to 100 and a
            // wanted one over 150 to 200 give a width of 100 - 150 = -50, which applyScissor
            // treats as empty.
            ScissorBox inside;
            inside.x = std::max(outer.x, wanted.x);
            inside.y = std::max(outer.y, wanted.y);
            inside.width = std::min(outer.x + outer.width, wanted.x + wanted.width) - inside.x;
            inside.height = std::min(outer.y + outer.height, wanted.y + wanted.height) - inside.y;
            clips_.push_back(inside);
            applyScissor();
            break;
        }
        case DrawCommand::Kind::PopClip:
            // The first clip, the design area, stays even if there are more pops than pushes, so
            // clips_.back() is always valid.
            if (clips_.size() > 1) {
                clips_.pop_back();
            }
            applyScissor();
            break;
        }
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
    clipEmpty_ = false;
    // With a check every 60 frames, an unused line goes after 121 to 180 frames: last used in
    // frame 61, it stays at 180 and goes at 240.
    if (frame_ % 60 == 0 || lines_.size() > kMaxCachedLines) {
        evictIdleLines();
    }
}

void WebRenderer::render(const DrawList& list) {
    if (emscripten_is_webgl_context_lost(context_)) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawList(list, fitted(outputWidth_, outputHeight_));
}

// Draws the whole list at about one pixel per design unit, whatever the canvas's size, then reads
// back only the region. Each return after the off-screen framebuffer is bound puts the canvas back
// first.
bool WebRenderer::renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                               ImageFormat format) {
    if (emscripten_is_webgl_context_lost(context_)) {
        logTagged(LogLevel::Error, "render", "no graphics context for %s", path.c_str());
        return false;
    }
    const int width = static_cast<int>(std::lround(designSize_.width));
    const int height = static_cast<int>(std::lround(designSize_.height));
    // The off-screen picture is kept for the next save and made again only when the design size
    // changes or the context was restored.
    if (offscreenFramebuffer_ == 0 || offscreenSize_ != designSize_) {
        if (offscreenFramebuffer_ != 0) {
            glDeleteFramebuffers(1, &offscreenFramebuffer_);
            glDeleteTextures(1, &offscreenTexture_);
        }
        offscreenTexture_ = makeTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &offscreenFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               offscreenTexture_, 0);
        offscreenSize_ = designSize_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        logTagged(LogLevel::Error, "render", "no off-screen picture for %s", path.c_str());
        return false;
    }
    drawList(list, fitted(width, height));
    // Lines of text were drawn at the design's scale; the screen's own come back next frame.
    const ScissorBox wanted = toPixels(region);
    // The region is cut to the picture, so the read never goes past its edges; what is left may be
    // empty, and that is an error.
    const int x0 = std::clamp(wanted.x, 0, width);
    const int y0 = std::clamp(wanted.y, 0, height);
    const int x1 = std::clamp(wanted.x + wanted.width, 0, width);
    const int y1 = std::clamp(wanted.y + wanted.height, 0, height);
    if (x1 <= x0 || y1 <= y0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        logTagged(LogLevel::Error, "render", "the region to save lies outside the screen: %s",
                  path.c_str());
        return false;
    }
    const int cropWidth = x1 - x0;
    const int cropHeight = y1 - y0;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(cropWidth) *
                                   static_cast<std::size_t>(cropHeight) * 4);
    // GL rows start at the bottom; the picture's at the top.
    glReadPixels(x0, height - y1, cropWidth, cropHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return WebImage::save(path, rows, cropWidth, cropHeight, true, format);
}

} // namespace engine
