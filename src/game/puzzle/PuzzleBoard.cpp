#include "game/puzzle/PuzzleBoard.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <ostream>

namespace game {

namespace {

constexpr std::array<int, 4> kCorners = {0, 4, 20, 24};
constexpr int kLastCell = PuzzleBoard::kCellCount - 1;

bool isCorner(int index) {
    return std::find(kCorners.begin(), kCorners.end(), index) != kCorners.end();
}

// A uniform kind among the five other than the given one.
int otherKind(int excluded, engine::Random& random) {
    const int kind = random.range(1, PuzzleBoard::kKindCount);
    return kind >= excluded ? kind + 1 : kind;
}

// The first kind from 1 to 6 counted three or more times, or 0.
int kindWithThreeCorners(const std::array<int, PuzzleBoard::kKindCount + 1>& cornerCounts) {
    for (int kind = 1; kind <= PuzzleBoard::kKindCount; ++kind) {
        if (cornerCounts[static_cast<std::size_t>(kind)] >= 3) {
            return kind;
        }
    }
    return 0;
}

// A draw that a row rule replaced still counts as seen, so a kind can be drawn, replaced and
// never come back; with no jewel of the held kind on the board no arrow takes it. Each kind
// still missing takes the place of the last jewel of the most common kind that is not on a
// corner: that kind keeps at least four jewels, and the corners keep what the corner rule left.
void bringInMissingKinds(PuzzleBoard::Cells& cells) {
    for (int missing = 1; missing <= PuzzleBoard::kKindCount; ++missing) {
        if (std::find(cells.begin(), cells.end(), missing) != cells.end()) {
            continue;
        }
        std::array<int, PuzzleBoard::kKindCount + 1> counts{};
        for (int kind : cells) {
            ++counts[static_cast<std::size_t>(kind)];
        }
        const int common =
            static_cast<int>(std::max_element(counts.begin() + 1, counts.end()) - counts.begin());
        for (int index = kLastCell; index >= 0; --index) {
            if (!isCorner(index) && cells[static_cast<std::size_t>(index)] == common) {
                cells[static_cast<std::size_t>(index)] = missing;
                break;
            }
        }
    }
}

} // namespace

PuzzleBoard PuzzleBoard::fromRows(const Rows& rows) {
    PuzzleBoard board;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            board.setKind(PuzzleCell::at(column, row).index,
                          rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    return board;
}

PuzzleBoard PuzzleBoard::initial(engine::Random& random) {
    Cells draws{};
    for (int& draw : draws) {
        draw = random.below(kKindCount) + 1;
    }
    return PuzzleBoard(initialLayout(draws, random));
}

PuzzleBoard::Cells PuzzleBoard::initialLayout(const Cells& draws, engine::Random& random) {
    Cells cells{};
    std::array<bool, kKindCount + 1> seen{};
    std::array<int, kKindCount + 1> cornerCounts{};
    for (int index = 0; index < kCellCount; ++index) {
        const int row = index / kSize;
        int kind = draws[static_cast<std::size_t>(index)];
        // A draw counts as seen even when a rule below replaces it.
        seen[static_cast<std::size_t>(kind)] = true;
        // Each row brings in the kind of its number if it has not turned up yet, and the top
        // row also kind 6.
        if (!seen[static_cast<std::size_t>(row) + 1]) {
            kind = row + 1;
            seen[static_cast<std::size_t>(kind)] = true;
        }
        if (row == kSize - 1 && !seen[kKindCount]) {
            kind = kKindCount;
            seen[kKindCount] = true;
        }
        if (isCorner(index)) {
            ++cornerCounts[static_cast<std::size_t>(kind)];
        }
        if (index == kLastCell) {
            const int holder = kindWithThreeCorners(cornerCounts);
            if (holder != 0) {
                kind = otherKind(holder, random);
            }
        }
        cells[static_cast<std::size_t>(index)] = kind;
    }
    bringInMissingKinds(cells);
    return cells;
}

PuzzleBoard PuzzleBoard::tutorial() {
    return fromRows({{
        {1, 3, 3, 2, 4},
        {1, 5, 1, 2, 3},
        {4, 4, 1, 2, 5},
        {5, 4, 2, 2, 3},
        {1, 1, 2, 3, 1},
    }});
}

bool PuzzleBoard::isPresent(int kind) const {
    return std::find(board_.begin(), board_.end(), kind) != board_.end();
}

bool PuzzleBoard::checkShot(const PuzzleEntry& entry, int heldKind) const {
    return !flipList(entry, heldKind).empty();
}

std::vector<PuzzleCell> PuzzleBoard::flipList(const PuzzleEntry& entry, int heldKind) const {
    std::vector<PuzzleCell> cells;
    if (heldKind == kEmpty) {
        return cells;
    }
    for (const PuzzleCell& cell : entry.line()) {
        if (kind(cell.index) == heldKind) {
            if (cells.empty()) {
                return cells; // the jewel in front of the arrow is already of this kind
            }
            cells.push_back(cell);
            return cells;
        }
        cells.push_back(cell);
    }
    cells.clear(); // nothing of the held kind on this line
    return cells;
}

void PuzzleBoard::flip(const std::vector<PuzzleCell>& cells, int kind) {
    for (const PuzzleCell& cell : cells) {
        setKind(cell.index, kind);
    }
}

std::vector<int> PuzzleBoard::doReverse(const PuzzleCell& start, int kind) const {
    std::vector<int> clearList;
    visit(start, kind, clearList);
    return clearList;
}

void PuzzleBoard::visit(const PuzzleCell& cell, int kind, std::vector<int>& clearList) const {
    std::array<PuzzleCell, 4> neighbours{};
    std::size_t count = 0;
    if (cell.row < kSize - 1) {
        neighbours[count++] = PuzzleCell::at(cell.column, cell.row + 1);
    }
    if (cell.row > 0) {
        neighbours[count++] = PuzzleCell::at(cell.column, cell.row - 1);
    }
    if (cell.column < kSize - 1) {
        neighbours[count++] = PuzzleCell::at(cell.column + 1, cell.row);
    }
    if (cell.column > 0) {
        neighbours[count++] = PuzzleCell::at(cell.column - 1, cell.row);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PuzzleCell& next = neighbours[i];
        if (std::find(clearList.begin(), clearList.end(), next.index) != clearList.end()) {
            continue;
        }
        if (this->kind(next.index) == kind) {
            clearList.push_back(next.index);
            visit(next, kind, clearList);
        }
    }
}

void PuzzleBoard::removeJewels(const std::vector<int>& clearList) {
    for (int index : clearList) {
        setKind(index, kEmpty);
    }
}

std::vector<PuzzleShot::RefillStep> PuzzleBoard::refill(engine::Random& random, PuzzleRefill rule) {
    std::vector<PuzzleShot::RefillStep> steps;
    for (int index = 0; index < kCellCount; ++index) {
        if (kind(index) != kEmpty) {
            continue;
        }
        const PuzzleCell cell = PuzzleCell::fromIndex(index);
        int from = -1;
        for (int row = cell.row + 1; row < kSize; ++row) {
            if (kind(cell.column, row) != kEmpty) {
                from = PuzzleCell::at(cell.column, row).index;
                break;
            }
        }
        if (from >= 0) {
            setKind(index, kind(from));
            setKind(from, kEmpty);
            steps.push_back({index, kind(index), from});
        } else {
            setKind(index, newJewelKind(random, rule));
            steps.push_back({index, kind(index), -1});
        }
    }
    return steps;
}

int PuzzleBoard::cornerHoldingKind() const {
    std::array<int, kKindCount + 1> cornerCounts{};
    for (int corner : kCorners) {
        ++cornerCounts[static_cast<std::size_t>(kind(corner))];
    }
    return kindWithThreeCorners(cornerCounts);
}

int PuzzleBoard::newJewelKind(engine::Random& random, PuzzleRefill rule) const {
    if (rule == PuzzleRefill::tutorial) {
        return 1;
    }
    // Bring back the lowest kind that has gone from the board.
    for (int kind = 1; kind <= kKindCount; ++kind) {
        if (!isPresent(kind)) {
            return kind;
        }
    }
    // All kinds are there: a kind that already holds three corners gets no new jewel.
    const int holder = cornerHoldingKind();
    if (holder != 0) {
        return otherKind(holder, random);
    }
    return random.below(kKindCount) + 1;
}

PuzzleShot PuzzleBoard::shoot(const PuzzleEntry& entry, int heldKind, engine::Random& random,
                              PuzzleRefill rule) {
    PuzzleShot shot;
    shot.heldKind = heldKind;
    shot.flipList = flipList(entry, heldKind);
    if (shot.flipList.empty()) {
        return shot;
    }
    shot.valid = true;
    flip(shot.flipList, heldKind);
    shot.clearList = doReverse(shot.flipList.front(), heldKind);
    removeJewels(shot.clearList);
    shot.refill = refill(random, rule);
    return shot;
}

std::vector<int> PuzzleBoard::hintEntries(int heldKind) const {
    std::vector<int> entries;
    for (int i = 0; i < PuzzleEntry::kCount; ++i) {
        if (checkShot(PuzzleEntry::ring()[static_cast<std::size_t>(i)], heldKind)) {
            entries.push_back(i);
        }
    }
    return entries;
}

std::ostream& operator<<(std::ostream& out, PuzzleRefill value) {
    switch (value) {
    case PuzzleRefill::normal:
        return out << "normal";
    case PuzzleRefill::tutorial:
        return out << "tutorial";
    }
    return out << "PuzzleRefill(" << static_cast<int>(value) << ")";
}

} // namespace game
