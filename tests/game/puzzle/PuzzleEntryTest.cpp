/*
 * Checks the 20 arrows around the 5 x 5 board. An arrow is a position in a 7 x 7 frame whose
 * corners are empty, and its index in ring() is the number find() gives back. line() turns an
 * arrow into the row or column of five cells it points into, nearest cell first.
 */
#include "game/puzzle/PuzzleEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using game::PuzzleCell;
using game::PuzzleEntry;

TEST(PuzzleEntry, RingIsTheArrowListInItsOrder) {
    std::string text = "[";
    for (const PuzzleEntry& entry : PuzzleEntry::ring()) {
        // The text is a lone bracket before the first entry, so a size above 1 means a comma is
        // due.
        text += (text.size() > 1 ? ",[" : "[") + std::to_string(entry.x) + "," +
                std::to_string(entry.y) + "]";
    }
    text += "]";
    EXPECT_EQ(text, "[[1,0],[2,0],[3,0],[4,0],[5,0],[0,1],[0,2],[0,3],[0,4],[0,5],[6,1],[6,2],"
                    "[6,3],[6,4],[6,5],[1,6],[2,6],[3,6],[4,6],[5,6]]");
}

TEST(PuzzleEntry, LineRunsFromTheArrowInward) {
    struct Case {
        int x, y;
        PuzzleEntry::Side side;
        PuzzleCell first, last;
    };
    // Cells count from 0 but the frame's inner positions from 1, so arrow (2, 0) enters at cell
    // (1, 0) and ends at (1, 4).
    const Case cases[] = {
        {2, 0, PuzzleEntry::Side::bottom, PuzzleCell::at(1, 0), PuzzleCell::at(1, 4)},
        {0, 5, PuzzleEntry::Side::left, PuzzleCell::at(0, 4), PuzzleCell::at(4, 4)},
        {6, 1, PuzzleEntry::Side::right, PuzzleCell::at(4, 0), PuzzleCell::at(0, 0)},
        {5, 6, PuzzleEntry::Side::top, PuzzleCell::at(4, 4), PuzzleCell::at(4, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry (" << c.x << ", " << c.y << ")");
        const PuzzleEntry entry{c.x, c.y};
        EXPECT_EQ(entry.side(), c.side);
        const auto line = entry.line();
        EXPECT_EQ(line.front(), c.first);
        EXPECT_EQ(line.back(), c.last);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const int step = std::abs(line[i].column - line[i - 1].column) +
                             std::abs(line[i].row - line[i - 1].row);
            EXPECT_EQ(step, 1) << "cells " << i - 1 << " and " << i << " are not side by side";
        }
    }
}

TEST(PuzzleEntry, FindGivesTheRingIndex) {
    EXPECT_EQ(PuzzleEntry::find(1, 0), 0);
    EXPECT_EQ(PuzzleEntry::find(2, 0), 1);
    // Five arrows a side: bottom 0 to 4, left 5 to 9, right 10 to 14, top 15 to 19.
    EXPECT_EQ(PuzzleEntry::find(6, 5), 14);
    EXPECT_EQ(PuzzleEntry::find(5, 6), 19);
    EXPECT_EQ(PuzzleEntry::find(0, 0), -1); // the corners of the frame hold no arrow
    EXPECT_EQ(PuzzleEntry::find(3, 3), -1);
}
