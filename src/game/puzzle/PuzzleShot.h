#pragma once

#include "game/puzzle/PuzzleCell.h"

#include <vector>

namespace game {

// Everything one shot did to the board, in the order the screen shows it: the flip (one cell
// every 0.03 s), the clear, then after 0.2 s the removal (one cell every 0.03 s), then the refill.
struct PuzzleShot {
    // One cell of the refill, in the order the refill cursor reaches the empty cells.
    struct RefillStep {
        int index = 0; // the cell that takes the jewel
        int kind = 0;
        int from = -1; // the cell the jewel fell from, or -1 for a new jewel

        bool isNew() const { return from < 0; }

        friend bool operator==(const RefillStep&, const RefillStep&) = default;
    };

    static constexpr float kFlipSeconds = 0.03f;      // between two flipped cells
    static constexpr float kClearPauseSeconds = 0.2f; // from the clear to the first removal
    static constexpr float kRemoveSeconds = 0.03f;    // between two removed cells
    static constexpr float kFallSeconds = 0.03f;      // a fallen jewel slides into place
    static constexpr float kNewJewelSeconds = 0.05f;  // wait after a new jewel

    bool valid = false; // false: nothing changed and the jewel stays in hand
    int heldKind = 0;
    // The cells that turn into the held kind, from the entry side up to and including the
    // matching jewel.
    std::vector<PuzzleCell> flipList;
    // Cleared cell indices in the order the search reaches them (also the removal order).
    std::vector<int> clearList;
    std::vector<RefillStep> refill;
};

} // namespace game
