#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <vector>

namespace engine {

// Runs actions together; lasts as long as the longest. Each ends at its own length.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);

    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    enum class State : std::uint8_t { Waiting, Running, Finished };

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<State> states_;
    unsigned runs_ = 0; // counts starts, to notice a restart from inside a step
};

} // namespace engine
