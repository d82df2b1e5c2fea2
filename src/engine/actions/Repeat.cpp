/*
 * Maps its own progress onto passes of one inner action. Each update finishes the passes that are
 * due, in order, then moves the current one to its fraction. A pass is started when first needed
 * and stopped once finished, and a change of runs_ or target after its last update ends the work.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    return makeRef<Repeat>(action, times);
}

// A null action gives no length and no passes, so update returns before using it.
Repeat::Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0),
      action_(action), times_(action ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++runs_;
    pass_ = 0;
    passStarted_ = false;
}

void Repeat::update(float t) {
    Node* target = getTarget();
    if (!target || pass_ >= times_) {
        return;
    }
    const float length = action_->getDuration();
    if (getDuration() <= 0 || length <= 0) {
        t = 1;
    }
    const float now = t * getDuration();
    unsigned finished = times_;
    if (t < 1) {
        // Progress comes back from a fraction; a pass end it misses by a rounding error counts.
        const float slack = getDuration() * kBoundarySlack;
        // With 3 passes of 2 s, t = 0.75 is 4.5 s in: 2 passes are finished and the third goes to
        // 0.25.
        finished = static_cast<unsigned>(
            std::min(std::floor((now + slack) / length), static_cast<float>(times_)));
    }
    const unsigned run = runs_;
    auto startPass = [&] {
        if (!passStarted_) {
            passStarted_ = true;
            action_->startWithTarget(target);
        }
    };
    while (pass_ < finished) {
        startPass();
        action_->update(1);
        if (runs_ != run || getTarget() != target) {
            return; // stopped or restarted by what the action did
        }
        // The state moves on before the inner stop, so a stop() called from there does not stop
        // the pass twice.
        passStarted_ = false;
        ++pass_;
        action_->stop();
    }
    if (pass_ < times_) {
        startPass();
        float into = now - static_cast<float>(pass_) * length;
        action_->update(std::clamp(into / length, 0.0f, 1.0f));
    }
}

void Repeat::stop() {
    if (passStarted_) {
        passStarted_ = false;
        action_->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
