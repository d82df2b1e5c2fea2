#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row, starting it afresh for every pass; lasts as long
// as all the passes. An instant action inside fires once per pass.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);

    Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return action_.get(); }
    unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    unsigned pass_ = 0;        // passes finished
    bool passStarted_ = false; // whether the current pass has been started on the target
    unsigned runs_ = 0;        // counts starts, to notice a restart from inside a step
};

} // namespace engine
