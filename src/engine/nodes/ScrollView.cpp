/*
 * Shows part of a container node through a clipped rectangle and moves the container under a
 * finger, the wheel or a timed slide. The offset is simply the container's position, and every
 * change to it passes through clamp, so the content cannot be moved out of range. A drag and a
 * slide exclude each other: taking a touch stops the slide, and the wheel is refused during a
 * drag.
 */
#include "engine/nodes/ScrollView.h"

#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

const std::string kAnimationKey = "ScrollView.animation";

} // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, const RefPtr<Node>& container) {
    RefPtr<ScrollView> view = makeRef<ScrollView>();
    view->initWithViewSize(viewSize, container);
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, const RefPtr<Node>& container) {
    Layer::init();
    viewSize_ = viewSize;
    Node::setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(const RefPtr<Node>& container) {
    if (!container || container == container_) {
        return;
    }
    // A slide still running would go on to move the new container.
    stopAnimation();
    if (container_) {
        removeChild(container_.get());
    }
    container_ = container;
    // The offset names the container's lower-left corner, whatever its anchor.
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(0, 0);
    addChild(container_);
    setContentOffset(container_->getPosition());
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    setContentOffset(getContentOffset());
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    if (container_) {
        container_->setContentSize(size);
        setContentOffset(getContentOffset());
    }
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) {
        return {};
    }
    Size content = container_->getContentSize();
    float width = content.width * container_->getScaleX();
    float height = content.height * container_->getScaleY();
    // With a 200 by 200 view and 300 by 500 content, x runs from -100 to 0 and y from -300 to 0.
    // Content only 150 high gives 50 as both y limits, which pins it to the top edge; narrow
    // content is pinned to the left. The lower limit never exceeds the upper one for a view of
    // non-negative width, as std::clamp requires.
    return {std::min(viewSize_.width - width, 0.0f), viewSize_.height - height};
}

Vec2 ScrollView::maxContainerOffset() const {
    Vec2 min = minContainerOffset();
    return {0, std::max(min.y, 0.0f)};
}

Vec2 ScrollView::clamp(Vec2 offset) const {
    Vec2 min = minContainerOffset();
    Vec2 max = maxContainerOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) {
        return;
    }
    offset = clamp(offset);
    stopAnimation();
    // Timers tick only in a running node, so elsewhere the offset is set at once.
    if (!animated || !isRunning()) {
        container_->setPosition(offset);
        return;
    }
    animating_ = true;
    animationFrom_ = container_->getPosition();
    animationTo_ = offset;
    animationElapsed_ = 0;
    schedule(kAnimationKey, [this](float dt) {
        animationElapsed_ += dt;
        float t = std::min(animationElapsed_ / kAnimationSeconds, 1.0f);
        float eased = 1 - (1 - t) * (1 - t); // slows down towards the end
        // Clamped at each step because the content may change size during the slide. Halfway
        // through, eased is 1 - 0.5 * 0.5 = 0.75.
        container_->setPosition(clamp(animationFrom_ + (animationTo_ - animationFrom_) * eased));
        if (t >= 1) {
            // Stopping from inside the callback works because the timer is only marked here and
            // erased after the tick.
            stopAnimation();
        }
    });
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

void ScrollView::stopAnimation() {
    if (animating_) {
        animating_ = false;
        unschedule(kAnimationKey);
    }
}

bool ScrollView::containsWorldPoint(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

void ScrollView::visit(DrawState& state) {
    if (!isVisible()) {
        return;
    }
    // The container may have been resized directly: keep the offset in range.
    if (container_ && !animating_) {
        Vec2 offset = getContentOffset();
        if (Vec2 clamped = clamp(offset); !(clamped == offset)) {
            container_->setPosition(clamped);
        }
    }
    AffineTransform world = state.transform * nodeToParentTransform();
    // Each push needs its pop, or the clip would also apply to nodes drawn later; the early return
    // for an invisible view comes before both.
    state.list.pushClip(world.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(state);
    state.list.popClip();
}

bool ScrollView::onTouchBegan(Touch& touch) {
    // One finger drags at a time; a second is refused until the first ends or is cancelled.
    if (dragging_ || !isVisibleInTree() || !containsWorldPoint(touch.location)) {
        return false;
    }
    stopAnimation();
    dragging_ = true;
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    if (!dragging_ || !container_) {
        return;
    }
    // The finger's move in the view's own space, vertical part only.
    float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    Vec2 offset = getContentOffset();
    setContentOffset({offset.x, offset.y + dy});
}

void ScrollView::onTouchEnded(Touch&) {
    dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch&) {
    dragging_ = false;
}

bool ScrollView::onScroll(Vec2 location, float lines) {
    if (dragging_ || !container_ || !isVisibleInTree() || !containsWorldPoint(location)) {
        return false;
    }
    // Away from the player shows what is above: the container moves down.
    Vec2 offset = animating_ ? animationTo_ : getContentOffset();
    // Counting from the end of a running slide lets quick notches add up.
    Vec2 target = clamp({offset.x, offset.y - lines * kWheelStep});
    // Already at the limit: false leaves the wheel to the next handler.
    if (target == offset) {
        return false;
    }
    setContentOffset(target);
    return true;
}

void ScrollView::onExit() {
    // Left set, the flag would make the view refuse touches when it is shown again.
    dragging_ = false;
    stopAnimation();
    Layer::onExit();
}

} // namespace engine
