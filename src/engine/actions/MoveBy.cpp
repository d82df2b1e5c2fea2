/*
 * Moves a node along a straight path plus lift, keeping the displacement others cause between
 * updates.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return makeRef<MoveBy>(duration, delta);
}

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
    to_ = destination(from_);
    shift_ = {};
    last_ = from_;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (getDuration() <= 0) {
        t = 1;
    }
    // A difference from last_ was made by others: if last_ has x 10 and the node is at 13, shift_
    // grows by 3.
    shift_ += target->getPosition() - last_;
    Vec2 next = from_ * (1 - t) + to_ * t + lift(t) + shift_;
    target->setPosition(next);
    last_ = next;
}

} // namespace engine
