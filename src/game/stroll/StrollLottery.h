#pragma once

#include "game/data/GameNumbers.h"
#include "game/stroll/EncounterKind.h"

#include <array>

namespace engine {
class Random;
}

namespace game {

// The plan of one background panel: what each of its eight slots holds, -1 where empty.
struct PanelPlan {
    std::array<int, numbers::kStrollSlots> kind;
    std::array<int, numbers::kStrollSlots> variant; // x in the panel: 0 -> 200, 1 -> 300, 2 -> 400

    PanelPlan() {
        kind.fill(-1);
        variant.fill(-1);
    }
};

// The lottery that fills a panel as it comes in from the right. The further the run, the
// more slots are drawn; in some stretches a piece of cheese can come while few have been found.
class StrollLottery {
public:
    // How far into the run the plan is drawn: how many slots, and up to how much cheese found
    // so far a fresh piece can still come (-1: none in this stretch).
    struct Band {
        int slots;
        int cheeseUpTo;
        const char* logLine; // nullptr: nothing logged
    };
    static Band bandOf(int stepCount);

    // Draws the plan of one panel; `stepCount` is the run's count before the draw and
    // `cheeseFound` the pieces found so far.
    static PanelPlan draw(int stepCount, int cheeseFound, engine::Random& random);

    // Kind and variant for one drawn number c of 0..10.
    struct Entry {
        EncounterKind kind;
        int variant; // -1: drawn separately, uniform 0..2
    };
    static Entry entryFor(int c, bool cheeseAllowed);

    // Where a planned entity is placed: x from its panel's left edge (nothing for a variant
    // outside 0..2), y from the top of the screen.
    static bool offsetOf(int variant, float& x);
    static float depthOf(EncounterKind kind);
};

} // namespace game
