/*
 * Blends a node's opacity in a straight line from the value read at the start to a fixed end
 * value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // A fade of no length jumps straight to the end value.
    if (getDuration() <= 0) {
        t = 1;
    }
    // From 255 to 0 at t = 0.25 this gives 191.25, which rounds to 191.
    float value = static_cast<float>(start_) * (1 - t) + static_cast<float>(end_) * t;
    target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

} // namespace engine
