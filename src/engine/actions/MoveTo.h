#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position over a duration; stacks with other moves like MoveBy, so a
// target that is scrolled meanwhile lands on the position shifted by the scroll.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);

    MoveTo(float duration, Vec2 position);

protected:
    Vec2 destination(Vec2) const override { return end_; }

private:
    Vec2 end_;
};

} // namespace engine
