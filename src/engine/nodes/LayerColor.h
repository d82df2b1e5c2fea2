#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    bool init() override;
    bool initWithColor(Color4B color, float width, float height);
    bool initWithColor(Color4B color);

    void draw(DrawList& list, const AffineTransform& transform, Color4B displayed) override;
};

// A layer shaded from a start colour to an end colour along a direction (default: from the
// top down).
class LayerGradient : public LayerColor {
public:
    static RefPtr<LayerGradient> create(Color4B start, Color4B end);
    static RefPtr<LayerGradient> create(Color4B start, Color4B end, Vec2 direction);

    bool initWithColor(Color4B start, Color4B end, Vec2 direction);
    void setStartColor(Color4B color) { start_ = color; }
    void setEndColor(Color4B color) { end_ = color; }
    Color4B getStartColor() const { return start_; }
    Color4B getEndColor() const { return end_; }
    void setVector(Vec2 direction) { direction_ = direction; }
    Vec2 getVector() const { return direction_; }

    void draw(DrawList& list, const AffineTransform& transform, Color4B displayed) override;

private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0, -1};
};

} // namespace engine
