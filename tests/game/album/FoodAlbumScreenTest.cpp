/*
 * Runs the food album inside a test app and checks what it shows and where its buttons lead. Each
 * test first puts state into the preferences or saved files and then opens the scene, because the
 * album's page and the foods it shows come from there. The last tests record a food through the
 * pot screen, a letter or a direct call, and open the album again to find its card. Cards are
 * looked up by tag, the card button's base tag plus the food id.
 */
#include "game/album/FoodAlbumScreen.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"

#include "game/album/AlbumStage.h"
#include "game/album/CharaAlbumScreen.h"
#include "game/data/FoodsMet.h"
#include "game/letters/LetterNewLayer.h"
#include "game/letters/LettersScreen.h"
#include "game/pot/PotScreenFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using game::FoodAlbumScreen;
using pot_test::PotApp;
using testing_support::TestApp;
namespace t = game::test;

namespace {

constexpr const char* kButton = "sounds/effect_button.mp3";

// The page is stored before the scene is created, so the album opens on it. It counts from zero:
// page 3 is shown as "4/4". The cast gives null if another kind of screen is running.
FoodAlbumScreen* openFoodAlbum(TestApp& app, int page = 0) {
    app.prefs().setIntegerForKey(game::keys::kAlbumSubOffset, page);
    app.run(FoodAlbumScreen::scene());
    return dynamic_cast<FoodAlbumScreen*>(app.screen());
}

// A missing node and a node that isn't a label both give "(none)", so a comparison fails with
// readable text instead of following a null pointer.
std::string labelText(TestApp& app, int tag) {
    auto* label = dynamic_cast<engine::Label*>(app.findAnywhere(tag));
    return label ? label->getString() : "(none)";
}

// Both ends are included; a start above the end gives an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// One saved state and the two figures expected for it. Shares are rounded up: two of thirteen
// foods is 15.4 and shows as "16%", one of forty cats is 2.5 and shows as "3%". Repeated ids count
// once and ids outside the tables don't count, so foods {1, 5, 5, 77} are two foods.
struct FigureCase {
    const char* name;
    std::vector<int> cats;
    std::vector<int> foods;
    const char* catFigure;
    const char* foodFigure;
};

class FoodAlbumFigures : public ::testing::TestWithParam<FigureCase> {};

// Both records are written before the album opens, since one screen shows the figures of both
// albums.
TEST_P(FoodAlbumFigures, ShowHowCompleteBothAlbumsAre) {
    TestApp app;
    t::writeCatsMet(app, GetParam().cats);
    t::writeFoodsMet(app, GetParam().foods);
    openFoodAlbum(app);
    EXPECT_EQ(labelText(app, FoodAlbumScreen::kCharaFigureTag), GetParam().catFigure);
    EXPECT_EQ(labelText(app, FoodAlbumScreen::kFoodFigureTag), GetParam().foodFigure);
}

// Forty cats (ids up to 75) and thirteen foods in the tables; food 1 is met from the start.
INSTANTIATE_TEST_SUITE_P(
    Figures, FoodAlbumFigures,
    ::testing::Values(FigureCase{"NothingMet", {}, {}, "0%", "8%"},
                      FigureCase{"OneOfEach", {1}, {1}, "3%", "8%"},
                      FigureCase{
                          "RepeatsAndUnknownIds", {1, 1, 2, 9999}, {1, 5, 5, 77}, "5%", "16%"},
                      FigureCase{"Everything", range(1, 75), range(1, 13), "100%", "100%"}),
    testing_support::CaseName());

// Thirteen foods at four a page fill three pages and leave one food for the fourth, so page index
// 3 is the last.
TEST(FoodAlbum, ShowsTheCoinsHeldAndFourFoodsAPage) {
    TestApp app;
    game::UserInfo info = game::UserInfo::firstStart(app.clock().now());
    info.haveCoin = 1234567;
    info.write(app.savedPath(game::saved::kUserInfo));
    FoodAlbumScreen* album = openFoodAlbum(app, 3);
    EXPECT_EQ(labelText(app, FoodAlbumScreen::kCoinLabelTag), "1,234,567 円");
    EXPECT_TRUE(t::hasText(album, "4/4"));
    EXPECT_TRUE(t::hasText(album, "13品目"));
    EXPECT_EQ(t::spritesOf(album, "chara_zukan.png").size(), 1u);
    // On the last page there is nothing to turn to, so the lit "next" picture must be absent.
    EXPECT_EQ(t::spritesOf(album, "btn_next_highlighted.png").size(), 0u);
}

// Food 2 is met and in the table, 3 is in the table but not met, and 99 is recorded as met but not
// in the table. Only the first may open a card.
TEST(FoodAlbum, AFoodCardOpensOnlyForAMetFoodOfTheTable) {
    TestApp app;
    t::writeFoodsMet(app, {2, 99});
    FoodAlbumScreen* album = openFoodAlbum(app);
    // Food 3 does belong on this page, as a later test finds its button here, so its absence comes
    // from not being met.
    EXPECT_EQ(app.findAnywhere(FoodAlbumScreen::kCardButtonTag + 3), nullptr);
    EXPECT_EQ(app.findAnywhere(FoodAlbumScreen::kCardButtonTag + 99), nullptr);
    // A button of an id the table lacks opens nothing.
    engine::RefPtr<engine::Node> stray = engine::Node::create();
    stray->setTag(FoodAlbumScreen::kCardButtonTag + 99);
    // The handler is called directly because the album made no button for 99 that could be tapped.
    album->charaNewPopup(stray.get());
    EXPECT_EQ(album->getDetailDialog(), nullptr);

    t::tapNode(app, app.findAnywhere(FoodAlbumScreen::kCardButtonTag + 2));
    game::SubDetailLayer* card = album->getDetailDialog();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getFoodId(), 2);
    // Exactly one sound in the list also shows that the stray button before it was silent.
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
    // Beside the card the footer and the tab do nothing.
    app.tap(t::bottomTabX(0), t::kBottomTabY);
    app.tap(160, t::kTop - 95);
    // Leaves time for a screen change to finish if one of the two taps had wrongly started it.
    app.seconds(1);
    EXPECT_EQ(app.screen(), album);
    app.tap(320, 568 - 330); // the close button
    EXPECT_FALSE(album->isDialogOpen());
    EXPECT_EQ(album->getDetailDialog(), nullptr);
}

// A stored page of 4 would reopen the character album there, so arriving on page 0 shows that the
// tab resets it.
TEST(FoodAlbum, TheTabLeadsBackToTheCharacterAlbumOnItsFirstPage) {
    TestApp app;
    app.prefs().setIntegerForKey(game::keys::kAlbumCharaOffset, 4);
    openFoodAlbum(app);
    app.tap(160, t::kTop - 95);
    app.seconds(0.6f);
    auto* album = dynamic_cast<game::CharaAlbumScreen*>(app.screen());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getPage(), 0);
}

// The first tap decides. The second falls while the album is already leaving and must not redirect
// it to the shop.
TEST(FoodAlbum, TwoFooterTapsSwitchOnceAndTheLettersTabLeadsToTheLetters) {
    TestApp app;
    FoodAlbumScreen* album = openFoodAlbum(app);
    app.tap(t::bottomTabX(3), t::kBottomTabY); // letters
    app.tap(t::bottomTabX(2), t::kBottomTabY); // the shop, while the fade runs
    EXPECT_TRUE(album->isLeaving());
    app.seconds(1.5f);
    EXPECT_NE(dynamic_cast<game::LettersScreen*>(app.screen()), nullptr);
}

// No album record is written here, only the stock, so the first visit has to build the record.
// Food 3 is met because its second number is above zero, food 4 has zero and isn't, and food 1
// counts despite its zero because it is met from the start.
TEST(FoodAlbum, FoodsHeldBeforeTheRecordAreMetAtTheFirstVisit) {
    TestApp app;
    game::OwnedListFile::write(app.dataDir(), game::saved::kHaveFood, {{1, 0}, {3, 2}, {4, 0}});
    openFoodAlbum(app);
    // Read back from the file, so the test covers what was saved as well as what is on screen.
    const game::AlbumList met = game::AlbumListFile::read(app.savedPath(game::saved::kAlbumSub));
    EXPECT_TRUE(game::albumContains(met, 1));
    EXPECT_TRUE(game::albumContains(met, 3));
    EXPECT_FALSE(game::albumContains(met, 4));
    EXPECT_NE(app.findAnywhere(FoodAlbumScreen::kCardButtonTag + 3), nullptr);
}

// --- foods come into the stock and show at the next visit ---

TEST(FoodAlbum, AFoodCollectedOutsideShowsAtTheNextVisit) {
    PotApp pot;
    game::UserInfo info = game::UserInfo::firstStart(pot.now() - 86400);
    info.lastSubTime = static_cast<int>(pot.now());
    pot.writeUserInfo(info);
    // Food 6 is due 100 seconds before now and already marked as shown, so it lies there to be
    // tapped as soon as the pot screen opens in its back view.
    pot.writeSchedule(game::saved::kTimeScheduleSub,
                      {{6, static_cast<int>(pot.now()) - 100, game::ScheduleEntry::kShown}});
    pot.start(game::PotView::Back);
    ASSERT_NE(pot.food(0), nullptr);
    pot.tapNode(pot.food(0));
    pot.app().seconds(1);

    // The album runs in the same app as the pot, so it reads the files the tap has changed. With
    // four foods a page, food 6 falls on page index 1.
    openFoodAlbum(pot.app(), 1);
    EXPECT_NE(pot.app().findAnywhere(FoodAlbumScreen::kCardButtonTag + 6), nullptr);
}

// The letter has to be on screen before its notice button can be tapped, hence the wait and the
// two assertions that stop the test early.
TEST(FoodAlbum, TheFirstLettersFoodShowsAtTheNextVisit) {
    PotApp pot;
    game::UserInfo info = pot.simmering(5, 60);
    info.readLetter = 0;
    info.totalCoin = info.haveCoin = 30;
    pot.writeUserInfo(info);
    pot.start();
    pot.app().seconds(0.5f);
    auto* letter =
        dynamic_cast<game::LetterNewLayer*>(pot.app().findAnywhere(game::PotScreen::kLetterNewTag));
    ASSERT_NE(letter, nullptr);
    ASSERT_TRUE(pot.tapIn(letter, game::DialogLayer::kNoticeTag));

    // Index 2 is the third page, so this also depends on the first letter's food being one that
    // falls there.
    openFoodAlbum(pot.app(), 2);
    EXPECT_NE(
        pot.app().findAnywhere(FoodAlbumScreen::kCardButtonTag + game::PotScreen::kFirstLetterFood),
        nullptr);
}

TEST(FoodAlbum, AFoodRecordedByTheShopOrTheStrollShowsAtTheNextVisit) {
    TestApp app;
    openFoodAlbum(app, 1);
    // The baseline: without this check a food that was met all along would pass the test.
    EXPECT_EQ(app.findAnywhere(FoodAlbumScreen::kCardButtonTag + 7), nullptr);
    const int bought[] = {7};
    // Writes to the data folder while the album is open; the scene is then built anew to pick the
    // food up.
    ASSERT_TRUE(game::recordFoodsMet(app.dataDir(), bought, 500));
    openFoodAlbum(app, 1);
    EXPECT_NE(app.findAnywhere(FoodAlbumScreen::kCardButtonTag + 7), nullptr);
}

} // namespace
