#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Turns the target by an angle in degrees (clockwise) over a duration.
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);

    RotateBy(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_;
    float start_ = 0;
};

} // namespace engine
