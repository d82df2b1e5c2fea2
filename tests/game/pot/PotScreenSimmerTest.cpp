#include "PotScreenFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/AlbumListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/pot/ChangeTimeLayer.h"

#include <gtest/gtest.h>

using game::PotScreen;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

// A simmer of the 8-hour option started a minute ago, with one cat due `in` seconds from now.
PotScreen* simmerWithCat(PotApp& pot, int charaId, int in, int state = ScheduleEntry::kWaiting) {
    pot.writeUserInfo(pot.simmering(5, 60));
    pot.writeSchedule(game::saved::kTimeSchedule,
                      {{charaId, static_cast<int>(pot.now() + in), state}});
    return pot.start();
}

int chara(const PotApp& pot, int id, int column) {
    const game::Table table =
        game::TableLoader::load(const_cast<PotApp&>(pot).app().files(), "csv/chara.csv");
    return game::cellInt(*game::findRow(table, id), static_cast<std::size_t>(column));
}

} // namespace

TEST(PotScreenSimmer, TheTimeDialogStartsASimmerAndRollsItsCats) {
    PotApp pot;
    PotScreen* game = pot.start();
    ASSERT_NE(game, nullptr);
    pot.app().tap(64, 200); // the first time option
    ASSERT_TRUE(game->isTimeDialogOpen());
    ASSERT_NE(pot.app().findAnywhere(PotScreen::kTimeDialogTag), nullptr);
    // The hint over the first time button has done its work.
    EXPECT_EQ(game->tutorialHint(), -1);

    pot.app().tap(210, 408); // OK
    pot.app().frames(2);
    EXPECT_FALSE(game->isTimeDialogOpen());
    const game::UserInfo info = pot.savedUserInfo();
    EXPECT_EQ(info.startTime, pot.now());
    EXPECT_EQ(info.selectTimeId, 1);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kSetFoodId, 1), 0);
    const game::Schedule cats = pot.savedSchedule(game::saved::kTimeSchedule);
    ASSERT_FALSE(cats.empty());
    for (const ScheduleEntry& entry : cats) {
        EXPECT_GT(entry.appearTime, pot.now());
        EXPECT_LT(entry.appearTime, pot.now() + 15 * 60);
    }

    // The judge lights the running option and fills its bar.
    pot.app().seconds(1);
    engine::Node* bar = pot.app().findAnywhere(PotScreen::kTimeBarTag + 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->getScaleX(), 0.95f);
    EXPECT_LE(bar->getScaleX(), 1.0f);
}

TEST(PotScreenSimmer, ClosingTheTimeDialogChangesNothing) {
    PotApp pot;
    PotScreen* game = pot.start();
    pot.app().tap(64, 200);
    ASSERT_TRUE(game->isTimeDialogOpen());
    pot.app().tap(430, 408); // close
    EXPECT_FALSE(game->isTimeDialogOpen());
    EXPECT_EQ(pot.savedUserInfo().startTime, -1);
    EXPECT_TRUE(pot.savedSchedule(game::saved::kTimeSchedule).empty());
}

TEST(PotScreenSimmer, ARefusedStartKeepsTheChosenFoodForLater) {
    // An option the purse cannot pay for, with a food chosen: nothing starts, and the food the
    // player picked must not be used up by the next re-roll either.
    PotApp pot;
    pot.writeOwned(game::saved::kHaveFood, {{1, 0}, {2, 3}});
    PotScreen* game = pot.start();
    pot.app().tap(192, 200); // the second option needs coins the player does not have
    auto* dialog =
        dynamic_cast<game::ChangeTimeLayer*>(pot.app().findAnywhere(PotScreen::kTimeDialogTag));
    ASSERT_NE(dialog, nullptr);
    dialog->nextItem(); // food 2
    pot.app().frames(30);
    pot.app().tap(210, 408); // OK
    pot.app().frames(2);
    EXPECT_FALSE(game->isTimeDialogOpen());
    EXPECT_EQ(pot.savedUserInfo().selectTimeId, -1);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kSetFoodId, 1), 0);

    pot.start(game::PotView::Back); // the back view re-rolls what is running
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), 2), 3);
    EXPECT_EQ(pot.savedUserInfo().selectItemId, 0);
}

TEST(PotScreenSimmer, ACatArrivesIsOpenedAndPaysOnTheSecondTap) {
    PotApp pot;
    PotScreen* game = simmerWithCat(pot, 1, 2);
    EXPECT_EQ(pot.cat(0), nullptr);
    pot.app().seconds(3);
    engine::Sprite* cat = pot.cat(0);
    ASSERT_NE(cat, nullptr);
    EXPECT_FALSE(cat->isVisible()); // still inside its pot
    // The arrival alone does not rewrite the list; the commit after the catch does.
    EXPECT_EQ(pot.savedSchedule(game::saved::kTimeSchedule)[0].state, ScheduleEntry::kWaiting);
    // The very first cat shows where to tap.
    EXPECT_EQ(game->tutorialHint(), 1);

    pot.tapNode(cat);
    EXPECT_TRUE(cat->isVisible());
    EXPECT_TRUE(pot.app().findAnywhere(PotScreen::kPotTag + PotScreen::kOpenPot)->isVisible());
    EXPECT_FALSE(pot.app().findAnywhere(PotScreen::kPotTag + PotScreen::kLid)->isVisible());

    pot.app().seconds(0.2f);
    pot.tapNode(cat);
    EXPECT_EQ(game->tutorialHint(), -1);
    const int value = chara(pot, 1, 3); // coin rate 1 with the first four pots
    EXPECT_EQ(game->userInfo().haveCoin, value);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kHaveMedal, -1), 1);
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveChara), 1), 1);
    const game::AlbumList album = game::AlbumListFile::read(pot.path(game::saved::kAlbumChara));
    ASSERT_EQ(album.size(), 1u);
    EXPECT_EQ(album[0].id, 1);
    EXPECT_EQ(album[0].firstTime, pot.now());

    // The judge commits the coins and drops the entry once the cat has left.
    pot.app().seconds(2);
    EXPECT_EQ(pot.savedUserInfo().haveCoin, value);
    EXPECT_EQ(pot.savedUserInfo().totalCoin, value);
    EXPECT_TRUE(pot.savedSchedule(game::saved::kTimeSchedule).empty());
    EXPECT_EQ(pot.cat(0), nullptr);
    EXPECT_TRUE(pot.app().findAnywhere(PotScreen::kPotTag + PotScreen::kLid)->isVisible());
}

TEST(PotScreenSimmer, TwoTapsWithinATenthOfASecondCountOnce) {
    PotApp pot;
    PotScreen* game = simmerWithCat(pot, 1, -1, ScheduleEntry::kShown);
    engine::Sprite* cat = pot.cat(0);
    ASSERT_NE(cat, nullptr);
    pot.tapNode(cat); // opens
    pot.tapNode(cat); // 2 frames later: locked out, so nothing is collected
    EXPECT_TRUE(game->judge().state().catSlots[0].opened);
    EXPECT_FALSE(game->judge().state().catSlots[0].collecting);
    EXPECT_EQ(game->userInfo().haveCoin, 0);

    pot.app().seconds(0.15f);
    pot.tapNode(cat);
    EXPECT_TRUE(game->judge().state().catSlots[0].collecting);
    EXPECT_EQ(game->userInfo().haveCoin, chara(pot, 1, 3));
}

TEST(PotScreenSimmer, ACatWorthTwentySevenBurstsIntoTwoTensAFiveAndTwoOnes) {
    pot_test::TableCopy tables;
    {
        testing_support::TestApp probe;
        game::Table cats = game::TableLoader::load(probe.files(), "csv/chara.csv");
        std::string json = "[";
        for (std::size_t r = 0; r < cats.size(); ++r) {
            if (game::cellInt(cats[r], game::col::chara::kId) == 1) {
                cats[r][3] = "27";
            }
            json += r ? ",[" : "[";
            for (std::size_t c = 0; c < cats[r].size(); ++c) {
                json += (c ? ",\"" : "\"") + cats[r][c] + "\"";
            }
            json += "]";
        }
        tables.write("game_chara.json", json + "]");
    }
    PotApp pot(tables.dir());
    simmerWithCat(pot, 1, -1, ScheduleEntry::kShown);
    engine::Sprite* cat = pot.cat(0);
    ASSERT_NE(cat, nullptr);
    pot.tapNode(cat);
    pot.app().seconds(0.2f);
    pot.tapNode(cat);

    std::map<std::string, int> coins;
    for (engine::Node* node : pot.allTagged(PotScreen::kCoinTag)) {
        const std::string& name = static_cast<engine::Sprite*>(node)->getTexture()->name();
        coins[name.substr(name.rfind('/') + 1)] += 1;
    }
    EXPECT_EQ(coins["coin1.png"], 2);
    EXPECT_EQ(coins["coin2.png"], 1);
    EXPECT_EQ(coins["coin3.png"], 2);
    EXPECT_EQ(pot.screen()->userInfo().haveCoin, 27);
    // The coins fly off and are gone.
    pot.app().seconds(3);
    EXPECT_TRUE(pot.allTagged(PotScreen::kCoinTag).empty());
}

TEST(PotScreenSimmer, AClockThatJumpsBackKeepsTheBarsInRangeAndTheCatsCollectable) {
    PotApp pot;
    game::UserInfo info = pot.simmering(1, 60);
    info.selectItemId = 2; // a food whose speed-up is still running
    pot.writeUserInfo(info);
    pot.writeSchedule(game::saved::kTimeSchedule,
                      {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown},
                       {2, static_cast<int>(pot.now() + 30), ScheduleEntry::kWaiting}});
    pot.start();
    ASSERT_NE(pot.cat(0), nullptr);

    pot.app().clock().advance(-7200);
    pot.app().seconds(2);
    engine::Node* bar = pot.app().findAnywhere(PotScreen::kTimeBarTag + 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->getScaleX(), 0.0f);
    EXPECT_LE(bar->getScaleX(), 1.0f);
    auto* countdown =
        dynamic_cast<engine::Label*>(pot.app().findAnywhere(PotScreen::kFoodCountdownTag));
    ASSERT_NE(countdown, nullptr);
    EXPECT_GE(std::stoi(countdown->getString()), 0);

    // Back from the background the screen is built again at the earlier clock: the cat that
    // was shown is still there to collect.
    pot.app().background();
    pot.app().foreground();
    pot.app().seconds(2.5f);
    engine::Sprite* cat = pot.cat(0);
    ASSERT_NE(cat, nullptr);
    pot.tapNode(cat);
    pot.app().seconds(0.2f);
    pot.tapNode(cat);
    pot.app().seconds(1);
    EXPECT_EQ(pot.savedUserInfo().haveCoin, chara(pot, 1, 3));
}

// A clock set back two hours during a simmer, with and without a food added: the screen built
// again shows the food's speed-up only for the food, and never longer than the food gives.
TEST(PotScreenSimmer, AClockSetBackShowsNoFoodSpeedUpThatWasNotAdded) {
    struct Case {
        const char* what;
        int food;
        bool speedUp;
    };
    const Case cases[] = {{"without a food", 1, false}, {"with fish, a minute in", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PotApp pot;
        game::UserInfo info = pot.simmering(1, 60);
        info.selectItemId = c.food;
        pot.writeUserInfo(info);
        pot.start();
        pot.app().seconds(1);

        pot.app().background();
        pot.app().clock().advance(-7200);
        pot.app().foreground();
        pot.app().seconds(2);
        ASSERT_NE(pot.screen(), nullptr);

        engine::Node* timeBar = pot.app().findAnywhere(PotScreen::kTimeBarTag + 1);
        engine::Node* foodBar = pot.app().findAnywhere(PotScreen::kFoodBarTag + 1);
        engine::Node* badge = pot.app().findAnywhere(PotScreen::kFoodBadgeTag);
        auto* countdown =
            dynamic_cast<engine::Label*>(pot.app().findAnywhere(PotScreen::kFoodCountdownTag));
        ASSERT_NE(timeBar, nullptr);
        ASSERT_NE(foodBar, nullptr);
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(countdown, nullptr);
        EXPECT_TRUE(timeBar->isVisible());
        EXPECT_FLOAT_EQ(timeBar->getScaleX(), 1.0f) << "before its start the simmer is all left";
        EXPECT_EQ(foodBar->isVisible(), c.speedUp);
        EXPECT_EQ(badge->isVisible(), c.speedUp);
        EXPECT_EQ(countdown->isVisible(), c.speedUp);
        if (c.speedUp) {
            const game::Table gomi = game::TableLoader::load(pot.app().files(), "csv/gomi.csv");
            const int fishSeconds =
                game::cellInt(*game::findRow(gomi, 2), game::col::gomi::kBoostSeconds);
            EXPECT_LE(std::stoi(countdown->getString()), fishSeconds);
        }
    }
}
