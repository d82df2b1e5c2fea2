/*
 * Checks what accepting by key does to each kind of dialog. A table row opens a dialog on a
 * DialogScreen, the fixture calls acceptTopmost() on the running scene, and the test compares the
 * returned value, the dialog's presence, the recorded answers and the effects heard with the row.
 * A last test stacks two dialogs to show that one press reaches only the upper one.
 */
#include "engine/nodes/Sprite.h"
#include "game/album/CharaDetailLayer.h"
#include "game/dialogs/DialogStage.h"
#include "game/dialogs/GameEndLayer.h"
#include "game/dialogs/GetCoinLayer.h"
#include "game/dialogs/HelpLayer.h"
#include "game/dialogs/ModalLayer.h"
#include "game/pot/ChangeTimeLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using game::DialogLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

// A dialog as its opener builds it, and what the desktop's Enter key does to it.
struct EnterCase {
    const char* name;
    std::function<DialogLayer*(DialogScreen*)> open;
    // Expected return value of acceptTopmost().
    bool accepts;        // false: nothing is pressed
    // Can be false although accepts is true: a help page with more to show takes the press and
    // stays.
    bool closes;         // the dialog goes with an "ok" answer
    const char* pressed; // the effect heard, "" for none
};

constexpr const char* kEnter = "sounds/effect_enter.mp3";
constexpr const char* kButton = "sounds/effect_button.mp3";

// The rows cover each outcome: accepted and closed, accepted but still open, and nothing to
// accept. The last is the cat's card, whose single button is a close button even though it runs
// the ok callback.
const EnterCase kEnterCases[] = {
    {"AConfirmationAccepts",
     [](DialogScreen* s) {
         return s->open(game::GameEndLayer::create("", s, s->ok(), s->close()));
     },
     true, true, kEnter},
    {"TheTimeDialogAccepts",
     [](DialogScreen* s) {
         return s->open(game::ChangeTimeLayer::create("", s, s->ok(), s->close(), 1, false, 0));
     },
     true, true, kEnter},
    {"ANoticeIsAcknowledged",
     [](DialogScreen* s) { return s->open(game::GetCoinLayer::create("", s, s->ok(), 30)); }, true,
     true, kButton},
    {"AHelpOfSeveralPagesTurnsThePage",
     [](DialogScreen* s) { return s->open(game::HelpLayer::create("", s, s->ok(), 1)); }, true,
     false, kButton},
    {"ThePauseMenuTakesItsOk",
     [](DialogScreen* s) {
         auto box = [](float w, float h) { return engine::Sprite::createBox({w, h}); };
         // Held by reference because the menu has to be enabled before the screen takes it over.
         engine::RefPtr<game::ModalLayer> menu =
             game::ModalLayer::create(true, box(400, 300), "", s, box(100, 50), box(100, 50),
                                      s->ok(), box(100, 50), box(100, 50), s->close());
         // Without this the menu would ignore the press, since its buttons start disabled.
         menu->enableBtn();
         return s->open(menu);
     },
     true, true, ""},
    {"ACatsCardHasOnlyItsClose",
     [](DialogScreen* s) { return s->open(game::CharaDetailLayer::create("", s, s->ok(), 1, 1)); },
     false, false, ""},
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {
protected:
    bool enter() { return DialogLayer::acceptTopmost(*app.director().getRunningScene()); }

    // Declared ahead of screen, which is initialized from it.
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

TEST_P(EnterKey, PressesTheAcceptButtonAsATapWould) {
    const EnterCase& c = GetParam();
    DialogLayer* dialog = c.open(screen);
    app.seconds(0.5f);
    // Forgets sounds made while opening; the comparison below expects just the one from the press.
    app.audio().clearRecord();

    EXPECT_EQ(enter(), c.accepts);
    // The pause menu answers at once but leaves 0.3 s later, so half a second covers it.
    app.seconds(0.5f);
    EXPECT_EQ(game::test::isShown(screen, dialog), !c.closes);
    std::vector<std::string> answers;
    for (const DialogScreen::Answer& answer : screen->answers) {
        answers.push_back(answer.kind);
    }
    // Follows closes, because a turned page is not reported to the opener.
    EXPECT_EQ(answers, c.closes ? std::vector<std::string>{"ok"} : std::vector<std::string>{});
    EXPECT_EQ(app.audio().effectsPlayed(),
              *c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
    EXPECT_EQ(screen->buttonTaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EnterKey, ::testing::ValuesIn(kEnterCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(EnterKeyStack, AcceptsOnlyTheTopmostDialogAndNothingWhenNoneIsOpen) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    auto enter = [&] { return DialogLayer::acceptTopmost(*app.director().getRunningScene()); };
    EXPECT_FALSE(enter());

    DialogLayer* confirmation =
        screen->open(game::GameEndLayer::create("", screen, screen->ok(), screen->close()));
    // Added after the confirmation at the same z order, so it is the topmost dialog.
    DialogLayer* notice = screen->open(game::GetCoinLayer::create("", screen, screen->ok(), 30));
    app.frames(1);
    EXPECT_TRUE(enter());
    app.frames(1);
    EXPECT_FALSE(game::test::isShown(screen, notice));
    EXPECT_TRUE(game::test::isShown(screen, confirmation));
    // The confirmation also has an accept button, and a second answer here would mean that the
    // press had reached it.
    ASSERT_EQ(screen->answers.size(), 1u);
}

} // namespace
