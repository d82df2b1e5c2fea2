/*
 * Runs the character album inside a test app and checks its pages, the card it opens, the saved
 * list of met cats, the advert countdown and the ways out of the screen. A test first writes
 * preferences and saved files, then opens the album, taps nodes or design points, and reads back
 * nodes, preferences, sounds and host calls. Opening again runs a new scene in the same app, so
 * stored values carry over while pointers to the earlier album go stale. Some tests use the app's
 * default tables; others use a copied folder with thirteen cats, which fixes the page count at
 * three.
 */
#include "game/album/CharaAlbumScreen.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"

#include "game/album/AlbumStage.h"
#include "game/album/FoodAlbumScreen.h"
#include "game/letters/LettersScreen.h"
#include "game/pot/PotScreenFixture.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/puzzle/PuzzleScreen.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>

using game::CharaAlbumScreen;
using testing_support::TestApp;
namespace t = game::test;

namespace {

// Tests compare the whole list of played effects with one of these two, so an extra sound fails as
// well as a wrong one.
constexpr const char* kButton = "sounds/effect_button.mp3";
constexpr const char* kMenu = "sounds/effect_menu.mp3";

// Thirteen cats; the fifth row is cat 57.
std::string thirteenCats() {
    std::string json = "[";
    for (int row = 1; row <= 13; ++row) {
        // Id and place differ for one cat only. Code that confuses the two would show "No.57"
        // instead of "No.05", or open the card of cat 5.
        const int id = row == 5 ? 57 : row;
        // The std::string in the middle is needed: the separator and "[" are both plain character
        // pointers, which cannot be added to each other.
        json += (row > 1 ? "," : "") + std::string("[") + std::to_string(id) + ",\"ねこ" +
                std::to_string(id) + "\",\"せつめい\",5,1,10]";
    }
    return json + "]";
}

class CharaAlbumScreenTest : public ::testing::Test {
protected:
    CharaAlbumScreenTest() : CharaAlbumScreenTest(TestApp::Options{}) {}
    // One app at a time: the engine has one scene host.
    explicit CharaAlbumScreenTest(TestApp::Options options)
        : app_(std::make_unique<TestApp>(std::move(options))), app(*app_) {}

    // The page goes into the preferences before the scene is built, because that is where the
    // album takes it from. The result is null when the screen on top is not a character album.
    CharaAlbumScreen* open(TestApp& on, int page) {
        on.prefs().setIntegerForKey(game::keys::kAlbumCharaOffset, page);
        on.run(CharaAlbumScreen::scene());
        return dynamic_cast<CharaAlbumScreen*>(on.screen());
    }
    CharaAlbumScreen* open(int page = 0) { return open(app, page); }

    // Declared before app: members are initialised in order of declaration, and app binds to
    // *app_.
    std::unique_ptr<TestApp> app_;
    TestApp& app;
};

// A resources folder whose chara table holds thirteen cats.
struct ThirteenCatTables {
    // The table is written in the constructor, so the folder is complete before options() hands
    // out its path.
    ThirteenCatTables() { tables.write("game_chara.json", thirteenCats()); }
    TestApp::Options options() const {
        TestApp::Options options;
        options.resources = tables.dir();
        return options;
    }
    pot_test::TableCopy tables;
};

// The album over a table of thirteen cats.
class ThirteenCats : protected ThirteenCatTables, public CharaAlbumScreenTest {
protected:
    // The table base comes first in the base list, so its folder is filled before the app is built
    // from options(), and it is destroyed only after the app is gone.
    ThirteenCats() : CharaAlbumScreenTest(ThirteenCatTables::options()), small(&app) {}
    CharaAlbumScreen* openSmall(int page) { return open(*small, page); }

    // The same app as the fixture's app, not a second one.
    TestApp* small;
};

// The page is the stored number counted from 0, while the label counts from 1: page 2 reads "3/3".
struct PageCase {
    int page;
    const char* label;
    int cells;
    bool previous;
    bool next;
};

class ThirteenCatPages : public ThirteenCats, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ThirteenCatPages, ShowTheirCellsLabelAndButtons) {
    const PageCase& c = GetParam();
    CharaAlbumScreen* album = openSmall(c.page);
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(t::hasText(album, c.label));
    std::vector<engine::Sprite*> frames = t::spritesOf(album, "chara_zukan.png");
    EXPECT_EQ(static_cast<int>(frames.size()), c.cells);
    if (c.cells == 1) {
        // The one cell of the last page sits in the upper-left place.
        EXPECT_FLOAT_EQ(frames[0]->getPositionX(), 160);
        EXPECT_FLOAT_EQ(frames[0]->getPositionY(), t::kTop - 275);
    }
    // A button shows its picture twice: plain and pressed.
    EXPECT_EQ(t::spritesOf(album, "btn_back_highlighted.png").size(), c.previous ? 2u : 0u);
    EXPECT_EQ(t::spritesOf(album, "btn_next_highlighted.png").size(), c.next ? 2u : 0u);
}

// The label of page 2147483647 is one more than an int can hold, so the addition has to happen in
// a wider type. Test names may contain only letters, digits and underscores, so the page number
// goes through caseNumber rather than being printed with its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Pages, ThirteenCatPages,
    ::testing::Values(PageCase{0, "1/3", 6, false, true}, PageCase{1, "2/3", 6, true, true},
                      PageCase{2, "3/3", 1, true, false},
                      // Beyond the album and below it: empty, with a way back.
                      PageCase{7, "8/3", 0, true, false}, PageCase{-4, "-3/3", 0, false, true},
                      PageCase{2147483647, "2147483648/3", 0, true, false}),
    [](const auto& testCase) { return "Page" + testing_support::caseNumber(testCase.param.page); });

TEST_F(ThirteenCats, AMetCatIsNumberedByItsPlaceAndOpensItsOwnCard) {
    t::writeCatsMet(*small, {57});
    CharaAlbumScreen* album = openSmall(0);
    EXPECT_TRUE(t::hasText(album, "No.05"));
    EXPECT_TRUE(t::hasText(album, "ねこ57"));
    // Five silhouettes, one cat in colour.
    const std::vector<std::string> texts = t::textsUnder(album);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "？？？？"), 5);
    // The tag is the base plus the cat's id, not its place in the table.
    engine::Node* button = small->findAnywhere(CharaAlbumScreen::kCardButtonTag + 57);
    ASSERT_NE(button, nullptr);
    // Row 5 is index 4 on a page of two columns: 4 % 2 = 0 gives the left column at x 160, and 4 /
    // 2 = 2 gives the third line down.
    EXPECT_EQ(t::middleOf(button), engine::Vec2(160, t::kTop - 310 - 520));
    t::tapNode(*small, button);
    ASSERT_NE(album->getDetailDialog(), nullptr);
    EXPECT_EQ(album->getDetailDialog()->getCharaId(), 57);
    EXPECT_EQ(album->getSelectedChara(), 57);
}

TEST_F(ThirteenCats, PageButtonsWriteAPageOfTheAlbum) {
    // From far beyond the album the previous button leads to its last page.
    openSmall(40);
    // Either of the button's two pictures leads to the tap. With no button on the page, at(0)
    // throws instead of reading past the end.
    t::tapNode(*small, t::spritesOf(small->screen(), "btn_back_highlighted.png").at(0));
    small->frames(1);
    // Thirteen cats at six a page end on page 2, not on 39, which is one less than the stored 40.
    // The fallback -9 is no valid result, so a missing key cannot pass.
    EXPECT_EQ(small->prefs().getIntegerForKey(game::keys::kAlbumCharaOffset, -9), 2);
    // The screen is asked for anew, since the album tapped above may have been replaced.
    auto* album = dynamic_cast<CharaAlbumScreen*>(small->screen());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getPage(), 2);
    // From below it the next button leads to the first page.
    openSmall(-3);
    t::tapNode(*small, t::spritesOf(small->screen(), "btn_next_highlighted.png").at(0));
    small->frames(1);
    EXPECT_EQ(small->prefs().getIntegerForKey(game::keys::kAlbumCharaOffset, -9), 0);
}

TEST_F(CharaAlbumScreenTest, ACardClosedCallsBackOnceAndTapsBesideItReachNothing) {
    t::writeCatsMet(app, {1});
    CharaAlbumScreen* album = open();
    t::tapNode(app, app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 1));
    // Held here so that it can be asked after the album let it go.
    const engine::RefPtr<game::CharaDetailLayer> card(album->getDetailDialog());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(album->isDialogOpen());

    // The footer, another cat's place and the album tabs lie under the card's dim: nothing
    // happens.
    app.tap(t::topTabX(0), t::kTopTabY);
    app.tap(480, t::kTop - 300);
    app.tap(320, 64);
    // Long enough for a switch started by one of these taps to become visible; isLeaving() catches
    // one still under way.
    app.seconds(1.5f);
    EXPECT_EQ(app.screen(), album);
    EXPECT_FALSE(album->isLeaving());
    EXPECT_FALSE(card->isClosed());

    app.tap(320 + 250, 568 + 219); // the close button
    // Either sign of closing will do. The card can be asked at all only because of the reference
    // held above.
    EXPECT_TRUE(card->isClosed() || card->getParent() == nullptr);
    EXPECT_FALSE(album->isDialogOpen());
    EXPECT_EQ(album->getDetailDialog(), nullptr);
    // The album answers taps again: a second card opens.
    t::tapNode(app, app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 1));
    EXPECT_NE(album->getDetailDialog(), nullptr);
}

TEST_F(CharaAlbumScreenTest, CatsThatAreNotMetHaveNoButton) {
    // Unknown ids and duplicates in the saved list change nothing.
    t::writeCatsMet(app, {2, 2, 999});
    CharaAlbumScreen* album = open();
    EXPECT_NE(app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 2), nullptr);
    EXPECT_EQ(app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 1), nullptr);
    // Calls the handler directly with the button of cat 2, without going through a tap.
    album->charaNewPopup(app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 2));
    ASSERT_NE(album->getDetailDialog(), nullptr);
}

TEST_F(CharaAlbumScreenTest, AnAlbumFileThatIsNoDictionaryIsMovedAsideAndEveryCatIsUnmet) {
    {
        // The inner block closes the stream, so the text is on disk before the album reads it.
        // This first file is a valid property list with the wrong root; the second one cannot be
        // parsed at all.
        std::ofstream out(app.savedPath(game::saved::kAlbumChara));
        out << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>1</string></array>"
               "</plist>";
    }
    open();
    EXPECT_EQ(app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 1), nullptr);
    {
        std::ofstream out(app.savedPath(game::saved::kAlbumChara));
        out << "not a property list";
    }
    open();
    EXPECT_TRUE(std::filesystem::exists(app.savedPath("albch.plist.corrupt")));
    EXPECT_EQ(app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 1), nullptr);
}

// With the counter at 1, a visit to page 1 changes nothing, while a visit to page 0 shows the
// popup and sets the counter to 10. The next nine visits stay quiet and the tenth shows it again.
TEST_F(CharaAlbumScreenTest, OnlyTheFirstPageCountsDownToThePopupAdvert) {
    app.prefs().setIntegerForKey(game::keys::kGfPopupCount, 1);
    open(1);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kGfPopupCount, 0), 1);
    EXPECT_TRUE(app.host().callsNamed("gfPopup").empty());
    open(0);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kGfPopupCount, 0), 10);
    EXPECT_EQ(app.host().callsNamed("gfPopup").size(), 1u);
    for (int visit = 0; visit < 9; ++visit) {
        open(0);
    }
    EXPECT_EQ(app.host().callsNamed("gfPopup").size(), 1u);
    open(0);
    EXPECT_EQ(app.host().callsNamed("gfPopup").size(), 2u);
}

TEST_F(CharaAlbumScreenTest, TwoFooterTapsSwitchOnce) {
    CharaAlbumScreen* album = open();
    app.tap(t::topTabX(1), t::kTopTabY); // outside
    app.tap(t::topTabX(3), t::kTopTabY); // the shop, while the fade runs
    EXPECT_TRUE(album->isLeaving());
    // One sound for two taps: the second was refused altogether, not merely overruled by the
    // first.
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kMenu});
    app.seconds(2.5f);
    EXPECT_EQ(app.screen()->getTag(), game::PotScreen::kTag);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kViewMode, 0), 1);
}

TEST_F(CharaAlbumScreenTest, TheAlbumTabsLeadToTheFoodAlbumAndTheLetters) {
    // A page other than 0 is stored first, so the 0 read later proves that the tab resets the food
    // album to its first page. The letters are tested the same way, starting from 2.
    app.prefs().setIntegerForKey(game::keys::kAlbumSubOffset, 3);
    open();
    app.tap(320, 64);
    app.seconds(1);
    EXPECT_NE(dynamic_cast<game::FoodAlbumScreen*>(app.screen()), nullptr);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kAlbumSubOffset, -1), 0);

    app.prefs().setIntegerForKey(game::keys::kLetterAlbumOffset, 2);
    open();
    app.tap(320 + 210, 64);
    app.seconds(1.5f);
    EXPECT_NE(dynamic_cast<game::LettersScreen*>(app.screen()), nullptr);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kLetterAlbumOffset, -1), 0);
}

TEST_F(CharaAlbumScreenTest, ThePuzzleTabAsksFirstAndDecliningLeavesTheAlbumAsItWas) {
    app.prefs().setBoolForKey(game::keys::kIsTutorial, false);
    app.prefs().setIntegerForKey(game::keys::kHaveMedal, 2);
    CharaAlbumScreen* album = open();
    app.tap(t::topTabX(2), t::kTopTabY);
    // The search finds the dialog's touch blocker, and the dialog itself is two parents above it.
    auto* ready = dynamic_cast<game::PuzzleReadyLayer*>(
        app.findAnywhere(game::DialogLayer::kBlockerTag)->getParent()->getParent());
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(album->isDialogOpen());
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
    app.tap(3 * 640 / 4 - 50, 568 - 160); // いいえ
    EXPECT_FALSE(album->isDialogOpen());
    app.seconds(1.5f);
    // The very same album object is still on top, so declining did not rebuild the screen.
    EXPECT_EQ(app.screen(), album);

    app.tap(t::topTabX(2), t::kTopTabY);
    app.tap(640 / 4 + 50, 568 - 160); // はい
    app.seconds(1.5f);
    // The fallback is 5 because 0 is the expected value: a key that was never written must not
    // look like success.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kViewMode, 5), 0);
    EXPECT_NE(dynamic_cast<game::PuzzleScreen*>(app.screen()), nullptr);
}

TEST_F(CharaAlbumScreenTest, ComingBackFromAShareLetsTheCardClose) {
    t::writeCatsMet(app, {3});
    CharaAlbumScreen* album = open();
    t::tapNode(app, app.findAnywhere(CharaAlbumScreen::kCardButtonTag + 3));
    game::CharaDetailLayer* card = album->getDetailDialog();
    ASSERT_NE(card, nullptr);
    t::tapNode(app, app.findAnywhere(game::CharaDetailLayer::kShareTagBase + 3));
    ASSERT_TRUE(card->isSharing());
    // Leaving the app and returning is what ends the share. The card is still open at this point,
    // so its plain pointer can be used until the close button is tapped below.
    app.background();
    app.foreground();
    EXPECT_FALSE(card->isSharing());
    app.tap(320 + 250, 568 + 219);
    EXPECT_FALSE(album->isDialogOpen());
}

} // namespace
