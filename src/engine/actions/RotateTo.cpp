/*
 * Turns a node from its rotation at the start to an end angle, choosing the direction once, when
 * it starts.
 */
#include "engine/actions/RotateTo.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns the target has already made do not count.
    start_ = std::fmod(target->getRotation(), 360.0f);
    turn_ = end_ - start_;
    // From 350 to 10 the turn is -340, which becomes 20; from 0 to 720 it is 720, which becomes
    // 360.
    if (turn_ > 180) {
        turn_ -= 360;
    } else if (turn_ < -180) {
        turn_ += 360;
    }
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(start_ + turn_ * (getDuration() > 0 ? t : 1));
    }
}

} // namespace engine
