/*
 * Blends each axis of a node's scale separately from the value read at the start to its end value.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not at construction, so a run begins from whatever scale the node has by then.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (getDuration() <= 0) {
        t = 1;
    }
    // From 1 to 2 at t = 0.25 the scale is 1.25.
    target->setScaleX(startX_ * (1 - t) + endX_ * t);
    target->setScaleY(startY_ * (1 - t) + endY_ * t);
}

} // namespace engine
