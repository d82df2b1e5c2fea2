#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Removes the target from its parent, stopping its actions and timers. Whoever ticks the
// target's actions holds it for the tick (the director does), so the node outlives the step
// even when its parent was its last owner.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();

    void update(float t) override;
};

} // namespace engine
