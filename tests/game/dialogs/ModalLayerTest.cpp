/*
 * Tests a window dialog whose buttons work only after enableBtn() and which stays on screen for
 * about 0.3 s after it has answered. That delay shapes most of the checks: a closing dialog must
 * ignore further taps, must not be found as the open one, and may overlap with a newer dialog of
 * the same tag. The rest covers where the buttons sit and a window that has none. Plain boxes
 * serve as the window and button pictures.
 */
#include "game/dialogs/ModalLayer.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/DialogStage.h"

#include <gtest/gtest.h>

using game::ModalLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

engine::RefPtr<engine::Node> box(float w, float h) {
    return engine::Sprite::createBox({w, h});
}

class ModalLayerTest : public ::testing::Test {
protected:
    // A 400 x 300 window with two 100 x 50 buttons: OK at (220, 463), close at (420, 463).
    ModalLayer* openTwoButtons() {
        // The leading true gives the layer an opacity of 200; the windows built with false have 0.
        return screen->open(ModalLayer::create(true, box(400, 300), "PAUSE", screen, box(100, 50),
                                               box(100, 50), screen->ok(), box(100, 50),
                                               box(100, 50), screen->close()));
    }

    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

TEST_F(ModalLayerTest, IgnoresTapsUntilEnabledThenStaysAThirdOfASecond) {
    ModalLayer* dialog = openTwoButtons();
    app.frames(1);
    EXPECT_EQ(dialog->getOpacity(), 200);
    // Both button points are tapped before enabling; the half second after them would reveal a
    // delayed close as well.
    app.tap(220, 463);
    app.tap(420, 463);
    app.seconds(0.5f);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    EXPECT_EQ(screen->buttonTaps, 0);

    dialog->enableBtn();
    // No frame runs in between, so enabling has to take effect at once.
    app.tap(220, 463);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    app.tap(420, 463); // the close is on its way: a second answer is ignored
    app.seconds(0.2f);
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    // The two waits bracket the delay: the dialog is still there at 0.2 s and gone by 0.35 s.
    app.seconds(0.15f);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(screen->answers.size(), 1u);
    EXPECT_TRUE(app.audio().effectsPlayed().empty());
}

TEST_F(ModalLayerTest, CloseButtonAnswersAtOnceAndClosesLater) {
    ModalLayer* dialog = openTwoButtons();
    dialog->enableBtn();
    app.frames(1);
    app.tap(420, 463);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].kind, "close");
    // Unlike the confirmations, this close callback runs while the dialog is still attached.
    EXPECT_TRUE(screen->answers[0].dialogShown);
    app.seconds(0.4f);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_TRUE(app.audio().effectsPlayed().empty());
}

TEST_F(ModalLayerTest, FoundByItsTagIsTheNewestOneNotClosing) {
    constexpr int kTag = 77;
    // The tag is set after opening, so both dialogs below end up as children of the screen with
    // the same tag.
    auto openTagged = [this] {
        ModalLayer* dialog = openTwoButtons();
        dialog->setTag(kTag);
        return dialog;
    };
    using game::DialogLayer;
    EXPECT_EQ(DialogLayer::findOpen<ModalLayer>(*screen, kTag), nullptr);
    ModalLayer* first = openTagged();
    first->enableBtn();
    app.frames(1);
    EXPECT_EQ(DialogLayer::findOpen<ModalLayer>(*screen, kTag), first);
    // No time passes after this tap, so the first dialog is closing but still a child while the
    // second is opened.
    app.tap(420, 463);
    EXPECT_TRUE(first->isClosing());
    EXPECT_EQ(DialogLayer::findOpen<ModalLayer>(*screen, kTag), nullptr)
        << "a dialog on its way out is not the open one";
    ModalLayer* second = openTagged();
    // A plain lookup by tag returns the closing dialog here, which is why findOpen() is needed.
    ASSERT_EQ(screen->getChildByTag(kTag), first) << "the old one still comes first";
    EXPECT_EQ(DialogLayer::findOpen<ModalLayer>(*screen, kTag), second);
    // Without a type argument the lookup has to give the same dialog.
    EXPECT_EQ(DialogLayer::findOpen(*screen, kTag), second);
    EXPECT_EQ(DialogLayer::findOpen(*screen, kTag + 1), nullptr);
    app.seconds(0.4f);
    EXPECT_FALSE(game::test::isShown(screen, first));
    // Removing the old dialog must not disturb finding the new one.
    EXPECT_EQ(DialogLayer::findOpen<ModalLayer>(*screen, kTag), second);
}

TEST_F(ModalLayerTest, ButtonPlacesFollowTheWindow) {
    struct Case {
        const char* name;
        bool withClose;
        std::vector<engine::Vec2> places;
    };
    // One button sits on the window's centre line at x 320, two sit 100 to either side at 220 and
    // 420; all are 105 from the centre in height, 568 - 463.
    for (const Case& c :
         {Case{"one", false, {{320, 463}}}, Case{"two", true, {{220, 463}, {420, 463}}}}) {
        ModalLayer* dialog =
            c.withClose
                ? openTwoButtons()
                : screen->open(ModalLayer::create(false, box(400, 300), "", screen, box(100, 50),
                                                  box(100, 50), screen->ok()));
        engine::Node* menu = dialog->getChildByTag(game::DialogLayer::kMenuTag);
        ASSERT_NE(menu, nullptr) << c.name;
        // Asserted and not just expected, because the loop below indexes the menu's children by
        // the number of places.
        ASSERT_EQ(menu->getChildrenCount(), c.places.size()) << c.name;
        for (size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(menu->getChildren()[i]->getPosition(), c.places[i]) << c.name << i;
        }
        EXPECT_EQ(dialog->getChildByTag(ModalLayer::kWindowTag)->getPosition(),
                  (engine::Vec2{320, 568}));
        // Takes the window away at once, so the next case does not open on top of it.
        dialog->removeFromParent();
    }
}

TEST_F(ModalLayerTest, WithoutButtonsItStaysAndSwallowsEverything) {
    // Neither buttons nor callbacks are given, so enableBtn() must cope with having nothing to
    // enable.
    ModalLayer* dialog = screen->open(ModalLayer::create(false, box(400, 300), "", screen));
    dialog->enableBtn();
    app.frames(1);
    EXPECT_EQ(dialog->getOpacity(), 0);
    app.tap(320, 568);
    app.tap(10, 10);
    // Well past the closing delay, so a close started by either tap would have finished.
    app.seconds(1);
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    EXPECT_EQ(screen->buttonTaps, 0);
    EXPECT_EQ(screen->layerTouches, 0);
}

} // namespace
