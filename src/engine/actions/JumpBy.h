#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Hops the target by an offset: `jumps` parabolic arcs of `height` points above the straight
// path (below it for a negative height), over a duration. Stacks with other moves.
class JumpBy : public MoveBy {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, unsigned jumps);

    JumpBy(float duration, Vec2 delta, float height, unsigned jumps);

protected:
    Vec2 lift(float t) const override;

private:
    float height_;
    unsigned jumps_;
};

} // namespace engine
