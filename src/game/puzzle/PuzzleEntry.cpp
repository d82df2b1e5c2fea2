/*
 * Describes the arrows around the jewel board by their grid position alone: side() works out the
 * edge from x and y, and line() turns that into the cells a shot passes. The fixed table gives
 * each arrow its ring index, which ring() and find() share, so its order must not change on its
 * own.
 */
#include "game/puzzle/PuzzleEntry.h"

namespace game {

namespace {

// "[[1,0],[2,0],[3,0],[4,0],[5,0],[0,1],[0,2],[0,3],[0,4],[0,5],[6,1],[6,2],[6,3],[6,4],[6,5],
//   [1,6],[2,6],[3,6],[4,6],[5,6]]"
constexpr std::array<PuzzleEntry, PuzzleEntry::kCount> kRing = {{
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
    {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6},
}};

} // namespace

// Tests y = 0 first and takes whatever is left as the top, so it is meant for ring positions; the
// corners are not in the ring.
PuzzleEntry::Side PuzzleEntry::side() const {
    if (y == 0) {
        return Side::bottom;
    }
    if (x == 0) {
        return Side::left;
    }
    if (x == 6) {
        return Side::right;
    }
    return Side::top;
}

// The first cell is the one next to the arrow. The left arrow (0, 3) gives row 2 from column 0 to
// 4, indices 10 to 14; the top arrow (2, 6) gives column 1 downwards, indices 21, 16, 11, 6, 1.
std::array<PuzzleCell, 5> PuzzleEntry::line() const {
    std::array<PuzzleCell, 5> cells{};
    for (int step = 0; step < 5; ++step) {
        switch (side()) {
        case Side::bottom:
            cells[static_cast<std::size_t>(step)] = PuzzleCell::at(x - 1, step);
            break;
        case Side::left:
            cells[static_cast<std::size_t>(step)] = PuzzleCell::at(step, y - 1);
            break;
        case Side::right:
            cells[static_cast<std::size_t>(step)] = PuzzleCell::at(4 - step, y - 1);
            break;
        case Side::top:
            cells[static_cast<std::size_t>(step)] = PuzzleCell::at(x - 1, 4 - step);
            break;
        }
    }
    return cells;
}

const std::array<PuzzleEntry, PuzzleEntry::kCount>& PuzzleEntry::ring() {
    return kRing;
}

int PuzzleEntry::find(int x, int y) {
    for (int i = 0; i < kCount; ++i) {
        if (kRing[static_cast<std::size_t>(i)] == PuzzleEntry{x, y}) {
            return i;
        }
    }
    return -1;
}

} // namespace game
