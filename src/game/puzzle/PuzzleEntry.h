#pragma once

#include "game/puzzle/PuzzleCell.h"

#include <array>
#include <cstddef>

namespace game {

// One of the 20 arrows around the board, placed on a 7 x 7 grid in which board cell (c, r)
// sits at (c + 1, r + 1): y = 0 is the bottom side, x = 0 the left, x = 6 the right and
// y = 6 the top.
struct PuzzleEntry {
    enum class Side { bottom, left, right, top };

    static constexpr int kCount = 20;

    int x = 0;
    int y = 0;

    Side side() const;
    // The five cells the arrow shoots through, from its own side inward.
    std::array<PuzzleCell, 5> line() const;

    // The arrows in ring order: bottom, left, right, top, each side in increasing x or y.
    static const std::array<PuzzleEntry, kCount>& ring();
    // Ring index of the arrow at (x, y), or -1 when no arrow is there.
    static int find(int x, int y);

    friend constexpr bool operator==(const PuzzleEntry&, const PuzzleEntry&) = default;
};

} // namespace game
