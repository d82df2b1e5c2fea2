#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The node that runs an action owns it; the action
// keeps a plain pointer to its target, which outlives it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action starts (again) on a target.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by a frame's time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action ends or is stopped; it no longer touches its target.
    virtual void stop() { target_ = nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Slow ambient animation (steam, idle hops, blinking hints): while nothing else moves the
    // director may step it at a lower rate, with the time it skipped, so it ends up where it
    // would have been.
    void setAmbient(bool ambient) { ambient_ = ambient; }
    bool isAmbient() const { return ambient_; }
    // For the node ticking it: keeps a frame's time for later, or hands back what was kept.
    // The first step is never held back (an action's first step starts it and uses no time).
    bool canHoldBack() const { return steppedAmbient_; }
    void holdBack(float dt) { heldBack_ += dt; }
    float takeHeldBack() {
        steppedAmbient_ = true;
        float held = heldBack_;
        heldBack_ = 0;
        return held;
    }

private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool ambient_ = false;
    float heldBack_ = 0;
    bool steppedAmbient_ = false;
};

// An action with a length in seconds; instant actions have 0.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // Applies the action at progress t in [0, 1].
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

private:
    float duration_;
};

// An action spread over its duration: update(t) sees the progress from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= getDuration(); }
    float getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    // Progress comes back from a fraction: a composite counts a boundary its parts meet as
    // reached when the progress misses it by less than this share of the whole duration.
    static constexpr float kBoundarySlack = 1e-6f;

private:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that does its work at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

} // namespace engine
