/*
 * Times the tutorial pages: when the button that accepts a page appears, where it sits, and which
 * taps the dialog keeps from the screen beneath. The tests advance the app's clock in steps just
 * short of and just past the expected delay, look the button up by tag, and tap it. Ordinary
 * pages, pages whose button is a mark on the picture, and an unknown page number are covered.
 */
#include "game/dialogs/TutorialLayer.h"
#include "game/dialogs/DialogStage.h"

#include <gtest/gtest.h>

using game::TutorialLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

// The capital S belongs to the expected name, as the played effects are compared exactly.
constexpr const char* kSound = "Sounds/effect_button.mp3";

class TutorialLayerTest : public ::testing::Test {
protected:
    TutorialLayer* open(int page) {
        return screen->open(TutorialLayer::create("", screen, screen->ok(), page));
    }
    // Returns null while the menu or button 801 is absent, which is how the tests tell that the
    // delay is still running. Look it up again after time has passed rather than keeping an early
    // result.
    engine::Node* okButton(TutorialLayer* dialog) {
        engine::Node* menu = dialog->getChildByTag(game::DialogLayer::kMenuTag);
        return menu ? menu->getChildByTag(801) : nullptr;
    }

    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

TEST_F(TutorialLayerTest, OkButtonGrowsAfterAFifthOfASecond) {
    TutorialLayer* dialog = open(0);
    app.frames(1);
    EXPECT_EQ(okButton(dialog), nullptr);
    // One frame plus 0.25 s passes the fifth of a second after which the button is added.
    app.seconds(0.25f);
    engine::Node* ok = okButton(dialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getPosition(), (engine::Vec2{320, 270}));
    // Leaves time for the growth to finish, so the scale is exactly 1 before the tap.
    app.seconds(0.3f);
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);
    app.tap(320, 270);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_TRUE(screen->answers[0].dialogShown);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kSound});
}

TEST_F(TutorialLayerTest, ATapMarkPageHasNoOkButtonAndAcceptsOnTheMark) {
    struct Case {
        int page;
        engine::Vec2 circle;
    };
    // Both pages share one screen, so the first must be closed before the second opens, and the
    // answers add up to 2 at the end.
    for (const Case& c : {Case{7, {226, 144}}, Case{10, {580, 594}}}) {
        TutorialLayer* dialog = open(c.page);
        app.seconds(2);
        // The mark carries the same tag 801 as the OK button; its position and being the menu's
        // only child show which one it is.
        engine::Node* mark = okButton(dialog);
        ASSERT_NE(mark, nullptr) << c.page;
        EXPECT_EQ(mark->getPosition(), c.circle) << c.page;
        EXPECT_EQ(dialog->getChildByTag(game::DialogLayer::kMenuTag)->getChildrenCount(), 1u);
        app.tap(c.circle.x, c.circle.y);
        EXPECT_FALSE(game::test::isShown(screen, dialog)) << c.page;
    }
    EXPECT_EQ(screen->answers.size(), 2u);
}

TEST_F(TutorialLayerTest, AnUnknownPageShowsOnlyTheOkButtonAfterASecond) {
    TutorialLayer* dialog = open(42);
    // An unknown page waits longer than page 0: nothing at 0.8 s, the button by 1.2 s.
    app.seconds(0.8f);
    EXPECT_EQ(okButton(dialog), nullptr);
    app.seconds(0.4f);
    ASSERT_NE(okButton(dialog), nullptr);
    app.seconds(0.3f);
    app.tap(320, 270);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(screen->answers.size(), 1u);
}

TEST_F(TutorialLayerTest, TheTopOfTheScreenStaysFree) {
    TutorialLayer* dialog = open(0);
    app.frames(1);
    app.tap(320, 1100); // above the blocker: the screen's own button takes it
    EXPECT_EQ(screen->buttonTaps, 1);
    app.tap(320, 900); // on the blocker
    app.tap(320, 10);
    // Still 1: neither of the two taps on the blocker reached the screen's button.
    EXPECT_EQ(screen->buttonTaps, 1);
    EXPECT_TRUE(game::test::isShown(screen, dialog));
}

} // namespace
