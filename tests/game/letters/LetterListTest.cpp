/*
 * Checks the list of letters first as plain rows built from a small table, then as a screen driven
 * by taps in a test app. How many letters the player has read decides which rows are open, so the
 * tests save that number before the scene runs. A tap on an open row stores the letter's number in
 * the kShowLetterId preference, and the screen opens the letter from there a moment later; this is
 * why time has to pass between a tap and its check. Closing the letter sets the preference back to
 * 0. The last test measures the real table's texts with a renderer.
 */
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/letters/LettersScreen.h"

#include "engine/backend/sdl/HeadlessRenderer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/render/Renderer.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"

#include "game/album/AlbumStage.h"
#include "game/album/CharaAlbumScreen.h"
#include "game/letters/LetterList.h"
#include "game/letters/LetterNewLayer.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using game::LettersScreen;
using testing_support::TestApp;
namespace t = game::test;

namespace {

constexpr const char* kButton = "sounds/effect_button.mp3";

// --- the rows ---

const game::Table kLetters{
    {"1", "30", "1", "1", "はじめて", "ありがとう。$チーズをどうぞ。", "みけより"},
    {"2", "90", "2", "2", "ねむい", "z", "こむぎより"},
    {"3", "150", "3", "3", "みっつめ", "ひとこと", "しろより"},
};

struct RowCase {
    // Rows whose position is at most this number are open: 2 opens the first two of three. Values
    // of 0 and below open none, and 24, beyond the end of the table, opens them all.
    int readLetter;
    // One entry for each row of kLetters, since the test reads it by row index.
    std::vector<bool> open;
};

class LetterRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(LetterRows, OpenOnceReadAndHiddenUntilThen) {
    const std::vector<game::LetterListRow> rows =
        game::letterListRows(kLetters, GetParam().readLetter);
    // Has to stop the test on a mismatch: the loop reads open[k], and each case lists just three
    // values.
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const game::LetterListRow& row = rows[k];
        // Positions count from 1 while k counts from 0, so the first row is 1 and is numbered
        // "1通目".
        EXPECT_EQ(row.position, static_cast<int>(k + 1));
        EXPECT_EQ(row.number, std::to_string(k + 1) + "通目");
        EXPECT_EQ(row.open, GetParam().open[k]) << k;
        // A locked row keeps its number but hides all three texts. What open rows show is checked
        // in LetterRowTexts.
        if (!row.open) {
            EXPECT_EQ(row.firstLine, "？？？？");
            EXPECT_EQ(row.body, "？？？？");
            EXPECT_EQ(row.signature, "？？？？");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LetterRows,
    ::testing::Values(RowCase{-1, {false, false, false}}, RowCase{0, {false, false, false}},
                      RowCase{2, {true, true, false}}, RowCase{24, {true, true, true}}),
    [](const auto& testCase) {
        // A test name may not hold a minus sign, so -1 goes through caseNumber instead of
        // std::to_string.
        return "ReadLetter" + testing_support::caseNumber(testCase.param.readLetter);
    });

TEST(LetterRowTexts, ShowTheFirstLineOfTheBodyAndNothingForZ) {
    // A count of 3 opens every row; a locked one would give only question marks.
    const std::vector<game::LetterListRow> rows = game::letterListRows(kLetters, 3);
    EXPECT_EQ(rows[0].firstLine, "はじめて");
    // The body's '$' separates its lines, so of "ありがとう。$チーズをどうぞ。" the row keeps "ありがとう。". A body
    // of "z" stands for no text and gives an empty string.
    EXPECT_EQ(rows[0].body, "ありがとう。");
    EXPECT_EQ(rows[0].signature, "みけより");
    EXPECT_EQ(rows[1].body, "");
    EXPECT_EQ(rows[2].body, "ひとこと");
}

// A measure of whole-width characters only: each is as wide as the font is large.
float squareCharacters(std::string_view text, float fontSize) {
    // Kana and the kanji used here take three bytes each in UTF-8, so bytes / 3 is the number of
    // characters: "はじめて" has 12 bytes, 4 characters, and is 112 wide at size 28.
    return fontSize * static_cast<float>(text.size() / 3);
}

TEST(LetterRowTexts, AFirstLineTooLongForItsRoomIsDrawnSmallerDownToTheSmallest) {
    struct Case {
        const char* text;
        float size;
    };
    // Sizes go down from 28 in whole steps until the text fits. Eleven characters need 308 at 28
    // but 297 at 27; twelve still need 300 at 25, which is too wide, and 288 at 24. The last text
    // has 24 characters and needs 384 even at 16, where the shrinking stops.
    const Case cases[] = {
        {"はじめてのお手紙", 28},                                 // 8 x 28 = 224: fits
        {"はじめてのお手紙だにゃ", 27},                           // 11 x 27 = 297
        {"具材のお店がひらいたにゃ", 24},                         // 12 x 24 = 288
        {"ながいながいながいながいながいながいながいながい", 16}, // wraps at the smallest
    };
    for (const Case& c : cases) {
        // The measure is passed in, so the expected sizes do not depend on a font.
        EXPECT_EQ(game::firstLineFontSize(c.text, squareCharacters), c.size) << c.text;
    }
}

// --- the screen ---

class LetterScreen : public ::testing::Test {
protected:
    // Saves the player's state and only then runs the scene, so that the screen starts with this
    // count of read letters. Gives null if another kind of screen is showing.
    LettersScreen* open(TestApp& on, int readLetter) {
        game::UserInfo info = game::UserInfo::firstStart(on.clock().now() - 1000);
        info.readLetter = readLetter;
        // The header test expects this amount as "2,500 円".
        info.haveCoin = 2500;
        info.write(on.savedPath(game::saved::kUserInfo));
        on.run(LettersScreen::scene());
        return dynamic_cast<LettersScreen*>(on.screen());
    }
    engine::Node* readButton(TestApp& on, int position) {
        // Positions start at 1, so the first row's button has the tag kReadButtonTag + 1.
        return on.findAnywhere(LettersScreen::kReadButtonTag + position);
    }
    std::vector<game::LetterNewLayer*> lettersOpen(TestApp& on) {
        std::vector<game::LetterNewLayer*> open;
        // Looks only at the screen's direct children, which is where an open letter is added.
        for (const auto& child : on.screen()->getChildren()) {
            if (auto* letter = dynamic_cast<game::LetterNewLayer*>(child.get())) {
                open.push_back(letter);
            }
        }
        return open;
    }
    static std::string fileText(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // One app at a time: the engine has one scene host, so a test that plays two apps in turn
    // lets this one go first.
    std::unique_ptr<TestApp> app_ = std::make_unique<TestApp>();
    // Refers to the object app_ owns, so it must not be used after app_.reset(). It also has to be
    // declared after app_.
    TestApp& app = *app_;
};

TEST_F(LetterScreen, ANewPlayerSeesEveryRowLockedButNumbered) {
    // Removes the saved player, and the scene is run directly because open() would write a new
    // one.
    std::remove(app.savedPath(game::saved::kUserInfo).c_str());
    app.run(LettersScreen::scene());
    LettersScreen* list = dynamic_cast<LettersScreen*>(app.screen());
    ASSERT_NE(list, nullptr);
    engine::Node* rows = list->getScrollView()->getContainer();
    EXPECT_EQ(t::spritesOf(rows, "btn_read.png").size(), 0u);
    // Two pictures for each of the 24 rows, 48 in all.
    EXPECT_EQ(t::spritesOf(rows, "btn_read_off.png").size(), 2u * 24);
    EXPECT_TRUE(t::hasText(rows, "1通目"));
    EXPECT_TRUE(t::hasText(rows, "24通目"));
    const std::vector<std::string> texts = t::textsUnder(rows);
    // First line, body and signature are hidden in every row: 3 x 24 = 72 texts.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "？？？？"), 3 * 24);
    // A locked row's button does nothing.
    t::tapNode(app, readButton(app, 1));
    // Gives a letter time to appear. Checked at once, the list would be empty even if the tap had
    // counted.
    app.seconds(0.5f);
    EXPECT_TRUE(lettersOpen(app).empty());
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kShowLetterId, 0), 0);
}

TEST_F(LetterScreen, TheListStartsAtItsTopUnderTheHeader) {
    LettersScreen* list = open(app, 2);
    const float rows = 24 * LettersScreen::kRowHeight;
    // The content is taller than the view and is measured from its bottom, so an offset of 0 would
    // show the last rows. The negative difference brings the top of the first row to the top of
    // the view.
    EXPECT_FLOAT_EQ(list->getScrollView()->getContentOffset().y, LettersScreen::kViewHeight - rows);
    EXPECT_FLOAT_EQ(t::middleOf(readButton(app, 1)).y, 200 + LettersScreen::kViewHeight - 150 + 48);
    EXPECT_EQ(
        dynamic_cast<engine::Label*>(app.findAnywhere(LettersScreen::kCoinLabelTag))->getString(),
        "2,500 円");
}

TEST_F(LetterScreen, TwoQuickTapsOnARowOpenOneLetterAndClosingChangesNothingSaved) {
    open(app, 3);
    // Read once the screen is up, so the comparison at the end covers just the opening and closing
    // of the letter.
    const std::string userInfo = fileText(app.savedPath(game::saved::kUserInfo));
    t::tapNode(app, readButton(app, 2));
    // Comes before the first tap's letter has had time to open, so the screen itself has to ignore
    // it. The single effect below shows that it did.
    t::tapNode(app, readButton(app, 2));
    app.seconds(0.5f);
    std::vector<game::LetterNewLayer*> letters = lettersOpen(app);
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_TRUE(t::hasText(letters[0], "具材のお店がひらいたにゃ\nいい具材を入れて煮込むと\n"
                                       "めずらしいネコが\nあつまってくるんだって。"));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
    // Taps beside the letter reach nothing beneath it.
    t::tapNode(app, readButton(app, 1));
    app.tap(t::bottomTabX(0), t::kBottomTabY);
    app.seconds(0.5f);
    EXPECT_EQ(lettersOpen(app).size(), 1u);
    // Still 2: had the tap on row 1 got past the letter, its number would stand here.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kShowLetterId, 0), 2);

    app.tap(320, 568 - 160);
    app.seconds(0.5f);
    EXPECT_TRUE(lettersOpen(app).empty());
    // The default of -1 differs from 0, so this passes only if closing stored the 0.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kShowLetterId, -1), 0);
    EXPECT_FALSE(dynamic_cast<LettersScreen*>(app.screen())->isDialogOpen());
    EXPECT_EQ(fileText(app.savedPath(game::saved::kUserInfo)), userInfo);
}

TEST_F(LetterScreen, ALetterOpenWhenTheAppEndedOpensAgainAtTheNextVisit) {
    // The fixture's app must be gone before another is made, and from here on app may not be
    // touched.
    app_.reset();
    // Declared outside the block so that the folder outlives the first app and hands its
    // preferences to the second.
    TempFolder data;
    {
        TestApp::Options options;
        options.dataDir = data.folder();
        TestApp first(std::move(options));
        open(first, 5);
        t::tapNode(first, readButton(first, 4));
        // The app ends before the poll has opened it.
    }
    TestApp::Options options;
    options.dataDir = data.folder();
    TestApp second(std::move(options));
    open(second, 5);
    // The stored number does not open the letter during start-up but shortly afterwards, within
    // the quarter second that follows.
    EXPECT_TRUE(lettersOpen(second).empty());
    second.seconds(0.25f);
    std::vector<game::LetterNewLayer*> letters = lettersOpen(second);
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_TRUE(t::hasText(letters[0], "お店の外も見てね\nお店のまわりに\n"
                                       "小判や具材が\n落ちていることがあるよ。"));
}

TEST_F(LetterScreen, AnUnknownLetterNumberOpensAnEmptyLetterThatCloses) {
    // Stored before the scene runs, as if left from an earlier visit. The table has 24 letters, so
    // 99 matches none.
    app.prefs().setIntegerForKey(game::keys::kShowLetterId, 99);
    open(app, 1);
    app.seconds(0.25f);
    std::vector<game::LetterNewLayer*> letters = lettersOpen(app);
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_TRUE(t::hasText(letters[0], "\n"));
    app.tap(320, 568 - 160);
    EXPECT_TRUE(lettersOpen(app).empty());
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kShowLetterId, -1), 0);
}

TEST_F(LetterScreen, TwoFooterTapsSwitchOnce) {
    // A page left over from before: the album opened from the footer has to start at page 0 all
    // the same.
    app.prefs().setIntegerForKey(game::keys::kAlbumCharaOffset, 3);
    LettersScreen* list = open(app, 1);
    app.tap(t::bottomTabX(4), t::kBottomTabY); // the album
    app.tap(t::bottomTabX(1), t::kBottomTabY); // outside, while the fade runs
    // The last use of list, as the fade replaces this screen and the album is fetched anew below.
    EXPECT_TRUE(list->isLeaving());
    app.seconds(1.5f);
    auto* album = dynamic_cast<game::CharaAlbumScreen*>(app.screen());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getPage(), 0);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kViewMode, 0), 0);
}

// Every letter of the table read: on each row the first line stays in the room beside the
// sender's name plate (the row picture's plate starts 446 points from its left) and clear of
// the sender's text, on one line above the body. Measured with the font the game draws with
// when this machine has it.
TEST(LetterRowLayout, EveryFirstLineFitsBesideTheSendersPlate) {
    TestApp::Options options;
    options.renderer = engine::makeHeadlessRenderer();
    TestApp app(std::move(options));
    constexpr float kPlateLeft = 446;
    const game::Table letters = game::TableLoader::load(app.files(), "csv/letter.csv");
    // With an empty table the loop would check nothing and the test would pass.
    ASSERT_FALSE(letters.empty());
    game::UserInfo info = game::UserInfo::firstStart(app.clock().now() - 1000);
    // Opens every row; a locked one would show question marks and its title could not be found.
    info.readLetter = static_cast<int>(letters.size());
    info.write(app.savedPath(game::saved::kUserInfo));
    app.run(LettersScreen::scene());
    auto* list = dynamic_cast<LettersScreen*>(app.screen());
    ASSERT_NE(list, nullptr);
    engine::Node* rows = list->getScrollView()->getContainer();
    engine::Renderer& renderer = engine::Director::get()->renderer();
    // Finds the first label under the rows with exactly this text, or null. The filter lets only
    // labels through, which makes the static_cast below valid.
    const auto labelShowing = [rows](const std::string& text) -> engine::Label* {
        for (engine::Node* node : t::nodesUnder(rows, [&text](engine::Node* n) {
                 auto* label = dynamic_cast<engine::Label*>(n);
                 return label != nullptr && label->getString() == text;
             })) {
            return static_cast<engine::Label*>(node);
        }
        return nullptr;
    };
    for (const game::TableRow& letter : letters) {
        const std::string title = game::cellText(letter, game::col::letter::kFirstLine);
        // Adds the letter's title to any failure message, since all letters share the same checks.
        SCOPED_TRACE(title);
        engine::Label* first = labelShowing(title);
        engine::Label* sender = labelShowing(game::cellText(letter, game::col::letter::kListText));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(sender, nullptr);
        ASSERT_EQ(first->getLines().size(), 1u) << "a first line that wraps runs into the body";
        const float titleRight =
            first->getPositionX() + renderer.measureText(title, first->getFontSize());
        // The sender is right-aligned in its label: its text starts where its width leaves it.
        const float senderLeft = sender->getPositionX() + sender->getContentSize().width -
                                 renderer.measureText(sender->getString(), sender->getFontSize());
        EXPECT_LE(titleRight, kPlateLeft);
        EXPECT_LT(titleRight, senderLeft);
        EXPECT_GE(first->getFontSize(), 16.0f) << "still a size that reads";
        // Above the body's first line, in the same row.
        const float rowBottom = std::floor(sender->getPositionY() / LettersScreen::kRowHeight) *
                                LettersScreen::kRowHeight;
        EXPECT_LE(first->getPositionY(), rowBottom + LettersScreen::kRowHeight);
        // The label's position is its top edge and y grows upwards, so its height is subtracted to
        // find the bottom.
        const float titleBottom = first->getPositionY() - first->getContentSize().height;
        EXPECT_GE(titleBottom, rowBottom + 80) << "the body's top";
    }
}

} // namespace
