/*
 * Works out the runner's hit box and settles what the entities touching it do.
 * resolveStrollContacts counts pickups and passes each hazard to StrollGuard::hit. The guard's
 * shield count and immunity carry over from pass to pass, and elapse runs the immunity down in
 * between.
 */
#include "game/stroll/StrollCollision.h"

#include <cmath>

namespace game {

engine::Rect strollHitBounds(engine::Vec2 centre, float rotationDegrees, float side) {
    const float radians = rotationDegrees * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(radians));
    // The upright bounds of a turned square are |cos| + |sin| times its side: 60 stays 60 at 0 or
    // 90 degrees and grows to about 84.9 at 45.
    const float s = std::fabs(std::sin(radians));
    const float w = side * (c + s);
    return {centre.x - w / 2, centre.y - w / 2, w, w};
}

void StrollGuard::elapse(float dt) {
    if (immunity_ > 0) {
        immunity_ -= dt;
        if (immunity_ <= 0) {
            immunity_ = 0;
        }
    }
}

StrollGuard::Hit StrollGuard::hit() {
    if (immunity_ > 0) {
        return Hit::ignored;
    }
    // The count includes the hit that ends the run: 2 absorbs one hit and falls to the next, 1
    // falls to the first.
    --shields_;
    if (shields_ > 0) {
        immunity_ = numbers::kStrollImmunitySeconds;
        return Hit::absorbed;
    }
    return Hit::fatal;
}

StrollPassOutcome resolveStrollContacts(std::span<const EncounterKind> touching,
                                        StrollGuard& guard) {
    StrollPassOutcome outcome;
    for (std::size_t i = 0; i < touching.size(); ++i) {
        outcome.examined = static_cast<int>(i) + 1;
        const EncounterKind kind = touching[i];
        if (kind == EncounterKind::donguri) {
            ++outcome.acorns;
        } else if (kind == EncounterKind::cake) {
            ++outcome.cheese;
        } else {
            const StrollGuard::Hit hit = guard.hit();
            if (hit == StrollGuard::Hit::absorbed) {
                outcome.absorbed = true;
            } else if (hit == StrollGuard::Hit::fatal) {
                outcome.fatal = static_cast<int>(i);
                // Pickups in earlier slots are kept; those in later slots are not counted.
                break;
            }
        }
    }
    return outcome;
}

} // namespace game
