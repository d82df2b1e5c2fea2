/*
 * Covers the two letter dialogs: the popup that shows a letter's text until its button is tapped,
 * and the pause that shows no text, swallows touches for a third of a second and then answers by
 * itself. Both are opened on the shared dialog screen, whose counters of button taps and layer
 * touches reveal whether anything got past the dialog. Time is counted in frames, 60 to the
 * second.
 */
#include "game/dialogs/DialogStage.h"
#include "game/letters/LetterNewLayer.h"
#include "game/letters/LetterViewLayer.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using game::LetterNewLayer;
using game::LetterViewLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

constexpr const char* kButton = "sounds/effect_button.mp3";

class LetterDialogTest : public ::testing::Test {
protected:
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

// A letter number and the complete label text expected for it.
struct LetterCase {
    int letter;
    const char* text;
};

class LetterText : public LetterDialogTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterText, ShowsFirstLineAndBody) {
    const LetterCase& c = GetParam();
    auto* dialog = screen->open(LetterNewLayer::create("", screen, screen->ok(), c.letter));
    app.frames(1);
    // First line and body form a single label joined by a line break, so a letter without a body
    // ends in the break and an unknown letter shows the break alone.
    EXPECT_EQ(game::test::labelsOf(dialog), std::vector<std::string>{c.text});
    EXPECT_EQ(game::test::buttonTags(dialog), std::vector<int>{801});
    app.tap(320, 408);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LetterText,
    ::testing::Values(
        LetterCase{1,
                   "はじめてのお手紙だにゃ\n煮込んでくれてありがとう。\nおれいにチーズをどうぞ。\n"
                   "具材を入れて煮込んでみてね。"},
        LetterCase{10, "ねむいにゃ\n"}, // "z": no body
        LetterCase{99, "\n"}),
    [](const auto& testCase) {
        return "Letter" + std::to_string(testCase.param.letter);
    }); // no such letter: an empty popup

TEST_F(LetterDialogTest, NewLetterIgnoresTapsOutsideItsButton) {
    auto* dialog = screen->open(LetterNewLayer::create("", screen, screen->ok(), 2));
    app.frames(1);
    app.tap(320, 900);
    // This point lies within the area of the screen's own button or layer, so the zero counts
    // below show that the popup holds touches even away from its button.
    app.tap(320, 568);
    EXPECT_EQ(screen->buttonTaps, 0);
    EXPECT_EQ(screen->layerTouches, 0);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(game::test::isShown(screen, dialog));
}

TEST_F(LetterDialogTest, PauseHoldsEveryTouchForAThirdOfASecondThenHandsOver) {
    auto* dialog = screen->open(LetterViewLayer::create("", screen, screen->ok(), 5, 7));
    EXPECT_EQ(dialog->getLetter(), 5);
    // The pause has no text of its own, unlike the popup.
    EXPECT_TRUE(game::test::labelsOf(dialog).empty());
    app.frames(1);
    // Keeps tapping through the first part of the hold; with the frame before, 11 frames have run
    // when the loop ends.
    for (int i = 0; i < 5; ++i) {
        app.tap(320, 568); // two frames each: 10 frames in all
    }
    EXPECT_EQ(screen->buttonTaps, 0);
    EXPECT_EQ(screen->layerTouches, 0);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(game::test::isShown(screen, dialog));

    // 11 + 5 = 16 frames, about 0.27 s.
    app.frames(5); // 16 frames: still inside the hold
    EXPECT_TRUE(screen->answers.empty());
    app.frames(4); // 20 frames: 0.33 s
    ASSERT_EQ(screen->answers.size(), 1u);
    // The answer comes from the timer, with no tap on a button, and it arrives while the dialog is
    // still shown.
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});

    // A further second brings no second answer, so the hand-over happens once.
    app.frames(60);
    EXPECT_EQ(screen->answers.size(), 1u);
    // The same spot that was blocked during the hold now reaches the screen's button.
    app.tap(320, 568);
    EXPECT_EQ(screen->buttonTaps, 1);
}

} // namespace
