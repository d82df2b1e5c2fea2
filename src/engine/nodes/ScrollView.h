#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

// A vertical list viewport: a container node larger than the view is dragged up and down
// inside it by the finger. The container's lower-left corner sits at the content offset, which
// always stays within range (no bounce); only the view's rectangle is drawn and can be touched.
// The view claims drags at the ordinary layer priority and hides them from the layers beneath,
// so menus inside the container (priority -128) still take their taps first.
class ScrollView : public Layer {
public:
    // Seconds an animated change of the offset takes.
    static constexpr float kAnimationSeconds = 0.25f;
    // Design points one notch of the mouse wheel moves the list.
    static constexpr float kWheelStep = 80;

    // With no container, an empty node is made.
    static RefPtr<ScrollView> create(Size viewSize, const RefPtr<Node>& container = nullptr);

    bool initWithViewSize(Size viewSize, const RefPtr<Node>& container);

    void setContainer(const RefPtr<Node>& container);
    Node* getContainer() const { return container_.get(); }
    // The visible rectangle, from the view's lower-left corner.
    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // Sets the container's size too: the scroll range.
    void setContentSize(Size size) override;

    // Where the container's lower-left corner is, in the view's space; clamped into range.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The offset that shows the container's top (or left) edge, and the one that shows its
    // bottom (or right) edge. A container shorter than the view stays at its top.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }

    // Whether a point in design points lies in the visible rectangle.
    bool containsWorldPoint(Vec2 world) const;

    void visit(DrawState& state) override;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    // The wheel over the view moves the list by kWheelStep a notch; a list that cannot move
    // that way (or is being dragged) leaves the wheel to what lies beneath.
    bool onScroll(Vec2 location, float lines) override;
    void onExit() override;

private:
    Vec2 clamp(Vec2 offset) const;
    void stopAnimation();

    RefPtr<Node> container_;
    Size viewSize_;
    bool dragging_ = false;
    bool animating_ = false;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationElapsed_ = 0;
};

} // namespace engine
