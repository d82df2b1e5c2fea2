/*
 * Exercises the 5 by 5 puzzle board: dealing it, shooting a jewel in from an arrow on the rim,
 * clearing the connected group and refilling the holes. A shot runs in a fixed order: flipList
 * picks the cells to change, flip recolours them, doReverse collects the group from the first
 * flipped cell, removeJewels empties it and refill drops and adds jewels. Cells are numbered row
 * by row from the bottom left, index = 5 * row + column, so (1, 2) is 11. Small hand-made boards
 * pin down single rules, while loops over seeds check what must hold for random boards.
 */
#include "game/puzzle/PuzzleBoard.h"

#include "engine/core/Random.h"
#include "game/puzzle/PuzzleQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using game::PuzzleBoard;
using game::PuzzleCell;
using game::PuzzleEntry;
using game::PuzzleRefill;
using game::PuzzleShot;

namespace {

// Arrows sit one step outside the cells, so their coordinates are shifted by one: (1, 0) is below
// column 0, (0, 1) is left of row 0, (6, 3) is right of row 2 and (3, 6) is above column 2. The
// pair passed in must be such an arrow.
const PuzzleEntry& entryAt(int x, int y) {
    const int index = PuzzleEntry::find(x, y);
    EXPECT_GE(index, 0);
    return PuzzleEntry::ring()[static_cast<std::size_t>(index)];
}

// Counts kinds, not cells: a board with holes still scores 0 as long as one jewel of each kind
// remains.
int missingKinds(const PuzzleBoard& board) {
    int missing = 0;
    for (int kind = 1; kind <= PuzzleBoard::kKindCount; ++kind) {
        missing += board.isPresent(kind) ? 0 : 1;
    }
    return missing;
}

// A step that drops an existing jewel names the cell it came from; a new jewel has -1 there and is
// the sort counted here.
int newJewelCount(const std::vector<PuzzleShot::RefillStep>& steps) {
    return static_cast<int>(
        std::count_if(steps.begin(), steps.end(), [](const auto& step) { return step.isNew(); }));
}

// Rows bottom first.
const PuzzleBoard::Rows kLineBoard = {{
    {1, 2, 3, 4, 5},
    {2, 2, 3, 4, 6},
    {3, 1, 1, 1, 1},
    {4, 4, 4, 4, 4},
    {5, 6, 5, 6, 5},
}};

} // namespace

// A shot needs a first cell of another kind and a match further along the line. The flip list then
// runs from the first cell up to and including the nearest match. For (3, 6) with kind 3, column 2
// reads 5, 4, 1, 3, 3 from the top, so the list ends at row 1 and leaves the 3 in row 0 alone.
TEST(PuzzleBoardShot, ValidationAndFlipList) {
    struct Case {
        const char* what;
        int x, y, held;
        std::vector<PuzzleCell> flipList; // empty: the shot is refused
    };
    const Case cases[] = {
        {"first cell already holds the held kind", 1, 0, 1, {}},
        {"line holds no jewel of the held kind", 0, 1, 6, {}},
        {"no jewel in hand", 1, 0, 0, {}},
        {"second cell matches", 1, 0, 2, {PuzzleCell::at(0, 0), PuzzleCell::at(0, 1)}},
        {"right arrow scans from column 4",
         6,
         3,
         3,
         {PuzzleCell::at(4, 2), PuzzleCell::at(3, 2), PuzzleCell::at(2, 2), PuzzleCell::at(1, 2),
          PuzzleCell::at(0, 2)}},
        {"top arrow stops at the nearest match",
         3,
         6,
         3,
         {PuzzleCell::at(2, 4), PuzzleCell::at(2, 3), PuzzleCell::at(2, 2), PuzzleCell::at(2, 1)}},
    };
    const PuzzleBoard board = PuzzleBoard::fromRows(kLineBoard);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.flipList(entryAt(c.x, c.y), c.held), c.flipList);
        // checkShot and flipList must agree, since an empty list is the sign of a refused shot.
        EXPECT_EQ(board.checkShot(entryAt(c.x, c.y), c.held), !c.flipList.empty());
    }
}

TEST(PuzzleBoardShot, RefusedShotChangesNothing) {
    engine::Random random(1);
    // One shot for each way to be refused: the first cell already holds the kind, or the line has
    // none of it.
    for (const auto& [x, y, held] : {std::array{1, 0, 1}, std::array{0, 1, 6}}) {
        PuzzleBoard board = PuzzleBoard::fromRows(kLineBoard);
        const PuzzleShot shot = board.shoot(entryAt(x, y), held, random, PuzzleRefill::normal);
        EXPECT_FALSE(shot.valid);
        EXPECT_TRUE(shot.flipList.empty());
        EXPECT_TRUE(shot.clearList.empty());
        EXPECT_TRUE(shot.refill.empty());
        EXPECT_EQ(board.cells(), PuzzleBoard::fromRows(kLineBoard).cells());
    }
}

TEST(PuzzleBoardShot, SecondCellMatchFlipsOneAndClearsAtLeastTwo) {
    int shots = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random random(seed);
        const PuzzleBoard start = PuzzleBoard::initial(random);
        for (const PuzzleEntry& entry : PuzzleEntry::ring()) {
            const auto line = entry.line();
            // Holding the kind of the second cell guarantees a match there, so the shot is valid
            // unless the first cell has that kind too, which is skipped below.
            const int held = start.kind(line[1].index);
            if (start.kind(line[0].index) == held) {
                continue;
            }
            PuzzleBoard board = start;
            const PuzzleShot shot = board.shoot(entry, held, random, PuzzleRefill::normal);
            ++shots;
            ASSERT_TRUE(shot.valid);
            ASSERT_EQ(shot.flipList.size(), 2u);
            EXPECT_EQ(shot.flipList[0], line[0]);
            EXPECT_EQ(shot.flipList[1], line[1]);
            // After the flip the two neighbouring cells share a kind, so the group holds at least
            // both of them, and more when other jewels of that kind touch them.
            EXPECT_GE(shot.clearList.size(), 2u);
            for (const PuzzleCell& cell : shot.flipList) {
                EXPECT_NE(std::find(shot.clearList.begin(), shot.clearList.end(), cell.index),
                          shot.clearList.end());
            }
        }
    }
    // Keeps the test from passing emptily if nearly all arrows were skipped.
    EXPECT_GT(shots, 100);
}

TEST(PuzzleBoardClear, FollowsSideNeighboursNotCorners) {
    // Kind 1 runs up column 1 from the bottom; (0, 3) and (2, 3) touch it only at a corner.
    PuzzleBoard board = PuzzleBoard::fromRows({{
        {2, 1, 3, 4, 5},
        {5, 1, 6, 3, 4},
        {4, 1, 3, 2, 5},
        {1, 5, 1, 6, 2},
        {2, 3, 4, 5, 6},
    }});
    engine::Random random(1);
    const PuzzleShot shot = board.shoot(entryAt(0, 1), 1, random, PuzzleRefill::normal);
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.flipList, (std::vector{PuzzleCell::at(0, 0), PuzzleCell::at(1, 0)}));
    // From the flipped cell: right to (1, 0), up the column, and back to the start last.
    EXPECT_EQ(shot.clearList, (std::vector{1, 6, 11, 0}));
}

// The start is not recorded when the search begins, only when a neighbour leads back to it. From
// 12 the search goes up to 17, which looks below and records 12, and then 12 goes on to 7, 13 and
// 11. A start with no equal neighbour is therefore never recorded, and the list is empty.
TEST(PuzzleBoardClear, SearchIsDepthFirstAboveBelowRightLeft) {
    // A plus of kind 1 around the centre.
    const PuzzleBoard board = PuzzleBoard::fromRows({{
        {2, 3, 4, 5, 6},
        {3, 4, 1, 6, 2},
        {4, 1, 1, 1, 3},
        {5, 6, 1, 2, 4},
        {6, 2, 3, 4, 5},
    }});
    struct Case {
        PuzzleCell start;
        std::vector<int> clearList;
    };
    const Case cases[] = {
        {PuzzleCell::at(2, 2), {17, 12, 7, 13, 11}},
        {PuzzleCell::at(1, 2), {12, 17, 7, 13, 11}},
        {PuzzleCell::at(2, 0), {}}, // a kind 4 among no other 4 touching it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start.index);
        // doReverse only lists the group and leaves the board as it is, so the cases can share one
        // const board.
        EXPECT_EQ(board.doReverse(c.start, board.kind(c.start.index)), c.clearList);
    }
}

// The column is filled from the bottom up, and a cell emptied by a fall becomes a hole for the
// cells above it. Three holes thus take five steps: the 3 falls from 5 to 0, the 4 falls from 15
// to 5, and cells 10, 15 and 20 get new jewels.
TEST(PuzzleBoardRefill, JewelsFallFromTheNearestCellAboveThenNewOnesFill) {
    // Column 0 holds, bottom to top: empty, 3, empty, 4, empty.
    PuzzleBoard board = PuzzleBoard::fromRows({{
        {0, 1, 2, 3, 4},
        {3, 5, 6, 1, 2},
        {0, 3, 4, 5, 6},
        {4, 2, 3, 4, 5},
        {0, 6, 1, 2, 3},
    }});
    engine::Random random(5);
    const auto steps = board.refill(random, PuzzleRefill::normal);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], (PuzzleShot::RefillStep{0, 3, 5}));
    EXPECT_EQ(steps[1], (PuzzleShot::RefillStep{5, 4, 15}));
    for (std::size_t i = 2; i < steps.size(); ++i) {
        EXPECT_TRUE(steps[i].isNew());
        EXPECT_EQ(steps[i].index, static_cast<int>(5 * i));
        EXPECT_EQ(board.kind(steps[i].index), steps[i].kind);
    }
    for (int index = 0; index < PuzzleBoard::kCellCount; ++index) {
        EXPECT_NE(board.kind(index), PuzzleBoard::kEmpty) << "cell " << index;
    }
}

// All holes are in the top row, so nothing falls and each step is a new jewel. With 1, 2 and 3
// gone and two holes, 1 and 2 return and 3 stays missing, which leaves one.
TEST(PuzzleBoardRefill, NewJewelsBringBackAbsentKindsLowestFirst) {
    struct Case {
        const char* what;
        PuzzleBoard::Rows rows;
        std::vector<int> newKinds;
        int missingAfter;
    };
    const Case cases[] = {
        {"kinds 2 and 5 gone, three new jewels",
         {{{1, 3, 4, 6, 1}, {3, 4, 6, 1, 3}, {4, 6, 1, 3, 4}, {6, 1, 3, 4, 6}, {1, 0, 0, 0, 3}}},
         {2, 5},
         0},
        {"kinds 1, 2 and 3 gone, two new jewels",
         {{{4, 5, 6, 4, 5}, {6, 4, 5, 6, 4}, {5, 6, 4, 5, 6}, {4, 5, 6, 4, 5}, {6, 4, 5, 0, 0}}},
         {1, 2},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleBoard board = PuzzleBoard::fromRows(c.rows);
        engine::Random random(2);
        const auto steps = board.refill(random, PuzzleRefill::normal);
        ASSERT_GE(steps.size(), c.newKinds.size());
        // Only the leading jewels are fixed. In the first case the third jewel is free to be any
        // kind the draw allows, so it is not compared.
        for (std::size_t i = 0; i < c.newKinds.size(); ++i) {
            EXPECT_TRUE(steps[i].isNew());
            EXPECT_EQ(steps[i].kind, c.newKinds[i]) << "new jewel " << i;
        }
        EXPECT_EQ(missingKinds(board), c.missingAfter);
    }
}

// The three holes are not corners themselves, so the ban applies to new jewels anywhere on the
// board, not just to one that would land in the fourth corner.
TEST(PuzzleBoardRefill, NoNewJewelForAKindHoldingThreeCorners) {
    // Kind 3 holds three corners; every kind is on the board; three cells to fill.
    const PuzzleBoard start = PuzzleBoard::fromRows({{
        {3, 1, 2, 4, 3},
        {5, 6, 1, 2, 4},
        {1, 2, 4, 5, 6},
        {2, 4, 5, 6, 1},
        {3, 0, 0, 0, 5},
    }});
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        PuzzleBoard board = start;
        engine::Random random(seed);
        for (const auto& step : board.refill(random, PuzzleRefill::normal)) {
            ASSERT_TRUE(step.isNew());
            EXPECT_NE(step.kind, 3) << "seed " << seed;
            seen.insert(step.kind);
        }
    }
    // The loop has shown that 3 stays away; this shows that the other five kinds all still turn up
    // and none of them is shut out as well.
    EXPECT_EQ(seen, (std::set{1, 2, 4, 5, 6}));
}

TEST(PuzzleBoardRefill, EveryKindPresentAfterRefillUnlessTooFewNewJewels) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        PuzzleBoard board = PuzzleBoard::initial(random);
        for (int turn = 0; turn < 30; ++turn) {
            const int held = random.below(6) + 1;
            // A kind that no arrow takes costs this turn only; the next turn draws another one. A
            // listed arrow is sure to give a non-empty flip list, which front() below relies on.
            const auto entries = board.hintEntries(held);
            if (entries.empty()) {
                continue;
            }
            const PuzzleEntry& entry = PuzzleEntry::ring()[static_cast<std::size_t>(
                entries[static_cast<std::size_t>(random.below(static_cast<int>(entries.size())))])];
            // The same shot step by step, to see the board between removal and refill.
            const auto flipList = board.flipList(entry, held);
            // The flip must come before the search, because doReverse follows cells that hold the
            // held kind, and the first cell holds it only once flipped.
            board.flip(flipList, held);
            board.removeJewels(board.doReverse(flipList.front(), held));
            const int missing = missingKinds(board);
            const auto steps = board.refill(random, PuzzleRefill::normal);
            const int placed = newJewelCount(steps);
            // Each new jewel brings back one missing kind until none is left: three missing with
            // two jewels placed leaves one, and one missing with four placed leaves 0.
            ASSERT_EQ(missingKinds(board), std::max(0, missing - placed))
                << "seed " << seed << " turn " << turn;
        }
    }
}

// The holes are at the tops of columns 3 and 4, so nothing falls and all three steps are new. All
// six kinds are already present, so the 1s come from the tutorial rule and not from a missing
// kind.
TEST(PuzzleBoardRefill, TutorialRefillGivesKindOne) {
    PuzzleBoard board = PuzzleBoard::fromRows({{
        {1, 2, 3, 4, 5},
        {6, 1, 2, 3, 4},
        {5, 6, 1, 2, 3},
        {4, 5, 6, 0, 2},
        {3, 4, 5, 0, 0},
    }});
    engine::Random random(4);
    const auto steps = board.refill(random, PuzzleRefill::tutorial);
    ASSERT_EQ(steps.size(), 3u);
    for (const auto& step : steps) {
        EXPECT_TRUE(step.isNew());
        EXPECT_EQ(step.kind, 1);
    }
}

// The board is filled with one kind apart from a single 2. In the centre, all four lines through
// it reach it past other jewels. In corner 0, the two near arrows meet the 2 in their first cell
// and are refused, so only the two from the far sides remain.
TEST(PuzzleBoardHint, EntriesThatWouldTakeTheJewel) {
    struct Case {
        const char* what;
        int cell;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"lone jewel in the centre: one arrow per side", 12, {2, 7, 12, 17}},
        {"lone jewel in a corner: only the far arrows", 0, {10, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleBoard::Cells cells{};
        cells.fill(1);
        cells[static_cast<std::size_t>(c.cell)] = 2;
        EXPECT_EQ(PuzzleBoard(cells).hintEntries(2), c.entries);
    }
    // With one kind everywhere each arrow finds it in the first cell, so a kind being present does
    // not by itself mean it can be shot.
    PuzzleBoard::Cells same{};
    same.fill(4);
    EXPECT_TRUE(PuzzleBoard(same).hintEntries(4).empty());
}

// The draws are given in index order, and the rules then overwrite some. The first cell of row r
// takes kind r + 1 if that has not been seen yet, except that in the top row a missing 6 goes
// before a missing 5. Kinds still absent at the end are put into the top row from column 3
// leftwards, lowest first.
TEST(PuzzleBoardInitial, RowAndCornerRulesOnChosenDraws) {
    struct Case {
        const char* what;
        PuzzleBoard::Cells draws;
        PuzzleBoard::Rows expected;
    };
    PuzzleBoard::Cells allThree{};
    allThree.fill(3);
    PuzzleBoard::Cells allSix{};
    allSix.fill(6);
    PuzzleBoard::Cells replacedDraw{};
    replacedDraw.fill(5);
    // This 3 is overwritten by the forced 1 but counts as seen, so row 2 keeps its 5 and the board
    // has no 3 until the last step puts one at (3, 4).
    replacedDraw[0] = 3;
    std::fill(replacedDraw.begin() + 1, replacedDraw.begin() + 5, 4);
    PuzzleBoard::Cells twoReplaced{};
    twoReplaced.fill(5);
    twoReplaced[0] = 3;
    // Index 5 is the first cell of row 1, where kind 2 is forced over the 4. Kinds 3 and 4 are
    // both lost this way, and come back at (3, 4) and (2, 4).
    twoReplaced[5] = 4;
    PuzzleBoard::Cells everyKindEarly{};
    everyKindEarly.fill(2);
    const int firstSix[] = {1, 2, 3, 4, 5, 6};
    // Kind 6 lands on the first cell of row 1 and stays, because kind 2 was already drawn in row
    // 0.
    std::copy(std::begin(firstSix), std::end(firstSix), everyKindEarly.begin());
    const Case cases[] = {
        {"each row brings in its kind; the top row's 5 gives way to 6 and comes in last",
         allThree,
         {{{1, 3, 3, 3, 3}, {2, 3, 3, 3, 3}, {3, 3, 3, 3, 3}, {4, 3, 3, 3, 3}, {6, 3, 3, 5, 3}}}},
        {"a draw replaced by a rule still counts as seen; the kind it left out comes in last",
         replacedDraw,
         {{{1, 4, 4, 4, 4}, {2, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {6, 5, 5, 3, 5}}}},
        {"two kinds left out come in, off the corners, in the place of the most common kind",
         twoReplaced,
         {{{1, 5, 5, 5, 5}, {2, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {6, 5, 4, 3, 5}}}},
        {"kind 6 everywhere but the forced first cells",
         allSix,
         {{{1, 6, 6, 6, 6}, {2, 6, 6, 6, 6}, {3, 6, 6, 6, 6}, {4, 6, 6, 6, 6}, {5, 6, 6, 6, 6}}}},
        {"all kinds drawn early: the draws stand",
         everyKindEarly,
         {{{1, 2, 3, 4, 5}, {6, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In none of these layouts does the last corner make three of a kind, so the expected rows
        // contain no redrawn corner.
        engine::Random random(1);
        EXPECT_EQ(PuzzleBoard::initialLayout(c.draws, random),
                  PuzzleBoard::fromRows(c.expected).cells());
    }
}

TEST(PuzzleBoardInitial, LastCornerIsRedrawnAwayFromAKindHoldingThreeCorners) {
    // Kind 2 everywhere, with 3..6 drawn in row 3 so that no rule touches the top row: kind 2
    // ends on the corners (4, 0) and (0, 4) and is drawn for (4, 4), making three.
    PuzzleBoard::Cells threeOfTwo{};
    threeOfTwo.fill(2);
    // Indexes 16 to 19 hold 3, 4, 5 and 6. Without the 5 and 6 the first cell of the top row would
    // be forced to 6, and kind 2 would hold too few corners to cause a redraw.
    threeOfTwo[16] = 3;
    threeOfTwo[17] = 4;
    threeOfTwo[18] = 5;
    threeOfTwo[19] = 6;
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        const auto cells = PuzzleBoard::initialLayout(threeOfTwo, random);
        ASSERT_EQ(cells[0], 1);
        ASSERT_EQ(cells[4], 2);
        ASSERT_EQ(cells[20], 2);
        EXPECT_NE(cells[24], 2);
        seen.insert(cells[24]);
    }
    // Kind 1 is allowed although it holds corner (0, 0), since a second corner of a kind is fine;
    // only the kind already on two corners is ruled out.
    EXPECT_EQ(seen, (std::set{1, 3, 4, 5, 6}));
}

TEST(PuzzleBoardInitial, ObeysItsRulesOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random random(seed);
        const PuzzleBoard board = PuzzleBoard::initial(random);
        for (int kind : board.cells()) {
            ASSERT_GE(kind, 1);
            ASSERT_LE(kind, 6);
        }
        // Row 0 always brings in kind 1 at its first cell.
        EXPECT_EQ(board.kind(0, 0), 1);
        // The last corner never makes a third (or fourth) corner of one kind.
        const int holder = board.kind(4, 4);
        // Each comparison adds 1 when that corner matches the last one. One match is a pair and
        // allowed; two would make three corners of a kind.
        const int others = (board.kind(0, 0) == holder) + (board.kind(4, 0) == holder) +
                           (board.kind(0, 4) == holder);
        EXPECT_LT(others, 2) << "the last corner makes three of kind " << holder;
    }
}

// The two checks differ: a kind can be on the board while every line that holds it also starts
// with it. Both must hold for a dealt board so that any first jewel in hand has an arrow to go in
// by.
TEST(PuzzleBoardInitial, EveryDealtBoardHoldsEveryKindAndTakesAnyJewelInHand) {
    for (std::uint64_t seed = 1; seed <= 20000; ++seed) {
        engine::Random random(seed);
        const PuzzleBoard board = PuzzleBoard::initial(random);
        ASSERT_EQ(missingKinds(board), 0) << "seed " << seed;
        for (int held = 1; held <= PuzzleBoard::kKindCount; ++held) {
            ASSERT_FALSE(board.hintEntries(held).empty())
                << "seed " << seed << ": no arrow takes kind " << held;
        }
    }
}

TEST(PuzzleBoardTutorial, FixedBoard) {
    const PuzzleBoard board = PuzzleBoard::tutorial();
    const int rows[5][5] = {
        {1, 3, 3, 2, 4}, {1, 5, 1, 2, 3}, {4, 4, 1, 2, 5}, {5, 4, 2, 2, 3}, {1, 1, 2, 3, 1},
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The table is written row by row from the bottom, while kind takes the column first,
            // so the indexes swap places here.
            EXPECT_EQ(board.kind(column, row), rows[row][column]) << column << ", " << row;
        }
    }
}

// Board, queue and random carry over from one shot to the next, so the second shot depends on the
// first refill as well as on the fixed board.
TEST(PuzzleBoardTutorial, ScriptedShotsDoWhatThePagesShow) {
    PuzzleBoard board = PuzzleBoard::tutorial();
    game::PuzzleQueue queue;
    engine::Random random(1);

    // First shot: a kind 5 from the bottom arrow into column 1, which the page marks together
    // with the jewel at (1, 1) that it reaches.
    queue.advanceTutorial(0);
    ASSERT_EQ(queue.heldKind(), 5);
    PuzzleShot shot = board.shoot(entryAt(2, 0), queue.heldKind(), random, PuzzleRefill::tutorial);
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.flipList, (std::vector{PuzzleCell::at(1, 0), PuzzleCell::at(1, 1)}));
    EXPECT_EQ(shot.clearList, (std::vector{6, 1}));
    // Column 1 held 3, 5, 4, 4, 1 from the bottom. With the lower two cleared, the rest falls by
    // two rows and the last two steps add new 1s.
    const std::vector<PuzzleShot::RefillStep> firstRefill = {
        {1, 4, 11}, {6, 4, 16}, {11, 1, 21}, {16, 1, -1}, {21, 1, -1}};
    EXPECT_EQ(shot.refill, firstRefill);
    // The held jewel is released after its shot and before the script moves on to the next one.
    queue.releaseHeld();

    // Second shot: a kind 2 from the right arrow into row 4, reaching the jewel at (2, 4), and
    // clearing the whole column of 2s that touches it.
    queue.advanceTutorial(9);
    ASSERT_EQ(queue.heldKind(), 2);
    shot = board.shoot(entryAt(6, 5), queue.heldKind(), random, PuzzleRefill::tutorial);
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.flipList,
              (std::vector{PuzzleCell::at(4, 4), PuzzleCell::at(3, 4), PuzzleCell::at(2, 4)}));
    // The search starts at 24, which comes last because 23 leads back to it only after following
    // column 3 down and then turning left to 17 and 22.
    EXPECT_EQ(shot.clearList, (std::vector{23, 18, 13, 8, 3, 17, 22, 24}));
    // Every cleared cell is at the top of its column, so nothing falls: five new jewels in column
    // 3, two in column 2 and one in column 4.
    EXPECT_EQ(newJewelCount(shot.refill), 8);
    EXPECT_EQ(board.cells(), PuzzleBoard::fromRows({{
                                                       {1, 4, 3, 1, 4},
                                                       {1, 4, 1, 1, 3},
                                                       {4, 1, 1, 1, 5},
                                                       {5, 1, 1, 1, 3},
                                                       {1, 1, 1, 1, 1},
                                                   }})
                                 .cells());
    queue.releaseHeld();
    queue.advanceTutorial(12);
    EXPECT_EQ(queue.heldKind(), 1);
}
