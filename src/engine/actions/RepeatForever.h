#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an action over and over until stopped, starting it afresh for every pass. The time a
// frame runs past the end of a pass counts towards the next one, so the rhythm does not drift.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(const RefPtr<ActionInterval>& action);

    explicit RepeatForever(const RefPtr<ActionInterval>& action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    ActionInterval* getInnerAction() const { return action_.get(); }

private:
    bool stillMine(Node* target, unsigned run) const {
        return runs_ == run && getTarget() == target;
    }

    RefPtr<ActionInterval> action_;
    unsigned runs_ = 0; // counts starts, to notice a restart from inside a step
};

} // namespace engine
