/*
 * Adds up frame time only while a jewel is in hand and the hint has not fired; after that it stays
 * silent until reset().
 */
#include "game/puzzle/PuzzleHint.h"

namespace game {

void PuzzleHint::reset() {
    timer_ = 0.0f;
    shown_ = false;
}

bool PuzzleHint::update(float dt, bool jewelInHand) {
    if (!jewelInHand || shown_) {
        return false;
    }
    timer_ += dt;
    if (timer_ < kDelaySeconds) {
        return false;
    }
    shown_ = true;
    timer_ = 0.0f;
    return true;
}

} // namespace game
