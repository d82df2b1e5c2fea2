#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise) over a duration, the short way round:
// the turn is brought into -180..180 by one whole turn, so a target angle within a turn of the
// start never takes the long way, and a target beyond a whole turn (720) still spins.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);

    RotateTo(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_;
    float start_ = 0;
    float turn_ = 0;
};

} // namespace engine
