#include "PotScreenFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"

#include <gtest/gtest.h>

using game::PotScreen;
using game::PotView;
using pot_test::PotApp;

TEST(PotScreenBuild, FirstStartOwnsTheFirstFourPotsAndPointsAtTheFirstTimeButton) {
    PotApp pot;
    ASSERT_FALSE(pot.app().savedExists(game::saved::kUserInfo));
    PotScreen* game = pot.start();
    ASSERT_NE(game, nullptr);

    // The progress file is there at once, before any judge tick or switch.
    ASSERT_TRUE(pot.app().savedExists(game::saved::kUserInfo));
    const game::UserInfo info = pot.savedUserInfo();
    EXPECT_EQ(info.initTime, pot.now());
    EXPECT_EQ(info.lastSubTime, pot.now());
    EXPECT_EQ(info.startTime, -1);
    EXPECT_EQ(info.selectTimeId, -1);
    EXPECT_EQ(info.readLetter, 0);
    EXPECT_EQ(info.haveCoin, 0);

    const game::OwnedList items = pot.savedOwned(game::saved::kHaveItem);
    ASSERT_GE(items.size(), 5u);
    for (const game::OwnedEntry& entry : items) {
        EXPECT_EQ(entry.count, entry.id <= 4 ? 1 : 0) << "item " << entry.id;
    }
    // The four owned pots stand in their places; the others stay hidden.
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        engine::Node* front =
            pot.app().findAnywhere(PotScreen::kPotTag + 10 * k + PotScreen::kFront);
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->isVisible(), k < 4) << "pot " << k;
    }
    EXPECT_TRUE(pot.allTagged(PotScreen::kCatTag).empty());

    engine::Node* hint = pot.app().findAnywhere(PotScreen::kTapHintTag);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FLOAT_EQ(hint->getPositionX(), 120);
    EXPECT_FLOAT_EQ(hint->getPositionY(), 150);
    EXPECT_EQ(game->tutorialHint(), 0);
}

TEST(PotScreenBuild, HeaderShowsLevelCoinsAndTheBarTowardsTheNextLetter) {
    PotApp pot;
    game::UserInfo info = game::UserInfo::firstStart(pot.now() - 100);
    info.haveCoin = 1234567;
    const game::Table letters = game::TableLoader::load(pot.app().files(), "csv/letter.csv");
    const int first = game::cellInt(*game::findRow(letters, 1), game::col::letter::kThreshold);
    info.totalCoin = first / 2; // half way to the first letter
    pot.writeUserInfo(info);
    pot.start();

    auto* coins = dynamic_cast<engine::Label*>(pot.app().findAnywhere(PotScreen::kCoinLabelTag));
    auto* level = dynamic_cast<engine::Label*>(pot.app().findAnywhere(PotScreen::kLevelLabelTag));
    auto* rate = dynamic_cast<engine::Label*>(pot.app().findAnywhere(PotScreen::kRateLabelTag));
    engine::Node* bar = pot.app().findAnywhere(PotScreen::kExpBarTag);
    ASSERT_TRUE(coins && level && rate && bar);
    EXPECT_EQ(coins->getString(), "1,234,567 両");
    EXPECT_EQ(level->getString(), "1");
    EXPECT_EQ(rate->getString(), "1");
    EXPECT_FLOAT_EQ(bar->getScaleX(), static_cast<float>(first / 2) / static_cast<float>(first));
}

TEST(PotScreenBuild, BackViewRollsTheFoodsOfTheTimeAwayAndLaysThemOut) {
    PotApp pot;
    game::UserInfo info = game::UserInfo::firstStart(pot.now() - 3 * 3600);
    pot.writeUserInfo(info);
    PotScreen* game = pot.start(PotView::Back);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->view(), PotView::Back);

    const int most = game->judge().tuning().maxSubOut;
    const std::size_t shown = pot.allTagged(PotScreen::kFoodTag).size() +
                              pot.allTagged(PotScreen::kFoodTag + 1).size() +
                              pot.allTagged(PotScreen::kFoodTag + 2).size();
    EXPECT_GE(shown, 1u);
    EXPECT_LE(static_cast<int>(shown), most);
    EXPECT_EQ(static_cast<int>(game->judge().state().subSchedule.size()),
              game->judge().state().subOut);
    // The roll is on disk; no pots and no time buttons outside.
    EXPECT_FALSE(pot.savedSchedule(game::saved::kTimeScheduleSub).empty());
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kTimeBarTag + 1), nullptr);
    EXPECT_NE(pot.app().findAnywhere(PotScreen::kPromoButtonTag), nullptr);
}

// The pictures decoded ahead during the splash must be ones the screen asks for: a name that
// drifted from the build would be decoded for nothing and the real picture decoded at the
// build again. The back view's two large pictures are what the room decodes ahead in turn.
TEST(PotScreenBuild, PicturesDecodedAheadAreTheOnesEachViewLoads) {
    for (PotView view : {PotView::Front, PotView::Back}) {
        PotApp pot;
        ASSERT_NE(pot.start(view), nullptr);
        const engine::TextureCache& cache = pot.app().director().textures();
        if (view == PotView::Front) {
            const std::vector<std::string> names = PotScreen::picturesToDecodeAhead();
            EXPECT_GE(names.size(), 40u);
            for (const std::string& name : names) {
                EXPECT_TRUE(cache.isLoaded(name)) << name;
            }
        } else {
            for (const char* name : {PotScreen::kStreetPicture, PotScreen::kBoardPicture}) {
                EXPECT_TRUE(cache.isLoaded(std::string("ja/images/") + name)) << name;
            }
        }
    }
}
