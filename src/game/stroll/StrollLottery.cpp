/*
 * Plans a panel by chance: draw takes a band from the step count, then turns a random number for
 * each of its slots into a kind and a variant. offsetOf and depthOf give the coordinates for such
 * a plan. No state is kept here, so the same arguments and random sequence give the same plan.
 */
#include "game/stroll/StrollLottery.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

StrollLottery::Band StrollLottery::bandOf(int n) {
    if (n <= 3) {
        return {2, -1, nullptr};
    }
    if (n <= 10) {
        return {3, -1, "steper 13"};
    }
    if (n <= 12) {
        return {3, 0, "steper 13"};
    }
    if (n <= 21) {
        return {5, -1, "steper 21"};
    }
    if (n <= 30) {
        return {6, -1, "steper 30"};
    }
    // Steps 31 to 35 fill 7 slots, and cheese can come while at most 3 pieces have been found.
    if (n <= 35) {
        return {7, 3, "steper 30"};
    }
    if (n <= 50) {
        return {8, -1, "steper 30 over"};
    }
    return {8, 5, "steper 30 over"};
}

StrollLottery::Entry StrollLottery::entryFor(int c, bool cheeseAllowed) {
    switch (c) {
    case 0:
        return {EncounterKind::nekomajiro, 0};
    case 1:
        return {EncounterKind::marron, 2};
    case 2:
        return {EncounterKind::flog, 1};
    case 3:
        return {EncounterKind::juck, 0};
    case 4:
        return {EncounterKind::mole, 1};
    case 5:
        return {cheeseAllowed ? EncounterKind::cake : EncounterKind::donguri, -1};
    // 6 to 10 end here, so acorns hold 5 of the 11 numbers, or 6 while cheese is not allowed.
    default:
        return {EncounterKind::donguri, -1};
    }
}

PanelPlan StrollLottery::draw(int stepCount, int cheeseFound, engine::Random& random) {
    PanelPlan plan;
    const Band band = bandOf(stepCount);
    if (band.logLine != nullptr) {
        engine::logDebug("%s", band.logLine);
    }
    // Settled once for the whole panel: cheese in one slot does not keep it out of the next.
    const bool cheeseAllowed = band.cheeseUpTo >= 0 && cheeseFound <= band.cheeseUpTo;
    for (int s = 0; s < band.slots; ++s) {
        const Entry entry = entryFor(random.below(11), cheeseAllowed);
        const auto slot = static_cast<std::size_t>(s);
        plan.kind[slot] = kindIndex(entry.kind);
        // A fixed variant uses up no second random number, so later slots depend on the kinds
        // drawn before them.
        plan.variant[slot] = entry.variant >= 0 ? entry.variant : random.below(3);
    }
    return plan;
}

bool StrollLottery::offsetOf(int variant, float& x) {
    if (variant < 0 || variant > 2) {
        return false;
    }
    // x is written only for a valid variant; on false the caller's value is left as it was.
    x = 200.0f + 100.0f * static_cast<float>(variant);
    return true;
}

float StrollLottery::depthOf(EncounterKind kind) {
    switch (kind) {
    case EncounterKind::marron:
        return 150;
    case EncounterKind::juck:
        return 560;
    default:
        return 710;
    }
}

} // namespace game
