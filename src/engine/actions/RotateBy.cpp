/*
 * Adds a growing share of a fixed angle to the rotation read at the start. Each update sets the
 * rotation outright, so turns made by others meanwhile are overwritten.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return makeRef<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(start_ + angle_ * (getDuration() > 0 ? t : 1));
    }
}

} // namespace engine
