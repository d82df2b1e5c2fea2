// The desktop's keys on dialogs: Escape closes (or presses a dialog's only button), Enter
// accepts.
#include "engine/nodes/Sprite.h"
#include "game/album/CharaDetailLayer.h"
#include "game/album/SubDetailLayer.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogStage.h"
#include "game/dialogs/GameEndLayer.h"
#include "game/dialogs/GetCoinLayer.h"
#include "game/dialogs/HelpLayer.h"
#include "game/dialogs/ModalLayer.h"
#include "game/dialogs/RateLayer.h"
#include "game/dialogs/SaveNoticeLayer.h"
#include "game/letters/LetterNewLayer.h"
#include "game/pot/ChangeTimeLayer.h"
#include "game/puzzle/PuzzleReadyLayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using game::DialogLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

// A dialog as its opener builds it, and what the desktop's Escape key does to it.
struct EscapeCase {
    // Becomes the test's name once everything but letters and digits is turned into '_', so two
    // cases must still differ after that change.
    const char* name;
    // Called by the test, not at start-up: the table is built before an app exists, while a dialog
    // needs the callbacks of a running screen.
    std::function<DialogLayer*(DialogScreen*)> open;
    bool taken;          // false: nothing is pressed and the key is the back key
    bool closes;         // the dialog goes
    // Tells which callback ran, not which button was pressed: the cards are given s->ok() alone,
    // so even their close answers "ok".
    const char* answer;  // the callback the key runs, "" for none
    const char* pressed; // the effect heard, "" for none
};

constexpr const char* kButton = "sounds/effect_button.mp3";
constexpr const char* kEnter = "sounds/effect_enter.mp3";

// The stroll's pause menu shape: a window with OK and close buttons, both enabled.
DialogLayer* openPauseMenu(DialogScreen* s) {
    auto box = [](float w, float h) { return engine::Sprite::createBox({w, h}); };
    // This reference lasts only until the function returns. After open() the screen's child list
    // keeps the menu alive, and the plain pointer handed back relies on that.
    engine::RefPtr<game::ModalLayer> menu =
        game::ModalLayer::create(true, box(400, 300), "", s, box(100, 50), box(100, 50), s->ok(),
                                 box(100, 50), box(100, 50), s->close());
    menu->enableBtn();
    return s->open(menu);
}

// Taken and closes are separate because of the help of several pages: there the key is used to
// turn the page, yet the dialog stays and answers nothing.
const EscapeCase kEscapeCases[] = {
    {"a confirmation declines",
     [](DialogScreen* s) {
         // With both callbacks given, Escape has to choose s->close(). The next case passes
         // nullptr in that place, and the same dialog then answers "ok" with the enter effect.
         return s->open(game::GameEndLayer::create("", s, s->ok(), s->close()));
     },
     true, true, "close", kButton},
    {"a confirmation without a decline button takes its one button",
     [](DialogScreen* s) { return s->open(game::GameEndLayer::create("", s, s->ok(), nullptr)); },
     true, true, "ok", kEnter},
    {"the rate dialog closes by its corner",
     [](DialogScreen* s) { return s->open(game::RateLayer::create("", s, s->ok(), s->close())); },
     true, true, "close", kButton},
    {"the time dialog declines",
     [](DialogScreen* s) {
         return s->open(game::ChangeTimeLayer::create("", s, s->ok(), s->close(), 1, false, 0));
     },
     true, true, "close", kButton},
    {"the puzzle offer with no medals declines by its one button",
     [](DialogScreen* s) {
         // Depends on kIsTutorial, which the test sets to false before it calls this opener.
         return s->open(game::PuzzleReadyLayer::create("", s, s->ok(), s->close()));
     },
     true, true, "close", kButton},
    {"a cat's card closes",
     [](DialogScreen* s) { return s->open(game::CharaDetailLayer::create("", s, s->ok(), 1, 1)); },
     true, true, "ok", kButton},
    {"a food's card closes",
     [](DialogScreen* s) { return s->open(game::SubDetailLayer::create("", s, s->ok(), 1, 1)); },
     true, true, "ok", kButton},
    {"the pause menu resumes", openPauseMenu, true, true, "close", ""},
    {"a notice takes its one button",
     [](DialogScreen* s) { return s->open(game::GetCoinLayer::create("", s, s->ok(), 30)); }, true,
     true, "ok", kButton},
    {"the export notice takes its one button",
     [](DialogScreen* s) {
         return s->open(game::SaveNoticeLayer::create(game::SaveNoticeLayer::kExportedMessage,
                                                      "/tmp/x.mirumoko", s, s->ok()));
     },
     true, true, "ok", kButton},
    {"the new letter takes its one button",
     [](DialogScreen* s) { return s->open(game::LetterNewLayer::create("", s, s->ok(), 1)); }, true,
     true, "ok", kButton},
    {"a help page of several turns its page",
     [](DialogScreen* s) { return s->open(game::HelpLayer::create("", s, s->ok(), 1)); }, true,
     false, "", kButton},
    {"a help page of one is accepted",
     [](DialogScreen* s) { return s->open(game::HelpLayer::create("", s, s->ok(), 10)); }, true,
     true, "ok", kButton},
    {"a window without buttons leaves the back key",
     [](DialogScreen* s) {
         auto box = [](float w, float h) { return engine::Sprite::createBox({w, h}); };
         // Neither buttons nor callbacks are passed, so there is nothing to press: escapeKey
         // returns false and the window stays.
         return s->open(game::ModalLayer::create(true, box(400, 300), "", s));
     },
     false, false, "", ""},
};

// GoogleTest builds a new fixture for each case, so no answer or sound of one dialog can be
// counted for another.
class EscapeKey : public ::testing::TestWithParam<EscapeCase> {
protected:
    bool escape() { return DialogLayer::escapeKey(app.director()); }

    // Must stay declared before screen, whose initialiser uses it: members are set up in the order
    // of their declaration.
    TestApp app;
    // Not owned here. The running scene holds the screen, so the pointer is good while that scene
    // is kept.
    DialogScreen* screen = game::test::runDialogScreen(app);
};

// Opens the case's dialog, presses Escape once and compares four traces of it: the return value,
// whether the dialog is still a child of the screen, the callbacks recorded and the effects
// played.
TEST_P(EscapeKey, ClosesTheDialogByItsCloseOrDeclineButtonElseItsOnlyButton) {
    const EscapeCase& c = GetParam();
    // The puzzle offer of a player who has had the practice game and has no medals.
    app.prefs().setBoolForKey(game::keys::kIsTutorial, false);
    DialogLayer* dialog = c.open(screen);
    app.seconds(0.5f);
    // Cleared after the opening and before the key, so that a sound made by the dialog's
    // appearance is not taken for the key's.
    app.audio().clearRecord();

    EXPECT_EQ(escape(), c.taken);
    app.seconds(0.5f); // the pause menu goes 0.3 s after its answer
    // isShown only compares addresses and never reads through dialog, so the check holds even if
    // closing has destroyed the node.
    EXPECT_EQ(game::test::isShown(screen, dialog), !c.closes);
    std::vector<std::string> answers;
    for (const DialogScreen::Answer& answer : screen->answers) {
        answers.push_back(answer.kind);
    }
    // An empty string's first character is the terminator, so "" selects the empty list. Whole
    // lists are compared: a callback that ran twice would fail here as well as one that never ran.
    EXPECT_EQ(answers, *c.answer ? std::vector<std::string>{c.answer} : std::vector<std::string>{});
    std::vector<std::string> effects = app.audio().effectsPlayed();
    EXPECT_EQ(effects,
              *c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
    // The screen's own button covers everything beneath the dialog, so a count above 0 would mean
    // that the key went through to it.
    EXPECT_EQ(screen->buttonTaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EscapeKey, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& testCase) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name: "a cat's card closes" becomes
                             // "a_cat_s_card_closes".
                             std::string name;
                             for (const char* p = testCase.param.name; *p; ++p) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(EscapeKeyCorner, TheCornerCloseGoesBeforeTheDeclineButton) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    screen->open(game::RateLayer::create("", screen, screen->ok(), screen->close()));
    app.frames(1);
    EXPECT_TRUE(DialogLayer::escapeKey(app.director()));
    // The default of 99 is returned only if nothing was stored, so reading 5 proves that the press
    // wrote it.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kAlreadyReview, 99), 5)
        << "asked again later";
}

TEST(EscapeKeyStack, ClosesOnlyTheTopmostDialogAndNothingWhenNoneIsOpen) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    auto escape = [&] { return DialogLayer::escapeKey(app.director()); };
    EXPECT_FALSE(escape()) << "no dialog: the back key";

    // open() gives every dialog the same z order, so the one added later lies on top: here the
    // card over the confirmation.
    DialogLayer* confirmation =
        screen->open(game::GameEndLayer::create("", screen, screen->ok(), screen->close()));
    DialogLayer* card =
        screen->open(game::CharaDetailLayer::create("", screen, screen->ok(), 1, 1));
    app.frames(1);
    // No frame passes between this press and the next. The card has to leave the screen at once,
    // or the second key would not find the confirmation on top.
    EXPECT_TRUE(escape());
    EXPECT_FALSE(game::test::isShown(screen, card));
    EXPECT_TRUE(game::test::isShown(screen, confirmation));
    EXPECT_TRUE(escape());
    EXPECT_FALSE(game::test::isShown(screen, confirmation));
    // Stops the test before the two elements are read if fewer were recorded. The card can only
    // answer "ok" and Escape declines the confirmation, so the kinds also show the order of
    // closing.
    ASSERT_EQ(screen->answers.size(), 2u);
    EXPECT_EQ(screen->answers[0].kind, "ok");
    EXPECT_EQ(screen->answers[1].kind, "close");
    EXPECT_FALSE(escape());

    // A notice over a confirmation: the notice is what the player sees, and its one button
    // answers it; the confirmation beneath stays.
    confirmation =
        screen->open(game::GameEndLayer::create("", screen, screen->ok(), screen->close()));
    DialogLayer* notice = screen->open(game::GetCoinLayer::create("", screen, screen->ok(), 30));
    app.frames(1);
    EXPECT_TRUE(escape());
    // The notice gets a frame to leave, unlike the card above, which is checked straight after the
    // key.
    app.frames(1);
    EXPECT_FALSE(game::test::isShown(screen, notice));
    EXPECT_TRUE(game::test::isShown(screen, confirmation));
    // Answers add up over the whole test: two from the first pair of dialogs, then the notice's as
    // the third.
    ASSERT_EQ(screen->answers.size(), 3u);
    EXPECT_EQ(screen->answers[2].kind, "ok");
}

TEST(EscapeKeyFade, NothingIsPressedWhileOneScreenFadesIntoTheNext) {
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    DialogLayer* notice = screen->open(game::GetCoinLayer::create("", screen, screen->ok(), 30));
    app.frames(1);
    // The fade lasts a second and the checks follow after one frame, while the old screen and its
    // notice can still be read through their pointers.
    app.director().replaceScene(engine::Scene::create(), 1.0f, {0, 0, 0});
    app.frames(1);
    // Without a running transition the two refusals below would prove nothing, so the test ends
    // here if there is none.
    ASSERT_TRUE(app.director().isInTransition());
    EXPECT_FALSE(DialogLayer::escapeKey(app.director()));
    EXPECT_FALSE(DialogLayer::enterKey(app.director()));
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_FALSE(notice->isClosing());
}

// A dialog as its opener builds it, and what the desktop's Enter key does to it.
struct EnterCase {
    // Used unchanged as the test's name, so it may hold no spaces or punctuation, unlike the names
    // in EscapeCase.
    const char* name;
    std::function<DialogLayer*(DialogScreen*)> open;
    bool accepts;        // false: nothing is pressed
    bool closes;         // the dialog goes with an "ok" answer
    const char* pressed; // the effect heard, "" for none
};

// Several dialogs return from the Escape table with the other outcome. The confirmation now
// answers "ok" with the enter effect, and the cat's card, whose only button is a close, ignores
// the key.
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
    {"ThePauseMenuTakesItsOk", openPauseMenu, true, true, ""},
    {"ACatsCardHasOnlyItsClose",
     [](DialogScreen* s) { return s->open(game::CharaDetailLayer::create("", s, s->ok(), 1, 1)); },
     false, false, ""},
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {
protected:
    bool enter() { return DialogLayer::enterKey(app.director()); }

    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

// Follows the same steps as the Escape test, but needs no answer column: an accepted dialog that
// closes must have answered "ok", and one that stays must have answered nothing.
TEST_P(EnterKey, PressesTheAcceptButtonAsATapWould) {
    const EnterCase& c = GetParam();
    DialogLayer* dialog = c.open(screen);
    app.seconds(0.5f);
    app.audio().clearRecord();

    EXPECT_EQ(enter(), c.accepts);
    app.seconds(0.5f);
    EXPECT_EQ(game::test::isShown(screen, dialog), !c.closes);
    std::vector<std::string> answers;
    for (const DialogScreen::Answer& answer : screen->answers) {
        answers.push_back(answer.kind);
    }
    // For the help of several pages accepts is true and closes is false, so the expected list is
    // empty although a button was pressed.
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
    auto enter = [&] { return DialogLayer::enterKey(app.director()); };
    EXPECT_FALSE(enter());

    DialogLayer* confirmation =
        screen->open(game::GameEndLayer::create("", screen, screen->ok(), screen->close()));
    DialogLayer* notice = screen->open(game::GetCoinLayer::create("", screen, screen->ok(), 30));
    app.frames(1);
    EXPECT_TRUE(enter());
    app.frames(1);
    EXPECT_FALSE(game::test::isShown(screen, notice));
    EXPECT_TRUE(game::test::isShown(screen, confirmation));
    // Both dialogs would answer "ok" to Enter, so the kind could not tell them apart. The count of
    // one, with the confirmation still shown, proves that the key stopped at the notice.
    ASSERT_EQ(screen->answers.size(), 1u);
}

} // namespace
