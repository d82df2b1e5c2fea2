#include "game/album/AlbumPages.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using game::AlbumPages;

namespace {

struct PageCase {
    int perPage;
    std::size_t rows;
    long long page;
    int pageCount;
    std::size_t first; // == end for an empty page
    std::size_t end;
    bool previous;
    bool next;
    int previousTo;
    int nextTo;
};

class AlbumPageRows : public ::testing::TestWithParam<PageCase> {};

TEST_P(AlbumPageRows, ShowTheRowsOfThePageAndLeadBackIntoTheAlbum) {
    const PageCase& c = GetParam();
    const AlbumPages pages{c.perPage, c.rows};
    EXPECT_EQ(pages.pageCount(), c.pageCount);
    EXPECT_EQ(pages.firstRow(c.page), c.first);
    EXPECT_EQ(pages.endRow(c.page), c.end);
    const int page = static_cast<int>(c.page);
    EXPECT_EQ(AlbumPages::hasPrevious(page), c.previous);
    EXPECT_EQ(pages.hasNext(page), c.next);
    if (c.previous) {
        EXPECT_EQ(pages.previous(page), c.previousTo);
    }
    if (c.next) {
        EXPECT_EQ(pages.next(page), c.nextTo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AlbumPageRows,
    ::testing::Values(
        // 13 cats: three pages, the last with one cell.
        PageCase{6, 13, 0, 3, 0, 6, false, true, 0, 1},
        PageCase{6, 13, 1, 3, 6, 12, true, true, 0, 2},
        PageCase{6, 13, 2, 3, 12, 13, true, false, 1, 0},
        // 10 foods: three pages, the last with two cells.
        PageCase{4, 10, 2, 3, 8, 10, true, false, 1, 0},
        // A page beyond the album is empty; its previous button leads to the last page.
        PageCase{6, 13, 3, 3, 13, 13, true, false, 2, 0},
        PageCase{6, 13, INT_MAX, 3, 13, 13, true, false, 2, 0},
        // A negative page is empty too; its next button leads to the first page.
        PageCase{6, 13, -1, 3, 13, 13, false, true, 0, 0},
        PageCase{6, 13, INT_MIN, 3, 13, 13, false, true, 0, 0},
        // Exactly full pages, and an empty table.
        PageCase{4, 8, 1, 2, 4, 8, true, false, 0, 0},
        PageCase{6, 0, 0, 0, 0, 0, false, false, 0, 0}),
    [](const auto& testCase) {
        return std::to_string(testCase.param.rows) + "RowsBy" +
               std::to_string(testCase.param.perPage) + "Page" +
               testing_support::caseNumber(testCase.param.page);
    });

TEST(AlbumCells, SitOnTheQuarterLinesRowByRow) {
    const std::array<float, 3> offsets{-10, 255, 520};
    const std::array<game::AlbumCell, 6> expected{
        {{160, -10}, {480, -10}, {160, 255}, {480, 255}, {160, 520}, {480, 520}}};
    for (int k = 0; k < 6; ++k) {
        const game::AlbumCell cell = game::albumCell(k, 0, 640, offsets);
        EXPECT_FLOAT_EQ(cell.x, expected[static_cast<std::size_t>(k)].x) << k;
        EXPECT_FLOAT_EQ(cell.d, expected[static_cast<std::size_t>(k)].d) << k;
    }
    // The visible origin moves the lines with it.
    EXPECT_FLOAT_EQ(game::albumCell(1, 20, 600, offsets).x, 470);
}

struct FigureCase {
    int met;
    std::size_t rows;
    int percent;
};

class CompletionFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(CompletionFigure, IsRoundedUp) {
    EXPECT_EQ(game::completionPercent(GetParam().met, GetParam().rows), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Figures, CompletionFigure,
                         ::testing::Values(FigureCase{1, 30, 4}, FigureCase{0, 30, 0},
                                           FigureCase{30, 30, 100}, FigureCase{1, 13, 8},
                                           FigureCase{4, 40, 10}, FigureCase{0, 0, 0}),
                         [](const auto& testCase) {
                             return "Met" + std::to_string(testCase.param.met) + "Of" +
                                    std::to_string(testCase.param.rows);
                         });

TEST(AlbumMet, CountsTableRowsOnceWhateverTheListHolds) {
    const game::Table table{{"1", "a"}, {"2", "b"}, {"57", "c"}, {"4", "d"}};
    // Duplicates and ids the table does not have count for nothing.
    const game::AlbumList met{{57, 10, 0}, {57, 11, 0}, {99, 12, 0}, {2, 13, 0}, {0, 0, 0}};
    EXPECT_EQ(game::metRowCount(table, met), 2);
    EXPECT_EQ(game::metRowCount(table, {}), 0);
}

} // namespace
