#pragma once

#include "game/puzzle/PuzzleCell.h"
#include "game/puzzle/PuzzleEntry.h"
#include "game/puzzle/PuzzleShot.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <vector>

namespace engine {
class Random;
}

namespace game {

// How the refill chooses the kind of a new jewel: by the board's absent-kind and corner rules,
// or always kind 1 while the tutorial runs.
enum class PuzzleRefill { normal, tutorial };

// The 5 x 5 jewel board of the puzzle and its rules: the starting layouts, the shot through
// an arrow, the clear, the removal and the refill, and the hint search. It knows nothing of
// sprites or time; the screen animates the steps it returns.
class PuzzleBoard {
public:
    static constexpr int kSize = 5;
    static constexpr int kCellCount = kSize * kSize;
    static constexpr int kKindCount = 6; // jewel kinds are 1..6
    static constexpr int kEmpty = 0;     // only while a shot resolves

    using Cells = std::array<int, kCellCount>;
    // Five rows of five kinds, bottom row first, each left to right.
    using Rows = std::array<std::array<int, kSize>, kSize>;

    // An empty board.
    PuzzleBoard() = default;
    explicit PuzzleBoard(const Cells& cells) : board_(cells) {}
    static PuzzleBoard fromRows(const Rows& rows);

    // The starting board of a normal game: random kinds with the row and corner rules, every
    // kind on the board, so that any jewel in hand has an arrow that takes it.
    static PuzzleBoard initial(engine::Random& random);
    // The row and corner rules applied to 25 drawn kinds (one per cell, in index order), then
    // every kind the rules left out brought in; the random source is used only if the last
    // corner has to be redrawn.
    static Cells initialLayout(const Cells& draws, engine::Random& random);
    // The fixed board of the first game.
    static PuzzleBoard tutorial();

    const Cells& cells() const { return board_; }
    int kind(int index) const { return board_[static_cast<std::size_t>(index)]; }
    int kind(int column, int row) const { return kind(PuzzleCell::at(column, row).index); }
    void setKind(int index, int kind) { board_[static_cast<std::size_t>(index)] = kind; }
    bool isPresent(int kind) const;

    // Whether a shot of heldKind through the entry would be accepted (the hint's question).
    bool checkShot(const PuzzleEntry& entry, int heldKind) const;
    // The cells the shot flips, from the entry side up to and including the nearest jewel of
    // heldKind; empty when the first cell already holds heldKind or the line holds none.
    std::vector<PuzzleCell> flipList(const PuzzleEntry& entry, int heldKind) const;
    // Turns the listed cells into the kind.
    void flip(const std::vector<PuzzleCell>& cells, int kind);
    // The depth-first search from the start cell through side neighbours (above, below,
    // right, left) of the given kind; the start cell is included once a neighbour reaches it.
    std::vector<int> doReverse(const PuzzleCell& start, int kind) const;
    // Empties the listed cells.
    void removeJewels(const std::vector<int>& clearList);
    // Lets the jewels fall into the empty cells and fills the rest with new jewels, walking
    // the cells in index order.
    std::vector<PuzzleShot::RefillStep> refill(engine::Random& random, PuzzleRefill rule);
    // The kind of a new jewel for the board as it stands.
    int newJewelKind(engine::Random& random, PuzzleRefill rule) const;

    // A whole shot: validation, flip, clear, removal and refill. An invalid shot changes
    // nothing.
    PuzzleShot shoot(const PuzzleEntry& entry, int heldKind, engine::Random& random,
                     PuzzleRefill rule);

    // Ring indices of the entries whose shot of heldKind would be accepted.
    std::vector<int> hintEntries(int heldKind) const;

private:
    void visit(const PuzzleCell& cell, int kind, std::vector<int>& clearList) const;
    // The kind holding three or more corners (first from 1 to 6), or 0.
    int cornerHoldingKind() const;

    Cells board_{};
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, PuzzleRefill value);

} // namespace game
