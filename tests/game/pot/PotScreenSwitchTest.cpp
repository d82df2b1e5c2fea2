/*
 * Checks that a catch survives every way of leaving the pot screen tried here: a footer tab, the
 * album, the back key, the background and a kill. Most tests begin with a cat that is collected
 * but not yet committed by the judge, leave at that moment, and then compare the saved files with
 * the coins the screen showed. Time must not run between the catch and the leaving, or the judge
 * commits first and the case is lost.
 */
#include "PotScreenFixture.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

using game::PotScreen;
using game::PotView;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

constexpr float kTabY = 1136 - 65;
// Tab centres are 92 points apart: tab 1 (outside) is at 174, tab 3 (shop) at 358 and tab 4
// (album) at 450.
float tabX(int i) {
    return 82 + 92 * static_cast<float>(i);
}

// A cat shown in the first pot, opened and collected: the judge has yet to commit.
PotScreen* collectWithoutCommit(PotApp& pot) {
    pot.writeUserInfo(pot.simmering(5, 60));
    // The entry is already shown and five seconds old, so the cat is there as soon as the screen
    // is built.
    pot.writeSchedule(game::saved::kTimeSchedule,
                      {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown}});
    PotScreen* game = pot.start();
    pot.tapNode(pot.cat(0));
    // Taps within a tenth of a second count once. The pause lets the second tap collect the cat
    // that the first one opened.
    pot.app().seconds(0.2f);
    pot.tapNode(pot.cat(0));
    return game;
}

} // namespace

// Both taps land before any switch is done. The outside view must win, and the later shop tap must
// be dropped, not queued.
TEST(PotScreenSwitch, TwoFooterTapsPerformOnlyTheFirstSwitch) {
    PotApp pot;
    PotScreen* game = pot.start();
    pot.app().tap(tabX(1), kTabY); // outside
    pot.app().tap(tabX(3), kTabY); // shop, while the first switch waits
    EXPECT_TRUE(game->isLeaving());
    pot.app().seconds(2);
    PotScreen* next = pot.screen();
    ASSERT_NE(next, nullptr);
    // Compared as an address only; the old screen may be gone by now and must not be used through
    // this pointer.
    EXPECT_NE(next, game);
    EXPECT_EQ(next->view(), PotView::Back);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kViewMode, 0), 1);
}

TEST(PotScreenSwitch, ASwitchWaitsForTheCommitAndSavesFirst) {
    PotApp pot;
    PotScreen* game = collectWithoutCommit(pot);
    const int coins = game->userInfo().haveCoin;
    // With a catch worth nothing, the comparison of saved coins would prove nothing.
    ASSERT_GT(coins, 0);
    game->gotoAlbum();
    pot.app().seconds(2);
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
    EXPECT_EQ(pot.screen(), nullptr); // the album is not this screen
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kAlbumCharaOffset, -1), 0);
}

TEST(PotScreenSwitch, ACatCollectedJustBeforeTheAppIsKilledIsPaidOnceAndDoesNotComeBack) {
    // Killed at once, or sent to the background first and killed there, before the judge
    // has had a tick to commit the catch.
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background, then killed" : "killed at once");
        // Declared outside both apps, so the saved files outlive the first one and the second
        // starts from them.
        TempFolder data;
        testing_support::TestApp::Options options;
        options.dataDir = data.folder();
        int coins = 0;
        {
            // Leaving this block destroys the app, which plays the part of the kill.
            PotApp pot(std::move(options));
            PotScreen* game = collectWithoutCommit(pot);
            ASSERT_TRUE(game->judge().state().commitPending);
            coins = game->userInfo().haveCoin;
            ASSERT_GT(coins, 0);
            if (background) {
                pot.app().background();
            }
        }

        // The options were moved into the first app, so they are set up anew with the same folder.
        options = {};
        options.dataDir = data.folder();
        PotApp pot(std::move(options));
        // Read before the second screen is built, so these values can only come from what the
        // first app left behind.
        EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
        EXPECT_EQ(pot.savedUserInfo().totalCoin, coins);
        EXPECT_TRUE(pot.savedSchedule(game::saved::kTimeSchedule).empty());
        PotScreen* game = pot.start();
        pot.app().seconds(2);
        EXPECT_EQ(pot.cat(0), nullptr) << "the cat came back to be caught again";
        EXPECT_EQ(game->userInfo().haveCoin, coins);
        EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveChara), 1), 1);
        EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kHaveMedal, -1), 1);
    }
}

TEST(PotScreenSwitch, GoingToTheBackgroundRightAfterACatchSavesItAndTheRebuildKeepsIt) {
    PotApp pot;
    PotScreen* game = collectWithoutCommit(pot);
    ASSERT_TRUE(game->judge().state().commitPending);
    const int coins = game->userInfo().haveCoin;
    // With the file deleted, the coins read below must have been written by going to the
    // background.
    std::remove(pot.path(game::saved::kUserInfo).c_str());
    pot.app().background();
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
    EXPECT_TRUE(pot.savedSchedule(game::saved::kTimeSchedule).empty());

    pot.app().foreground();
    pot.app().seconds(2);
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
    ASSERT_NE(pot.screen(), nullptr);
    EXPECT_NE(pot.screen(), game);
    EXPECT_EQ(pot.screen()->userInfo().haveCoin, coins);
    EXPECT_EQ(pot.cat(0), nullptr);
}

// With nothing to commit, the background must still write the user info and both schedules,
// including lists this test never filled.
TEST(PotScreenSwitch, BackgroundWithAnIdleJudgeSavesTheScreen) {
    PotApp pot;
    pot.writeUserInfo(pot.simmering(5, 60));
    PotScreen* game = pot.start();
    ASSERT_FALSE(game->judge().state().commitPending);
    std::remove(pot.path(game::saved::kUserInfo).c_str());
    pot.app().background();
    EXPECT_TRUE(pot.app().savedExists(game::saved::kUserInfo));
    EXPECT_TRUE(pot.app().savedExists(game::saved::kTimeSchedule));
    EXPECT_TRUE(pot.app().savedExists(game::saved::kTimeScheduleSub));
}

TEST(PotScreenSwitch, TheBackKeySavesAndEndsTheGameOnce) {
    PotApp pot;
    PotScreen* game = collectWithoutCommit(pot);
    const int coins = game->userInfo().haveCoin;
    pot.app().keyBack();
    // The second press comes while the first is still being handled and must not disturb the
    // saving or the end.
    pot.app().keyBack();
    pot.app().seconds(1);
    EXPECT_TRUE(pot.app().director().hasEnded());
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
}

TEST(PotScreenSwitch, ATabTappedBeforeTheCommitStillLeadsOnWhenTheAppCameBackMeanwhile) {
    // The tab waits for the judge to commit the catch; the trip away asks for a rebuild, which
    // the leaving screen cannot do. The switch must still happen, with the catch saved.
    for (int tab : {3, 4}) {
        SCOPED_TRACE(tab == 3 ? "shop" : "album");
        PotApp pot;
        PotScreen* game = collectWithoutCommit(pot);
        ASSERT_TRUE(game->judge().state().commitPending);
        const int coins = game->userInfo().haveCoin;
        ASSERT_GT(coins, 0);
        pot.app().tap(tabX(tab), kTabY);
        ASSERT_TRUE(game->isLeaving());
        pot.app().background();
        // An hour passes while the app is away, with the tab's switch still waiting for the
        // commit.
        pot.app().clock().advance(3600);
        pot.app().foreground();
        pot.app().seconds(3);
        // Shop and album are both other scenes, so a pot screen found here would mean that the
        // switch was lost.
        EXPECT_EQ(pot.screen(), nullptr) << "the tab led nowhere";
        EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
        EXPECT_TRUE(pot.savedSchedule("timeschedule.plist").empty());
    }
}
