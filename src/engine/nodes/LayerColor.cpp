/*
 * Draws a layer as a single quad, either in one colour or shaded by giving each corner its own.
 * Initialisation splits a Color4B into the node's colour and opacity, and draw gets back the
 * displayed colour to use; when its alpha is 0 nothing is added to the list. The gradient keeps
 * its two colours and its direction itself and works out the corners at each draw.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/nodes/SceneHost.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The corners go round from the origin, along the width first. The gradient's `local` array has to
// keep this order, since colours are matched to corners by index.
DrawCommand quadFor(const AffineTransform& transform, Size size) {
    DrawCommand quad;
    quad.corners[0] = transform.apply({0, 0});
    quad.corners[1] = transform.apply({size.width, 0});
    quad.corners[2] = transform.apply({size.width, size.height});
    quad.corners[3] = transform.apply({0, size.height});
    return quad;
}

// Multiplies two channels as fractions of 255. Adding 127 rounds to the nearest: 100 by 130 gives
// 13127 / 255 = 51, where plain division would give 50. Scaling by 255 leaves a value unchanged.
std::uint8_t scale(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>((value * by + 127) / 255);
}

} // namespace

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    RefPtr<LayerColor> layer = makeRef<LayerColor>();
    layer->initWithColor(color);
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    RefPtr<LayerColor> layer = makeRef<LayerColor>();
    layer->initWithColor(color, width, height);
    return layer;
}

bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(Color4B color) {
    Size size = SceneHost::get() ? SceneHost::get()->getWinSize() : Size(640, 1136);
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // Called by its qualified name, because the virtual init would lead back here. It sets the
    // window's size, so the requested size has to be set after it.
    Layer::init();
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& transform, Color4B displayed) {
    if (displayed.a == 0) {
        return;
    }
    DrawCommand quad = quadFor(transform, getContentSize());
    for (auto& c : quad.colors) {
        c = displayed;
    }
    list.addQuad(quad);
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) {
    return create(start, end, {0, -1});
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
    RefPtr<LayerGradient> layer = makeRef<LayerGradient>();
    layer->initWithColor(start, end, direction);
    return layer;
}

bool LayerGradient::initWithColor(Color4B start, Color4B end, Vec2 direction) {
    start_ = start;
    end_ = end;
    direction_ = direction;
    // The opacity starts at 255 because draw already mixes both alphas into the corners; start.a
    // here would count it twice.
    return LayerColor::initWithColor(Color4B{start.r, start.g, start.b, 255});
}

void LayerGradient::draw(DrawList& list, const AffineTransform& transform, Color4B displayed) {
    if (displayed.a == 0) {
        return;
    }
    Size size = getContentSize();
    DrawCommand quad = quadFor(transform, size);
    // Each corner takes the colour of its place along the direction, measured from the centre.
    float length = std::max(direction_.length(), 1e-6f);
    // The lower limit on the length avoids dividing by zero. A zero direction gives a zero unit
    // and half, so t is 0.5 at each corner: an even mix.
    Vec2 unit(direction_.x / length, direction_.y / length);
    Vec2 local[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // The furthest any corner lies from the centre along the direction, so `along` stays within -1
    // to 1. For 640 by 1136 and direction (0, -1) it is 568: the corners at y = 0 get t = 1, those
    // at y = 1136 get t = 0.
    float half = (std::abs(unit.x) * size.width + std::abs(unit.y) * size.height) / 2;
    for (int i = 0; i < 4; ++i) {
        Vec2 fromCentre(local[i].x - size.width / 2, local[i].y - size.height / 2);
        float along = half > 0 ? (fromCentre.x * unit.x + fromCentre.y * unit.y) / half : 0;
        float t = std::clamp((along + 1) / 2, 0.0f, 1.0f); // 0 at the start side, 1 at the end
        // The difference is taken as an int, so falling channels work too: 200 to 100 at t = 0.25
        // gives 175.
        auto lerp = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(
                std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
        };
        Color4B c{lerp(start_.r, end_.r), lerp(start_.g, end_.g), lerp(start_.b, end_.b),
                  lerp(start_.a, end_.a)};
        quad.colors[i] = {scale(c.r, displayed.r), scale(c.g, displayed.g), scale(c.b, displayed.b),
                          scale(c.a, displayed.a)};
    }
    list.addQuad(quad);
}

} // namespace engine
