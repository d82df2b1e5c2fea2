#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {

// Runs actions one after the other; lasts as long as all of them together. A frame that jumps
// over several of them finishes each in order, so every call-back inside fires exactly once.
// When one of them stops the sequence (its target was removed, say) the rest do not run.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);

    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;          // the action playing, or the next to start
    bool currentStarted_ = false; // whether it has been started on the target
    float currentStart_ = 0;      // when it begins, in seconds into the sequence
    unsigned runs_ = 0;           // counts starts, to notice a restart from inside a step
};

} // namespace engine
