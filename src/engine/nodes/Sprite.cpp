/*
 * Turns a texture and a source rectangle into one quad in the frame's draw list. Each create
 * function ends in createWithTexture with both, and a file name first goes through loadPicture.
 * The rectangle also sets the content size, and draw uses the two together: the rectangle picks
 * the pixels, the content size places the corners.
 */
#include "engine/nodes/Sprite.h"

#include "engine/nodes/SceneHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {
namespace {

// Size given to a picture that could not be loaded and has no region, so that it stays
// visible as a labelled box.
constexpr float kPlaceholderSize = 64;

RefPtr<Texture> loadPicture(const std::string& file) {
    if (SceneHost* host = SceneHost::get()) {
        return host->textures().addImage(file);
    }
    // With no host there is no cache to ask, but create reads the result's size, so this path must
    // return a texture as well.
    auto texture = makeRef<Texture>(file, file);
    texture->markMissing();
    return texture;
}

} // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Texture> texture = loadPicture(file);
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Only this overload puts in the placeholder size; a rectangle given by the caller is kept
    // even when the picture is missing.
    if (texture->isMissing()) {
        rect = Rect(0, 0, kPlaceholderSize, kPlaceholderSize);
    }
    return createWithTexture(texture, rect);
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    return createWithTexture(loadPicture(file), rect);
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture) {
    Rect rect;
    if (texture) {
        rect =
            Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    return createWithTexture(texture, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture, const Rect& rect) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

RefPtr<Sprite> Sprite::createBox(Size size) {
    return createWithTexture(nullptr, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(const RefPtr<Texture>& texture, const Rect& rect) {
    texture_ = texture;
    setTextureRect(rect);
    return init();
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(DrawList& list, const AffineTransform& transform, Color4B displayed) {
    if (displayed.a == 0) {
        return;
    }
    Size size = getContentSize();
    DrawCommand quad;
    // The command holds a bare pointer, so the texture must stay alive until the list has been
    // drawn.
    quad.texture = texture_.get();
    quad.source = rect_;
    // A flip starts at the far edge and runs backwards: x 10 with width 30 becomes x 40 with width
    // -30, the same pixels mirrored. The corners stay as they are.
    if (flipX_) {
        quad.source.origin.x += quad.source.size.width;
        quad.source.size.width = -quad.source.size.width;
    }
    if (flipY_) {
        quad.source.origin.y += quad.source.size.height;
        quad.source.size.height = -quad.source.size.height;
    }
    quad.corners[0] = transform.apply({0, 0});
    quad.corners[1] = transform.apply({size.width, 0});
    quad.corners[2] = transform.apply({size.width, size.height});
    quad.corners[3] = transform.apply({0, size.height});
    for (auto& c : quad.colors) {
        c = displayed;
    }
    list.addQuad(quad);
}

} // namespace engine
