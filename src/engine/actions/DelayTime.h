#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Waits for a duration; the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);

    explicit DelayTime(float duration);

    void update(float) override {}
};

} // namespace engine
