/*
 * Checks what each way out of the rating dialog leaves behind: the value stored for asking again,
 * the callback that answers, the sound, and a closed dialog. One parameterised test taps each of
 * three places in a fresh app, and a separate test covers a dialog created without a close
 * callback.
 */
#include "game/dialogs/RateLayer.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogStage.h"

#include <gtest/gtest.h>

using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

// One tap and its outcome: where it lands, the value it stores, the kind of answer recorded and
// the sound heard. The button text only names the test case.
struct RateCase {
    const char* button;
    engine::Vec2 at;
    int stored;
    const char* answer;
    const char* sound;
};

class RateLayerAnswers : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateLayerAnswers, StoreWhenToAskAgain) {
    const RateCase& c = GetParam();
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    auto* dialog = screen->open(game::RateLayer::create("", screen, screen->ok(), screen->close()));
    app.frames(1);
    app.tap(c.at.x, c.at.y);
    // The fallback 99 is none of the expected values, so a preference that was never written
    // cannot pass for -1 or 5.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kAlreadyReview, 99), c.stored);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].kind, c.answer);
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{c.sound});
    EXPECT_FALSE(game::test::isShown(screen, dialog));
}

// Accept and Decline both store -1 and differ in answer and sound; Corner answers like Decline but
// stores 5.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RateLayerAnswers,
    ::testing::Values(RateCase{"Accept", {210, 408}, -1, "ok", "sounds/effect_enter.mp3"},
                      RateCase{"Decline", {430, 408}, -1, "close", "sounds/effect_button.mp3"},
                      RateCase{"Corner", {590, 787}, 5, "close", "sounds/effect_button.mp3"}),
    [](const auto& testCase) { return std::string(testCase.param.button); });

TEST(RateLayerCorner, StoresLaterEvenWithoutCloseCallback) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    auto* dialog = screen->open(game::RateLayer::create("", screen, screen->ok()));
    app.frames(1);
    // With no close callback the dialog has just these two buttons, and the corner tap below still
    // stores 5 and closes it, only without an answer.
    EXPECT_EQ(game::test::buttonTags(dialog), (std::vector<int>{803, 104}));
    app.tap(590, 787);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kAlreadyReview, 99), 5);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_FALSE(game::test::isShown(screen, dialog));
}

} // namespace
