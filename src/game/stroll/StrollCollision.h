#pragma once

#include "engine/core/Geometry.h"
#include "game/data/GameNumbers.h"
#include "game/stroll/EncounterKind.h"

#include <span>

namespace game {

// The square every entity and the runner collide with.
inline constexpr float kStrollBoxSide = 60.0f;

// The upright bounds of a box of the given side centred at a point and turned by some degrees.
engine::Rect strollHitBounds(engine::Vec2 centre, float rotationDegrees,
                             float side = kStrollBoxSide);

// Whether two bounds touch (edges that meet count).
inline bool strollTouches(const engine::Rect& a, const engine::Rect& b) {
    return a.intersects(b);
}

// The runner's protection: hits it can still take and the immunity after the shield took one.
class StrollGuard {
public:
    enum class Hit {
        ignored,  // still immune: the hazard passes through
        absorbed, // the shield took it: immune for a while
        fatal,    // the run is over
    };

    explicit StrollGuard(int shieldCount = numbers::kStrollShields) : shields_(shieldCount) {}

    // Time passing between two collision passes.
    void elapse(float dt);
    // A hazard touches the runner.
    Hit hit();

    int shieldCount() const { return shields_; }
    float immunity() const { return immunity_; }

private:
    int shields_;
    float immunity_ = 0;
};

// What one collision pass makes of the entities touching the runner, in slot order.
struct StrollPassOutcome {
    int acorns = 0;        // acorns picked up (each worth the run's acorn value)
    int cheese = 0;        // pieces of cheese picked up
    bool absorbed = false; // the shield took a hit: show its picture
    int fatal = -1;        // index of the fatal hazard, or -1
    int examined = 0;      // entries looked at; the pass stops at a fatal hit
};
StrollPassOutcome resolveStrollContacts(std::span<const EncounterKind> touching,
                                        StrollGuard& guard);

} // namespace game
