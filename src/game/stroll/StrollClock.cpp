#include "game/stroll/StrollClock.h"

#include <algorithm>
#include <cmath>

namespace game {

int StrollClock::advance(float dt, bool rolling) {
    const double speed = rolling ? numbers::kStrollRollSpeed : 1;
    const double frame =
        std::clamp(static_cast<double>(dt), 0.0, double{numbers::kStrollLongestFrame});
    const double t = remainder_ + frame;
    const double tick = 1.0 / numbers::kStrollTicksPerSecond / speed;
    // A frame of exactly three ticks' time must bring three ticks, not two and a sliver.
    const int ticks = static_cast<int>(std::floor(t / tick + 1e-6));
    remainder_ = static_cast<float>(std::max(0.0, t - ticks * tick));
    return ticks;
}

} // namespace game
