/*
 * A JumpBy with a zero offset, since the overridden destination returns the stored position
 * instead of adding an offset.
 */
#include "engine/actions/JumpTo.h"

namespace engine {

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
    return makeRef<JumpTo>(duration, position, height, jumps);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, unsigned jumps)
    : JumpBy(duration, {}, height, jumps), end_(position) {}

} // namespace engine
