/*
 * Runs one set of checks over four two-button dialogs, so that they answer, close and sound alike.
 * Each table row opens its dialog on a DialogScreen and gives the points where its buttons are
 * tapped; the screen's counters and recorded answers then show what reached the callbacks and what
 * leaked through to the layer beneath. Accepting must run the callback while the dialog is still
 * attached, and declining only after it has been removed. Two single tests at the end cover a
 * dialog without an opener and the quit dialog's text.
 */
#include "game/dialogs/DialogStage.h"
#include "game/dialogs/GameEndLayer.h"
#include "game/dialogs/RateLayer.h"
#include "game/dialogs/RewardConfirmLayer.h"
#include "game/pot/ChangeTimeLayer.h"

#include <gtest/gtest.h>

#include <functional>

using game::DialogLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

constexpr const char* kEnter = "sounds/effect_enter.mp3";
constexpr const char* kButton = "sounds/effect_button.mp3";

// A two-button dialog as its opener builds it, and where its buttons are.
struct Confirmation {
    const char* name;
    // With withClose false the row passes nullptr as the close callback, which is how a dialog is
    // built without its decline button.
    std::function<DialogLayer*(DialogScreen*, bool withClose)> open;
    // Looked up among the menu's button tags: 801 for ChangeTimeLayer, 803 for the other three.
    int acceptTag;
    engine::Vec2 accept;
    engine::Vec2 decline;
};

// RewardConfirmLayer has its buttons at y 303 where the others have them at 408, so each row
// carries its own points.
const Confirmation kConfirmations[] = {
    {"GameEndLayer",
     [](DialogScreen* s, bool withClose) {
         return s->open(
             game::GameEndLayer::create("", s, s->ok(), withClose ? s->close() : nullptr));
     },
     803,
     {210, 408},
     {430, 408}},
    {"RateLayer",
     [](DialogScreen* s, bool withClose) {
         return s->open(game::RateLayer::create("", s, s->ok(), withClose ? s->close() : nullptr));
     },
     803,
     {210, 408},
     {430, 408}},
    {"RewardConfirmLayer",
     [](DialogScreen* s, bool withClose) {
         return s->open(
             game::RewardConfirmLayer::create("", s, s->ok(), withClose ? s->close() : nullptr));
     },
     803,
     {210, 303},
     {430, 303}},
    {"ChangeTimeLayer",
     [](DialogScreen* s, bool withClose) {
         return s->open(game::ChangeTimeLayer::create(
             "", s, s->ok(), withClose ? s->close() : nullptr, 1, false, 0));
     },
     801,
     {210, 408},
     {430, 408}},
};

class ConfirmationTest : public ::testing::TestWithParam<Confirmation> {
protected:
    // Must be declared before screen, whose initializer already runs a scene on it.
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

TEST_P(ConfirmationTest, TapsOutsideTheButtonsChangeNothingBeneath) {
    DialogLayer* dialog = GetParam().open(screen, true);
    app.frames(1);
    // With buttons at x 210 and 430, the point (320, 408) falls in the gap midway between them in
    // the rows whose buttons are at y 408.
    for (engine::Vec2 p : {engine::Vec2{20, 20}, engine::Vec2{320, 568}, engine::Vec2{620, 1100},
                           engine::Vec2{320, 408}}) {
        app.tap(p.x, p.y);
    }
    app.drag(20, 900, 600, 200);
    EXPECT_EQ(screen->buttonTaps, 0);
    // The screen counts each touch that begins on it, so zero means the dialog swallowed the
    // touches and not merely that the button was missed.
    EXPECT_EQ(screen->layerTouches, 0);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    EXPECT_TRUE(app.audio().effectsPlayed().empty());
}

TEST_P(ConfirmationTest, AcceptCallsOnlyOkWhileShownThenCloses) {
    DialogLayer* dialog = GetParam().open(screen, true);
    app.frames(1);
    app.tap(GetParam().accept.x, GetParam().accept.y);
    ASSERT_EQ(screen->answers.size(), 1u);
    // The last field is true: the callback ran while the dialog was still a child of the screen,
    // and the removal came after it.
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kEnter});
    // The screen beneath works again.
    app.tap(320, 568);
    // The button beneath fills the screen, so exactly one tap also proves that the accepting tap
    // did not fall through to it.
    EXPECT_EQ(screen->buttonTaps, 1);
}

TEST_P(ConfirmationTest, DeclineCallsOnlyCloseAfterRemoval) {
    DialogLayer* dialog = GetParam().open(screen, true);
    app.frames(1);
    app.tap(GetParam().decline.x, GetParam().decline.y);
    ASSERT_EQ(screen->answers.size(), 1u);
    // Here the last field is false: the dialog is detached first. The recording callback still
    // calls getParent() on it, so the node has to outlive its removal until the callback returns.
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"close", dialog, false}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
    EXPECT_EQ(screen->buttonTaps, 0);
}

TEST_P(ConfirmationTest, WithoutCloseCallbackOnlyTheAcceptButton) {
    DialogLayer* dialog = GetParam().open(screen, false);
    app.frames(1);
    std::vector<int> tags = game::test::buttonTags(dialog);
    // buttonTags() gives an empty list when there is no menu, which would satisfy this line alone;
    // the accept button counted next rules that out.
    EXPECT_EQ(std::count(tags.begin(), tags.end(), DialogLayer::kDeclineTag), 0);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), GetParam().acceptTag), 1);
    // Where the decline button would be, the tap ends at the blocker.
    app.tap(GetParam().decline.x, GetParam().decline.y);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    EXPECT_EQ(screen->buttonTaps, 0);
}

TEST_P(ConfirmationTest, BackKeyStillReachesTheScreenAndLeavesTheDialog) {
    DialogLayer* dialog = GetParam().open(screen, true);
    app.frames(1);
    app.keyBack();
    // A close callback was given, yet the back key does not detach the dialog.
    EXPECT_TRUE(game::test::isShown(screen, dialog));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ConfirmationTest, ::testing::ValuesIn(kConfirmations),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ConfirmationWithoutOpener, AcceptStillClosesSilently) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    // With a null opener the ok callback is never run and no effect is heard, but the tap must
    // still remove the dialog.
    auto* dialog =
        screen->open(game::GameEndLayer::create("", nullptr, screen->ok(), screen->close()));
    app.frames(1);
    app.tap(210, 408);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(app.audio().effectsPlayed().empty());
}

TEST(GameEndLayerText, AsksWhetherToQuit) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    // The text passed in does not show: the only label is the fixed question. The close callback
    // is left out, relying on its default.
    auto* dialog = screen->open(game::GameEndLayer::create("ignored", screen, screen->ok()));
    EXPECT_EQ(game::test::labelsOf(dialog), std::vector<std::string>{"ゲームを終了します"});
    EXPECT_EQ(dialog->getOpacity(), 200);
}

} // namespace
