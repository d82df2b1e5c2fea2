#pragma once

#include "game/data/GameNumbers.h"

namespace game {

// What the stroll can meet, numbered as its pools and plans index them.
enum class EncounterKind : int {
    nekomajiro = 0, // hops towards the runner
    marron = 1,     // drops from above in front of the runner
    flog = 2,       // leaps at the runner
    owl = 3,        // never planned; its pool is built all the same
    juck = 4,       // leaps at the runner, then away to the left
    mole = 5,       // dangerous while it peeps out of the ground
    donguri = 6,    // an acorn: points that become coins
    cake = 7,       // a piece of cheese: a food
};

inline constexpr int kindIndex(EncounterKind kind) {
    return static_cast<int>(kind);
}

inline constexpr EncounterKind kindAt(int index) {
    return static_cast<EncounterKind>(index);
}

inline constexpr bool isPickup(EncounterKind kind) {
    return kind == EncounterKind::donguri || kind == EncounterKind::cake;
}

static_assert(kindIndex(EncounterKind::cake) + 1 == numbers::kStrollKinds);

// The animation a kind's figure runs.
inline constexpr const char* animationOf(EncounterKind kind) {
    constexpr const char* names[numbers::kStrollKinds] = {
        "chara-nekomajiro", "chara-marron", "chara-flog",    "chara-owl",
        "chara-juck",       "chara-mole",   "chara-donguri", "chara-cake"};
    return names[kindIndex(kind)];
}

} // namespace game
