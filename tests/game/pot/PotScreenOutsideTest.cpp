/*
 * Collects what lies on the street in the outside view and checks both the screen's state and the
 * saved files. A find is paid and saved at the touch itself, while the judge drops the collected
 * entries from its own state on a later tick. Food 1 is the coin and the other ids go into the
 * stock.
 */
#include "PotScreenFixture.h"
#include "game/data/SavedFiles.h"

#include <gtest/gtest.h>

using game::PotScreen;
using game::PotView;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

PotScreen* outsideWith(PotApp& pot, const std::vector<int>& foodIds) {
    return pot.startOutsideWith(foodIds);
}

} // namespace

TEST(PotScreenOutside, ASwipeCollectsEveryFoodItPasses) {
    PotApp pot;
    PotScreen* game = outsideWith(pot, {1, 2});
    engine::Sprite* coin = pot.food(0);
    engine::Sprite* food = pot.food(1);
    ASSERT_TRUE(coin && food);
    // Outside the first rate is 1: the coin pays its value as it is.
    const int coinValue = game->judge().state().foodSlots[0].coinValue;

    pot.app().drag(coin->getPositionX(), coin->getPositionY(), food->getPositionX(),
                   food->getPositionY(), 60);
    // Each place remembers what left it, so the judge drops both entries.
    EXPECT_EQ(game->judge().state().foodSlots[0].lastCollectedTime,
              static_cast<int>(pot.now()) - 100);
    // The two entries appeared 100 and 99 seconds ago; the different times show that each place
    // kept its own.
    EXPECT_EQ(game->judge().state().foodSlots[1].lastCollectedTime,
              static_cast<int>(pot.now()) - 99);
    EXPECT_EQ(game->userInfo().haveCoin, coinValue);
    // A coin found outside raises the total as well as the coins held.
    EXPECT_EQ(game->userInfo().totalCoin, coinValue);
    EXPECT_EQ(game->userInfo().lastSubTime, pot.now());
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), 2), 1);

    pot.app().seconds(3);
    EXPECT_EQ(pot.food(0), nullptr);
    EXPECT_EQ(pot.food(1), nullptr);
    EXPECT_TRUE(pot.savedSchedule(game::saved::kTimeScheduleSub).empty());
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coinValue);
}

TEST(PotScreenOutside, AFoodStockAboveTenIsWrittenBackAsTen) {
    PotApp pot;
    // Food 2 starts above the limit but food 3 is the one collected: the limit applies to the
    // whole list when it is written, so 14 becomes 10.
    pot.writeOwned(game::saved::kHaveFood, {{1, 0}, {2, 14}, {3, 0}});
    outsideWith(pot, {3});
    engine::Sprite* food = pot.food(0);
    ASSERT_NE(food, nullptr);
    pot.tapNode(food);
    const game::OwnedList saved = pot.savedOwned(game::saved::kHaveFood);
    EXPECT_EQ(game::ownedCount(saved, 2), 10);
    EXPECT_EQ(game::ownedCount(saved, 3), 1);
    EXPECT_EQ(game::ownedCount(saved, 1), 0); // the coin is never stocked
}

TEST(PotScreenOutside, WhatIsFoundOutsideIsOnDiskAtOnceAndNeverFoundTwice) {
    PotApp pot;
    PotScreen* game = outsideWith(pot, {1, 2});
    pot.tapNode(pot.food(0));
    // With the commit still pending, the values read from disk below must come from the tap's own
    // save.
    ASSERT_TRUE(game->judge().state().commitPending) << "the judge already committed the find";
    const int coins = game->userInfo().haveCoin;
    // Without a coin paid, comparing the saved amount with the held one could pass as 0 against 0.
    ASSERT_GT(coins, 0);
    // Killed now, the next start finds the coin paid and gone.
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
    EXPECT_EQ(pot.savedUserInfo().lastSubTime, pot.now());
    const game::Schedule left = pot.savedSchedule(game::saved::kTimeScheduleSub);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 2);
}
