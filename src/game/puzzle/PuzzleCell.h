#pragma once

namespace game {

// One cell of the 5 x 5 jewel board: column 0..4 from the left, row 0..4 from the bottom,
// index = 5 x row + column (bottom row first, left to right).
struct PuzzleCell {
    int column = 0;
    int row = 0;
    int index = 0;

    static constexpr PuzzleCell at(int column, int row) { return {column, row, row * 5 + column}; }
    static constexpr PuzzleCell fromIndex(int index) { return {index % 5, index / 5, index}; }

    friend constexpr bool operator==(const PuzzleCell&, const PuzzleCell&) = default;
};

} // namespace game
