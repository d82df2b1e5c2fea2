/*
 * Runs a list of actions one after another on a single time line. Each update converts progress to
 * seconds, finishes the actions whose end has been reached and leaves the next one part-way. The
 * place in the list is kept between updates and only moves forward until a new start.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float total = 0;
    for (const auto& action : actions) {
        if (action) {
            total += action->getDuration();
        }
    }
    return total;
}

} // namespace

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return makeRef<Sequence>(std::move(actions));
}

// The base class is initialised first, so the total is summed before the list is moved from. Null
// entries are dropped, so update need not check for them.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(withoutNulls(std::move(actions))) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++runs_;
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (getDuration() <= 0) {
        t = 1;
    }
    const float now = t * getDuration();
    // Progress comes back from a fraction; a boundary it misses by a rounding error counts.
    const float slack = getDuration() * kBoundarySlack;
    const unsigned run = runs_;
    while (current_ < actions_.size()) {
        RefPtr<FiniteTimeAction> action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target);
        }
        const float length = action->getDuration();
        const float end = currentStart_ + length;
        if (t < 1 && now + slack < end) {
            // With actions of 1 s and 3 s, t = 0.5 is 2 s in, so the second is updated to 1/3.
            action->update(std::clamp((now - currentStart_) / length, 0.0f, 1.0f));
            return;
        }
        // An action of no length comes straight here, as its end is its start.
        action->update(1);
        if (runs_ != run || getTarget() != target) {
            return; // stopped or restarted by what the action did
        }
        // Advancing before the inner stop means a stop() called from there does not stop this
        // action twice.
        currentStarted_ = false;
        ++current_;
        currentStart_ = end;
        action->stop();
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        RefPtr<FiniteTimeAction> action = actions_[current_];
        action->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
