/*
 * Checks how arriving cats are drawn, step by step: the pool picks rows for a time option and food
 * and appends special cats, each cat gets an occurrence weight, and a weighted lottery is built
 * from both. The expanded list, with one place per chance, serves as the plain reference: the
 * lottery must give each cat as many chances as it has places there. Small fixture tables pin down
 * the rules, the shipped tables check them across options and foods, and a chi-square test checks
 * the draws themselves.
 */
#include "game/pot/ArrivalLottery.h"

#include "PotFixtures.h"
#include "engine/core/Random.h"
#include "game/data/TableColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using game::ArrivalLottery;
using game::ArrivalPool;
using game::PoolEntry;
using pot_fixtures::smallCharaTable;
using pot_fixtures::smallRareTable;

TEST(ArrivalLottery, PoolTakesRowsForTheOptionAndTheFoodInTableOrder) {
    // Cats 1 and 2 are in all three pools; cat 4 joins option 1 once the food is 3, and cats 3 and
    // 5 appear here only with option 2.
    EXPECT_EQ(ArrivalLottery::pool(smallRareTable(), 1, 0, 0), (ArrivalPool{{1, 2}, {2, 1}}));
    EXPECT_EQ(ArrivalLottery::pool(smallRareTable(), 2, 3, 0),
              (ArrivalPool{{1, 2}, {2, 1}, {3, 1}, {4, 2}, {5, 1}}));
    EXPECT_EQ(ArrivalLottery::pool(smallRareTable(), 1, 3, 0),
              (ArrivalPool{{1, 2}, {2, 1}, {4, 2}}));
}

struct SpecialCase {
    const char* name;
    int timeId;
    int collectedTotal;
    ArrivalPool specials; // what follows the rare rows
};

class SpecialCats : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialCats, EnterThePoolOnlyForTheirTimeOption) {
    const SpecialCase& c = GetParam();
    // A single row whose cat enters for each time option tried here, even 0 and -1, so that
    // anything after it in the pool is a special cat.
    const game::Table rare = {pot_fixtures::row({1, 0, 0, 1, 1})};
    ArrivalPool expected{{1, 1}};
    expected.insert(expected.end(), c.specials.begin(), c.specials.end());
    EXPECT_EQ(ArrivalLottery::pool(rare, c.timeId, 0, c.collectedTotal), expected);
}

// From 120 collected, options 1 to 5 add cat 50 + option; from 300 they also add cat 55 + option.
// So option 2 at 300 gives 52 and 57, while option 5 at 299 gives just 55. Options outside 1 to 5
// add nothing, however many are collected.
INSTANTIATE_TEST_SUITE_P(Collections, SpecialCats,
                         ::testing::Values(SpecialCase{"fewCollected", 1, 119, {}},
                                           SpecialCase{"first", 1, 120, {{51, 20}}},
                                           SpecialCase{"firstOfOption5", 5, 299, {{55, 20}}},
                                           SpecialCase{"both", 2, 300, {{52, 20}, {57, 20}}},
                                           SpecialCase{"noOptionSix", 6, 1000, {}},
                                           SpecialCase{"noOptionZero", 0, 1000, {}},
                                           SpecialCase{"noUnknownOption", -1, 1000, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ArrivalLottery, OccurrenceWeightUsesWholeDivisionOfTheFoodRarityTerm) {
    // c5 + (foodRate * c4) / 5
    EXPECT_EQ(ArrivalLottery::occurrenceWeight(smallCharaTable()[0], 1), 30); // 30 + 1/5
    EXPECT_EQ(ArrivalLottery::occurrenceWeight(smallCharaTable()[4], 3), 4);  // 1 + 15/5
    // The product is formed before the division: 3 × 4 = 12, 12 / 5 = 2, plus 2 makes 4. Dividing
    // first would give 4 / 5 = 0 and lose the term.
    EXPECT_EQ(ArrivalLottery::occurrenceWeight(smallCharaTable()[3], 3), 4);  // 2 + 12/5
    EXPECT_EQ(ArrivalLottery::occurrenceWeight(smallCharaTable()[6], 1), 1);  // 0 + 5/5
}

// Every cat has exactly as many chances as it has places in the expanded list, for every
// option and food of the shipped content.
TEST(ArrivalLottery, ChancesEqualTheExpandedListOnTheShippedContent) {
    const game::Table rare = pot_fixtures::shipped("game_rare.json");
    const game::Table chara = pot_fixtures::shipped("game_chara.json");
    const game::Table gomi = pot_fixtures::shipped("game_gomi.json");
    // With empty tables both sides would be empty and agree without testing anything.
    ASSERT_FALSE(rare.empty());
    ASSERT_FALSE(chara.empty());
    for (int timeId = 1; timeId <= 5; ++timeId) {
        for (const game::TableRow& food : gomi) {
            const int foodId = game::cellInt(food, game::col::gomi::kId);
            const int foodRate = game::cellInt(food, game::col::gomi::kRarity);
            // A collected total of 300 brings in both special cats, so their chances are compared
            // too.
            const ArrivalPool pool = ArrivalLottery::pool(rare, timeId, foodId, 300);
            const game::WeightedLottery lottery = ArrivalLottery::build(pool, chara, foodRate);
            const std::vector<int> list = ArrivalLottery::expandedList(pool, chara, foodRate);
            // Needed besides the loop below, which walks only the cats in the list: equal totals
            // rule out a cat that has chances in the lottery but no place in the list.
            ASSERT_EQ(lottery.total(), static_cast<std::int64_t>(list.size()));
            std::map<int, std::int64_t> places;
            for (const int id : list) {
                ++places[id];
            }
            for (const auto& [id, count] : places) {
                EXPECT_EQ(lottery.weightOf(id), count)
                    << "cat " << id << " time " << timeId << " food " << foodId;
            }
        }
    }
}

// Drawing from the running sums gives the expanded list's distribution: a chi-square test with
// a fixed seed. With 7 cats (6 degrees of freedom) the statistic exceeds 22.5 by chance once in
// a thousand runs; a lottery off by one chance for one cat lands far above it.
TEST(ArrivalLottery, DrawsFollowTheExpandedListDistribution) {
    // Option 2 with food 3 gives cats 1 to 5, and a total of 300 adds 52 and 57: the seven cats
    // the chi-square bound relies on. A change to this pool changes the degrees of freedom and so
    // the bound.
    const ArrivalPool pool = ArrivalLottery::pool(smallRareTable(), 2, 3, 300);
    const game::Table chara = smallCharaTable();
    const int foodRate = 3;
    const game::WeightedLottery lottery = ArrivalLottery::build(pool, chara, foodRate);
    const std::vector<int> list = ArrivalLottery::expandedList(pool, chara, foodRate);

    std::map<int, double> expected;
    for (const int id : list) {
        expected[id] += 1.0;
    }
    ASSERT_EQ(expected.size(), 7u);

    constexpr int kDraws = 400'000;
    std::map<int, double> observed;
    // The fixed seed makes the run repeatable, so the test passes or fails the same way each time.
    engine::Random random(20260101);
    for (int i = 0; i < kDraws; ++i) {
        observed[lottery.draw(random)] += 1.0;
    }
    double chiSquare = 0.0;
    for (const auto& [id, places] : expected) {
        // Expected number of draws for a cat: its share of the places times the number of draws.
        const double e = places / static_cast<double>(list.size()) * kDraws;
        const double d = observed[id] - e;
        chiSquare += d * d / e;
    }
    // The loop above has already inserted a zero for a cat that was never drawn, so the sizes
    // differ only when an id outside the list came up. A missing cat shows in the statistic
    // instead.
    EXPECT_EQ(observed.size(), expected.size()) << "a cat outside the pool was drawn";
    EXPECT_LT(chiSquare, 22.5);

    // The same draws against a lottery that lost one chance of cat 5 fail the bound.
    double skewed = 0.0;
    // One place fewer in all, matching the one taken from cat 5 below, so that the skewed shares
    // still add up to 1.
    const double total = static_cast<double>(list.size()) - 1.0;
    for (const auto& [id, places] : expected) {
        const double e = (places - (id == 5 ? 1.0 : 0.0)) / total * kDraws;
        const double d = observed[id] - e;
        skewed += d * d / e;
    }
    // Shows that the number of draws is large enough for the bound to notice a single missing
    // chance.
    EXPECT_GT(skewed, 22.5);
}

// Weights 2 and 1 give three tickets, numbered from 0: tickets 0 and 1 belong to id 7 and ticket 2
// to id 3. The weights 0 and -4 create no entry and do not lower the total.
TEST(WeightedLottery, TicketsFallOnTheirEntryAndEmptyWeightsAddNothing) {
    game::WeightedLottery lottery;
    lottery.add(7, 2);
    lottery.add(8, 0);
    lottery.add(9, -4);
    lottery.add(3, 1);
    EXPECT_EQ(lottery.total(), 3);
    EXPECT_EQ(lottery.entryCount(), 2u);
    EXPECT_EQ(lottery.idForTicket(0), 7);
    EXPECT_EQ(lottery.idForTicket(1), 7);
    EXPECT_EQ(lottery.idForTicket(2), 3);
    EXPECT_TRUE(game::WeightedLottery{}.empty());
}

TEST(ArrivalLottery, CatsUnknownToTheCharaTableAddNothing) {
    const ArrivalPool pool{{1, 1}, {99, 5}};
    const game::WeightedLottery lottery = ArrivalLottery::build(pool, smallCharaTable(), 1);
    EXPECT_EQ(lottery.weightOf(99), 0);
    // The whole total comes from cat 1, whose weight at food rate 1 is 30; cat 99 has no row and
    // drops out despite its 5 in the pool.
    EXPECT_EQ(lottery.total(), 30);
}

} // namespace
