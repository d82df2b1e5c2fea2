/*
 * Plays several actions side by side on one target, each going from Waiting through Running to
 * Finished in states_. update() turns the overall fraction back into seconds and gives each child
 * its own fraction. A child may stop or restart the whole group, so the loop checks runs_ and the
 * target after each child update.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (const auto& action : actions) {
        if (action) {
            longest = std::max(longest, action->getDuration());
        }
    }
    return longest;
}

} // namespace

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return makeRef<Spawn>(std::move(actions));
}

// The duration is read before the vector is moved from, and actions_ is declared before states_,
// so states_ can take its size from the filtered list.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), actions_(withoutNulls(std::move(actions))),
      states_(actions_.size(), State::Waiting) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++runs_;
    std::fill(states_.begin(), states_.end(), State::Waiting);
}

void Spawn::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (getDuration() <= 0) {
        t = 1;
    }
    const float now = t * getDuration();
    // Progress comes back from a fraction; an end it misses by a rounding error counts.
    const float slack = getDuration() * kBoundarySlack;
    const unsigned run = runs_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (states_[i] == State::Finished) {
            continue;
        }
        RefPtr<FiniteTimeAction> action = actions_[i];
        if (states_[i] == State::Waiting) {
            states_[i] = State::Running;
            action->startWithTarget(target);
        }
        const float length = action->getDuration();
        const bool finishes = t >= 1 || now + slack >= length;
        // With children of 1 s and 4 s, t = 0.5 gives now = 2: the first gets 1 and finishes, the
        // second gets 0.5.
        action->update(finishes ? 1.0f : now / length);
        if (runs_ != run || getTarget() != target) {
            return; // stopped or restarted by what the action did
        }
        if (finishes) {
            states_[i] = State::Finished;
            action->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (states_[i] == State::Running) {
            // Marked before the call, so a nested stop() passes over this child.
            states_[i] = State::Finished;
            RefPtr<FiniteTimeAction> action = actions_[i];
            action->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine
