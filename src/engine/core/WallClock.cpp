/*
 * Adds the offset to the system time and clamps the sum to the kept range.
 */
#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {

std::int64_t SystemWallClock::now() const {
    return keptSecond(static_cast<std::int64_t>(std::time(nullptr)) + offset_);
}

} // namespace engine
