/*
 * Checks what the player gains from a tap on a cat or on a food outside, and what that does to the
 * judge's slots. The small helpers for coin bursts, coin values, the food cap and the album total
 * are tested on plain values. The collecting tests share CollectFixture, whose judge starts with
 * two cats and two foods in place. A cat goes through openCat, collectCat and releaseCat in that
 * order, while a food is collected without opening.
 */
#include "game/pot/PotCollection.h"

#include "PotFixtures.h"
#include "game/pot/EncounterJudge.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using game::CoinBurst;
using game::PotCollection;

struct BurstCase {
    int coins;
    // Tens, fives and ones, in that order.
    CoinBurst burst;
};

class CoinBursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(CoinBursts, SplitIntoTensAFiveAndOnes) {
    EXPECT_EQ(PotCollection::coinBurst(GetParam().coins), GetParam().burst);
}

// 27 is two tens, a five and two ones, and 19 is a ten, a five and four ones. Zero and negative
// amounts give no coins at all.
INSTANTIATE_TEST_SUITE_P(Values, CoinBursts,
                         ::testing::Values(BurstCase{27, {2, 1, 2}}, BurstCase{4, {0, 0, 4}},
                                           BurstCase{5, {0, 1, 0}}, BurstCase{10, {1, 0, 0}},
                                           BurstCase{19, {1, 1, 4}}, BurstCase{0, {0, 0, 0}},
                                           BurstCase{-3, {0, 0, 0}}),
                         [](const auto& testCase) {
                             // A test name can't hold a minus sign, which plain digits for -3
                             // would bring in.
                             return "Coins" + testing_support::caseNumber(testCase.param.coins);
                         });

TEST(PotCollection, CoinValuesMultiplyTheWholeRates) {
    EXPECT_EQ(PotCollection::catCoinValue(25, 3), 75);
    EXPECT_EQ(PotCollection::foodCoinValue(10, 4), 40);
    EXPECT_EQ(PotCollection::foodCoinValue(10, -1), 10) << "the outside rate is at least 1";
    EXPECT_EQ(PotCollection::catCoinValue(0, 3), 1) << "a placed cat always holds its pot";
    // The product is 16,000,000,000, past the range of an int, so the value stops at the largest
    // int instead of wrapping.
    EXPECT_EQ(PotCollection::catCoinValue(16'000'000, 1000), 2'147'483'647);
}

TEST(PotCollection, FoodsFoundOutsideAreCappedAtTen) {
    game::OwnedList foods = {{1, 3}, {2, 14}, {3, 9}, {4, 10}};
    // Finding food 3 raises it from 9 to 10. The cap covers the whole list, so food 2 drops from
    // 14 to 10 although it was not the one found.
    PotCollection::addFoundFood(foods, 3);
    EXPECT_EQ(foods, (game::OwnedList{{1, 3}, {2, 10}, {3, 10}, {4, 10}}));
    PotCollection::addFoundFood(foods, 1);
    EXPECT_EQ(foods[0].count, 3) << "the coin is never stocked";
}

// The total is 5 + 2, from cats 1 and 3. Cat 2 also happens to have a count of 7 but is not in the
// album, and 99 is in the album but not in the table.
TEST(PotCollection, CollectedTotalCountsAlbumCatsOfTheTable) {
    const game::OwnedList cats = {{1, 5}, {2, 7}, {3, 2}, {99, 40}};
    const game::AlbumList album = {{1, 10, 0}, {3, 11, 0}, {99, 12, 0}};
    EXPECT_EQ(PotCollection::collectedTotal(pot_fixtures::smallCharaTable(), album, cats), 7);
}

// Members are initialised in the order they are declared, so the tables and the tuning must stay
// above the judge that is built from them.
struct CollectFixture {
    game::Table time = pot_fixtures::smallTimeTable();
    game::Table chara = pot_fixtures::smallCharaTable();
    game::Table gomi = pot_fixtures::smallGomiTable();
    game::Table letter = pot_fixtures::smallLetterTable();
    game::PotTuning tuning;
    game::EncounterJudge judge{
        {time, chara, gomi, letter}, tuning, game::PotView::Front, placesTaken()};
    game::UserInfo info;
    // Cat 1 has a count of 0 and no album entry, so it is still new; cat 3 has been met before.
    game::OwnedList cats = {{1, 0}, {3, 2}};
    game::AlbumList album = {{3, 500, 0}};
    int medals = 4;

    // Two cats in pots 2 and 4, two foods outside in places 0 and 1.
    static game::JudgeState placesTaken() {
        game::JudgeState state;
        // A pot holding 27 coins and cat 3, which came at time 1000. charaOut and subOut are set
        // by hand and must agree with the number of filled slots.
        state.catSlots[2] = {27, 1000, 3, -1, false, false};
        state.catSlots[4] = {8, 1010, 1, -1, false, false};
        state.charaOut = 2;
        state.foodSlots[0] = {20, 900, 1, -1, false, false};
        state.foodSlots[1] = {2, 901, 3, -1, false, false};
        state.subOut = 2;
        return state;
    }

    CollectFixture() {
        // Two different amounts, so that mixing up the purse and the lifetime total would show.
        info.haveCoin = 5;
        info.totalCoin = 6;
    }
};

TEST(PotCollection, TheFirstTapOpensTheSecondCollects) {
    CollectFixture f;
    EXPECT_FALSE(
        PotCollection::collectCat(f.judge, 2, 2000, f.info, f.cats, f.album, f.medals).collected)
        << "a closed pot opens first";
    // True only for the tap that opens the pot. Later taps, empty pots and numbers out of range
    // all give false.
    EXPECT_TRUE(f.judge.openCat(2));
    EXPECT_FALSE(f.judge.openCat(2));
    EXPECT_FALSE(f.judge.openCat(0)) << "an empty pot";
    EXPECT_FALSE(f.judge.openCat(40)) << "no such pot";

    const game::CatCollected got =
        PotCollection::collectCat(f.judge, 2, 2000, f.info, f.cats, f.album, f.medals);
    ASSERT_TRUE(got.collected);
    EXPECT_EQ(got.charaId, 3);
    EXPECT_EQ(got.coins, 27);
    EXPECT_EQ(got.burst, (CoinBurst{2, 1, 2}));
    EXPECT_FALSE(got.firstTime);
    // 5 + 27 in the purse and 6 + 27 in the total.
    EXPECT_EQ(f.info.haveCoin, 32);
    EXPECT_EQ(f.info.totalCoin, 33);
    EXPECT_EQ(f.medals, 5);
    EXPECT_EQ(f.cats, (game::OwnedList{{1, 0}, {3, 3}}));
    EXPECT_EQ(f.judge.state().charaOut, 1);
    // The time kept is the cat's arrival at 1000, not the 2000 of the tap.
    EXPECT_EQ(f.judge.state().catSlots[2].lastCollectedTime, 1000);
    // The cat is gone from the slot, yet the slot can't be given to a new one until releaseCat
    // frees it and closes the pot.
    EXPECT_EQ(f.judge.state().catSlots[2].id, -1);
    EXPECT_FALSE(f.judge.state().catSlots[2].isFree()) << "held until the cat has left";
    EXPECT_TRUE(f.judge.state().commitPending);
    EXPECT_TRUE(f.judge.state().charaScheduleChanged);
    // Cat 3 is already in the album, so no card is queued.
    EXPECT_TRUE(f.judge.state().popupQueue.empty());

    EXPECT_FALSE(
        PotCollection::collectCat(f.judge, 2, 2000, f.info, f.cats, f.album, f.medals).collected)
        << "collected once";
    f.judge.releaseCat(2);
    EXPECT_TRUE(f.judge.state().catSlots[2].isFree());
    EXPECT_FALSE(f.judge.state().catSlots[2].opened);
}

TEST(PotCollection, AFirstTimeCatEntersTheAlbumAndQueuesItsCard) {
    CollectFixture f;
    f.judge.openCat(4);
    const game::CatCollected got =
        PotCollection::collectCat(f.judge, 4, 2000, f.info, f.cats, f.album, f.medals);
    EXPECT_TRUE(got.firstTime);
    // The new entry goes to the end and carries the time of the tap.
    EXPECT_EQ(f.album, (game::AlbumList{{3, 500, 0}, {1, 2000, 0}}));
    EXPECT_EQ(f.judge.state().popupQueue, (std::vector<game::Popup>{{game::Popup::kNewCat, 1}}));
}

TEST(PotCollection, FoodsOutsidePayOnlyForTheCoin) {
    CollectFixture f;
    game::OwnedList foods = {{1, 0}, {3, 10}};

    const game::FoodCollected coin = PotCollection::collectFood(f.judge, 0, 3000, f.info, foods);
    EXPECT_EQ(coin.coins, 20);
    EXPECT_EQ(coin.burst, (CoinBurst{2, 0, 0}));
    EXPECT_EQ(f.info.haveCoin, 25);
    EXPECT_EQ(f.info.totalCoin, 26);

    // The slot holds an amount of 2, but food that isn't the coin pays nothing. Its stock is
    // already at the cap of 10 and stays there.
    const game::FoodCollected milk = PotCollection::collectFood(f.judge, 1, 3001, f.info, foods);
    EXPECT_EQ(milk.foodId, 3);
    EXPECT_EQ(milk.coins, 0);
    EXPECT_EQ(f.info.haveCoin, 25);
    EXPECT_EQ(foods, (game::OwnedList{{1, 0}, {3, 10}}));
    // The time of the latest collection is the point from which time away is later counted.
    EXPECT_EQ(f.info.lastSubTime, 3001);
    EXPECT_EQ(f.judge.state().subOut, 0);
    EXPECT_FALSE(PotCollection::collectFood(f.judge, 1, 3002, f.info, foods).collected)
        << "a swipe passing twice collects once";
    EXPECT_TRUE(f.judge.state().subScheduleChanged);
}

} // namespace
