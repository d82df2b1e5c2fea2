#pragma once

#include "game/data/GameNumbers.h"

namespace game {

// The stroll's tick clock: the world moves in whole ticks, 60 a second while walking or tired
// and five times as many while rolling. What a frame does not fill up is carried to the next.
class StrollClock {
public:
    static constexpr float kTickInterval = 1.0f / numbers::kStrollTicksPerSecond;

    // The ticks a frame of dt seconds brings; `rolling` is a rolling runner that is not tired.
    // A frame longer than the longest the stroll takes in counts as that long.
    int advance(float dt, bool rolling);

    float remainder() const { return remainder_; }
    void reset() { remainder_ = 0; }

private:
    float remainder_ = 0;
};

} // namespace game
