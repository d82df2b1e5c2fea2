/*
 * Steps an inner interval action and starts it again whenever it is done, handing leftover time to
 * the next pass. A change of runs_ or target during a step ends the loop.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<ActionInterval>& action) {
    return makeRef<RepeatForever>(action);
}

RepeatForever::RepeatForever(const RefPtr<ActionInterval>& action) : action_(action) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++runs_;
    if (action_) {
        action_->startWithTarget(target);
    }
}

void RepeatForever::step(float dt) {
    Node* target = getTarget();
    if (!target || !action_) {
        return;
    }
    const unsigned run = runs_;
    action_->step(dt);
    // A loop, not a single test, because one long frame can finish several short passes.
    while (stillMine(target, run) && action_->isDone()) {
        // Taken before the restart: 1.25 s elapsed in a 1 s pass leaves 0.25 s for the next.
        const float overshoot = action_->getElapsed() - action_->getDuration();
        action_->stop();
        action_->startWithTarget(target);
        if (action_->getDuration() <= 0) {
            return; // a pass of no length runs once a frame
        }
        action_->step(0); // the first step of a pass only starts its clock
        if (!stillMine(target, run)) {
            return;
        }
        action_->step(overshoot);
    }
}

void RepeatForever::stop() {
    if (action_ && action_->getTarget()) {
        action_->stop();
    }
    Action::stop();
}

} // namespace engine
