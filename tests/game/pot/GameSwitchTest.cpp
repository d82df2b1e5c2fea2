/*
 * Drives a running game through footer taps, a direct call, the background and the back key, then
 * checks which screen follows and what reached the saved files. Several tests start from a
 * collected cat whose coins are still only in the screen's memory, so a save shows up as the file
 * catching up with the screen. Coins are read from the old screen before time runs on, because the
 * switch or rebuild replaces that screen.
 */
#include "GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using game::Game;
using game::PotView;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

// A file that cannot be opened reads as empty text, just like an empty file.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr float kTabY = 1136 - 65;
float tabX(int i) {
    // Tab 1 is tapped at x = 82 + 92 = 174 and tab 3 at 82 + 276 = 358.
    return 82 + 92 * static_cast<float>(i);
}

// A cat shown in the first pot, opened and collected: the judge has yet to commit.
Game* collectWithoutCommit(PotApp& pot) {
    pot.writeUserInfo(pot.simmering(5, 60));
    pot.writeSchedule("timeschedule.plist",
                      {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown}});
    Game* game = pot.start();
    pot.tapNode(pot.cat(0));
    pot.app().seconds(0.2f);
    pot.tapNode(pot.cat(0));
    return game;
}

} // namespace

TEST(GameSwitch, TwoFooterTapsPerformOnlyTheFirstSwitch) {
    PotApp pot;
    Game* game = pot.start();
    pot.app().tap(tabX(1), kTabY); // outside
    pot.app().tap(tabX(3), kTabY); // shop, while the first switch waits
    EXPECT_TRUE(game->isLeaving());
    pot.app().seconds(2);
    Game* next = pot.screen();
    ASSERT_NE(next, nullptr);
    // The old pointer is only compared, not followed, since its screen may be gone by now.
    EXPECT_NE(next, game);
    EXPECT_EQ(next->view(), PotView::Back);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey("viewMode", 0), 1);
}

TEST(GameSwitch, ASwitchWaitsForTheCommitAndSavesFirst) {
    PotApp pot;
    Game* game = collectWithoutCommit(pot);
    const int coins = game->userInfo().haveCoin;
    // With no coins earned, the comparison with the saved file would prove nothing.
    ASSERT_GT(coins, 0);
    game->gotoAlbum();
    pot.app().seconds(2);
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
    EXPECT_EQ(pot.screen(), nullptr); // the album is not this screen
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(pot.app().prefs().getIntegerForKey("albumCharaOffset", -1), 0);
}

TEST(GameSwitch, GoingToTheBackgroundWhileTheJudgeIsBusySavesNothing) {
    PotApp pot;
    Game* game = collectWithoutCommit(pot);
    ASSERT_TRUE(game->isSaveBlocked());
    const std::string userInfo = fileText(pot.path("userinfo.plist"));
    const std::string schedule = fileText(pot.path("timeschedule.plist"));
    pot.app().background();
    EXPECT_EQ(fileText(pot.path("userinfo.plist")), userInfo);
    EXPECT_EQ(fileText(pot.path("timeschedule.plist")), schedule);

    // Nothing earned is lost: back in the foreground the screen saves before it rebuilds.
    const int coins = game->userInfo().haveCoin;
    pot.app().foreground();
    pot.app().seconds(2);
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
    ASSERT_NE(pot.screen(), nullptr);
    EXPECT_NE(pot.screen(), game);
    EXPECT_EQ(pot.screen()->userInfo().haveCoin, coins);
}

TEST(GameSwitch, BackgroundWithAnIdleJudgeSavesTheScreen) {
    PotApp pot;
    pot.writeUserInfo(pot.simmering(5, 60));
    Game* game = pot.start();
    ASSERT_FALSE(game->isSaveBlocked());
    // Once the file written above is removed, only a save on the way to the background can bring
    // it back.
    std::remove(pot.path("userinfo.plist").c_str());
    pot.app().background();
    EXPECT_TRUE(pot.app().savedExists("userinfo.plist"));
    EXPECT_TRUE(pot.app().savedExists("timeschedule.plist"));
    EXPECT_TRUE(pot.app().savedExists("timeschedule2.plist"));
}

TEST(GameSwitch, TheBackKeySavesAndEndsTheGameOnce) {
    PotApp pot;
    Game* game = collectWithoutCommit(pot);
    const int coins = game->userInfo().haveCoin;
    pot.app().keyBack();
    // No time runs between the presses, so the second arrives while the first is still being
    // handled.
    pot.app().keyBack();
    pot.app().seconds(1);
    EXPECT_TRUE(pot.app().director().hasEnded());
    EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);
}
