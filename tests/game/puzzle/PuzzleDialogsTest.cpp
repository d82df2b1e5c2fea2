/*
 * Opens the two puzzle dialogs on a test stage, taps them at fixed screen positions and checks the
 * answers the stage recorded. The ready dialog picks its form, text and buttons from two saved
 * values, the tutorial flag and the medal count, so these are stored before it is created. The
 * result dialog gets its coin count as an argument instead. Callbacks show up as entries in the
 * stage's answers list, which the tests compare along with the sounds played.
 */
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogStage.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/puzzle/PuzzleResultLayer.h"
#include "game/services/Links.h"

#include <gtest/gtest.h>

using game::PuzzleReadyLayer;
using game::PuzzleResultLayer;
using game::test::DialogScreen;
using platform::RecordingActivityHost;
using testing_support::TestApp;

namespace {

constexpr const char* kButton = "sounds/effect_button.mp3";
constexpr float kButtonY = 568 - 160;
// With both buttons shown they lie 110 to either side of the middle, x 320: accept on the left,
// decline on the right.
constexpr float kAcceptX = 210;
constexpr float kDeclineX = 430;

// Holds an app with a dialog stage on it. The app is declared before the screen because members
// are built in declaration order and the stage is made from the app.
class PuzzleDialogTest : public ::testing::Test {
protected:
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);

    PuzzleReadyLayer* openReady(bool tutorial, int medals) {
        app.prefs().setBoolForKey(game::keys::kIsTutorial, tutorial);
        app.prefs().setIntegerForKey(game::keys::kHaveMedal, medals);
        // Passing a close callback gives the dialog its decline button; a test below leaves it out
        // and gets accept alone.
        auto* dialog =
            screen->open(PuzzleReadyLayer::create("", screen, screen->ok(), screen->close()));
        app.frames(1);
        return dialog;
    }
};

// The tags of the buttons a player can see and tap.
std::vector<int> visibleButtons(const engine::Node* dialog) {
    std::vector<int> tags;
    // Goes by the visible flag, so a button that is in the menu but hidden is left out.
    for (const auto& item : dialog->getChildByTag(game::DialogLayer::kMenuTag)->getChildren()) {
        if (item->isVisible()) {
            tags.push_back(item->getTag());
        }
    }
    return tags;
}

// Saved values and the dialog they should lead to. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct ReadyCase {
    const char* name;
    bool tutorial;
    int medals;
    PuzzleReadyLayer::Form form;
    const char* text;
    std::vector<int> buttons; // visible ones
};

// Joins the dialog fixture with the parameter interface, so one test body runs once per ReadyCase,
// with a new app each time.
class ReadyForms : public PuzzleDialogTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyForms, TextAndButtonsFollowTheSavedMarks) {
    const ReadyCase& c = GetParam();
    PuzzleReadyLayer* dialog = openReady(c.tutorial, c.medals);
    EXPECT_EQ(dialog->getForm(), c.form);
    EXPECT_EQ(game::test::labelsOf(dialog), std::vector<std::string>{c.text});
    EXPECT_EQ(visibleButtons(dialog), c.buttons);
}

// Tag 803 is accept and 103 is decline. The tutorial flag wins over the medals, so four medals
// still give Practice, while -1 medals is treated like 0. With neither practice nor medals,
// decline is all that remains.
INSTANTIATE_TEST_SUITE_P(
    Marks, ReadyForms,
    ::testing::Values(ReadyCase{"PracticeWithoutMedals",
                                true,
                                0,
                                PuzzleReadyLayer::Form::Practice,
                                "パズルで小判ゲットにゃ～\nまずは練習するにゃ！",
                                {803, 103}},
                      ReadyCase{"PracticeWhateverTheMedals",
                                true,
                                4,
                                PuzzleReadyLayer::Form::Practice,
                                "パズルで小判ゲットにゃ～\nまずは練習するにゃ！",
                                {803, 103}},
                      ReadyCase{"NoMedals",
                                false,
                                0,
                                PuzzleReadyLayer::Form::NoMedals,
                                "ミルモコのにゃんこを\n集めた回数だけ\nパズルができるにゃ！",
                                {103}},
                      ReadyCase{"NeverComputedCountsAsNone",
                                false,
                                -1,
                                PuzzleReadyLayer::Form::NoMedals,
                                "ミルモコのにゃんこを\n集めた回数だけ\nパズルができるにゃ！",
                                {103}},
                      ReadyCase{"Medals",
                                false,
                                3,
                                PuzzleReadyLayer::Form::Medals,
                                "3回パズルができるにゃ！\n小判をゲットするにゃ～！",
                                {803, 103}}),
    [](const ::testing::TestParamInfo<ReadyCase>& param) { return param.param.name; });

TEST_F(PuzzleDialogTest, AcceptStartsTheGameAndSpendsNothing) {
    PuzzleReadyLayer* dialog = openReady(false, 2);
    app.tap(kAcceptX, kButtonY);
    ASSERT_EQ(screen->answers.size(), 1u);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
    // Still 2, because a medal is spent when the puzzle scene starts, not when the dialog is
    // accepted.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kHaveMedal, 0), 2);
}

TEST_F(PuzzleDialogTest, DeclineAnswersAfterTheDialogIsGone) {
    PuzzleReadyLayer* dialog = openReady(true, 0);
    app.tap(kDeclineX, kButtonY);
    ASSERT_EQ(screen->answers.size(), 1u);
    // The last field sets a decline apart from an accept, which has true there.
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"close", dialog, false}));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
}

TEST_F(PuzzleDialogTest, WithoutMedalsTheOnlyButtonDeclines) {
    PuzzleReadyLayer* dialog = openReady(false, 0);
    app.tap(kAcceptX, kButtonY); // where the hidden accept button lies
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    // Decline normally sits at x 430; as the one visible button it answers a tap in the middle.
    app.tap(320, kButtonY);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].kind, "close");
    EXPECT_FALSE(game::test::isShown(screen, dialog));
}

TEST_F(PuzzleDialogTest, WithoutACloseCallbackOnlyAcceptIsOffered) {
    app.prefs().setBoolForKey(game::keys::kIsTutorial, false);
    app.prefs().setIntegerForKey(game::keys::kHaveMedal, 1);
    // create() is called without its last argument, so a decline would have nothing to call.
    auto* dialog = screen->open(PuzzleReadyLayer::create("", screen, screen->ok()));
    app.frames(1);
    EXPECT_EQ(visibleButtons(dialog), std::vector<int>{803});
}

TEST_F(PuzzleDialogTest, ResultShowsTheCoinsAndAcknowledges) {
    auto* dialog = screen->open(PuzzleResultLayer::create("", screen, screen->ok(), 1520));
    app.frames(1);
    std::vector<std::string> texts = game::test::labelsOf(dialog);
    // Asserted rather than expected, because texts[0] is read next and would be out of range on an
    // empty list.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "1520両ゲットにゃ～！");
    EXPECT_EQ(game::test::buttonTags(dialog), std::vector<int>{801});

    app.tap(320 - 150, 568); // the other game's button
    EXPECT_EQ(app.host().callsNamed("launchUrl"), (std::vector<RecordingActivityHost::Call>{
                                                      {RecordingActivityHost::Operation::DoFunction,
                                                       "launchUrl",
                                                       {game::links::kPuzzlePage}}}));
    // Following the link leaves the dialog open and unanswered, so the ok button below still
    // works.
    EXPECT_TRUE(screen->answers.empty());

    app.tap(320, kButtonY);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    // One entry for two taps: the link and the ok button do not both make the button sound.
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
}

} // namespace
