/*
 * Checks how PotTuning::fromTables starts from one row of starting values and adds the columns of
 * the pots the player owns. A small made-up table pins down the arithmetic, and the shipped tables
 * pin down the result for the first four pots and for all nine.
 */
#include "game/pot/PotTuning.h"

#include "PotFixtures.h"

#include <gtest/gtest.h>

namespace {

using pot_fixtures::row;

TEST(PotTuning, OwnedPotsAddTheirColumnsAndTheCoinRateIsTruncatedEachTime) {
    const game::Table start = {row({60, 181, 1, "1.9", 0, 600, 1801, 2, 1})};
    game::Table item = {
        row({1, "a", "", 0, 0, 0, 0, 0, "0.0", 0, 0, 0, 0, 2}),
        row({2, "b", "", 0, 0, -5, -15, 1, "0.5", 0, -60, -150, 1, 0}),
        row({3, "c", "", 0, 0, -5, -15, 1, "1.6", 0, 0, 0, 0, 3}),
        row({4, "d", "", 0, 0, -100, -100, 5, "7.0", 0, 0, 0, 9, 4}),
    };
    // Pot 4 is listed with a count of 0, so its large values must leave no trace. Pot 1 is not
    // listed but still counts: its last column brings food 2 into the pool.
    const game::OwnedList owned = {{2, 1}, {3, 1}, {4, 0}};
    const game::PotTuning tuning = game::PotTuning::fromTables(start, item, owned);
    // 60 - 5 - 5, and for the upper gap 181 - 15 - 15.
    EXPECT_EQ(tuning.minGap, 50);
    EXPECT_EQ(tuning.maxGap, 151);
    EXPECT_EQ(tuning.maxCharaOut, 3);
    // Adding first and truncating once would come from a sum of 4.0 instead.
    EXPECT_EQ(tuning.coinRate, 2); // 1.9 -> 1, + 0.0 -> 1, + 0.5 -> 1, + 1.6 -> 2
    EXPECT_EQ(tuning.minSubGap, 540);
    EXPECT_EQ(tuning.maxSubGap, 1651);
    EXPECT_EQ(tuning.maxSubOut, 3);
    EXPECT_EQ(tuning.subPool, (std::vector<int>{1, 2, 3}));
}

TEST(PotTuning, ShippedShopFromFourToNinePots) {
    const game::Table start = pot_fixtures::shipped("game_start.json");
    const game::Table item = pot_fixtures::shipped("game_item.json");
    // The loop below buys ids 1 to 9, so a table of another size would make "all" untrue.
    ASSERT_EQ(item.size(), 9u);
    const game::PotTuning first =
        game::PotTuning::fromTables(start, item, {{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    EXPECT_EQ(first.minGap, 60);
    EXPECT_EQ(first.maxGap, 181);
    EXPECT_EQ(first.maxCharaOut, 4);
    EXPECT_EQ(first.coinRate, 1);
    EXPECT_EQ(first.maxSubOut, 3);

    game::OwnedList all;
    for (int id = 1; id <= 9; ++id) {
        all.push_back({id, 1});
    }
    const game::PotTuning full = game::PotTuning::fromTables(start, item, all);
    // From four pots to nine the gaps shrink from 60 and 181, so cats come more often while more
    // fit in at once.
    EXPECT_EQ(full.minGap, 45);
    EXPECT_EQ(full.maxGap, 136);
    EXPECT_EQ(full.maxCharaOut, 9);
    EXPECT_EQ(full.coinRate, 3);
    EXPECT_EQ(full.maxSubOut, 6);
}

} // namespace
