#include "engine/actions/JumpBy.h"

#include <cmath>

namespace engine {

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
    return makeRef<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, unsigned jumps)
    : MoveBy(duration, delta), height_(height), jumps_(jumps) {}

Vec2 JumpBy::lift(float t) const {
    // Progress within the current hop; every hop starts and ends on the path.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    return {0, height_ * 4 * hop * (1 - hop)};
}

} // namespace engine
