#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Hops the target to a position (see JumpBy).
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, unsigned jumps);

    JumpTo(float duration, Vec2 position, float height, unsigned jumps);

protected:
    Vec2 destination(Vec2) const override { return end_; }

private:
    Vec2 end_;
};

} // namespace engine
