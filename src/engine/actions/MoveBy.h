#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Moves the target by an offset over a duration. Moves stack: whatever else shifts the target
// while the move runs (a scrolling world, another move) is kept on top of the path.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);

    MoveBy(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Where the path ends for a move that starts at `from`.
    virtual Vec2 destination(Vec2 from) const { return from + delta_; }
    // Offset added to the straight path at progress t (the hop of a jump).
    virtual Vec2 lift(float) const { return {}; }

private:
    Vec2 delta_;
    Vec2 from_;
    Vec2 to_;
    Vec2 shift_; // what others moved the target by since the start
    Vec2 last_;  // where this action last put the target
};

} // namespace engine
