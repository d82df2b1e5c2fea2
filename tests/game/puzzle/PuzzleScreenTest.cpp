/*
 * Plays the puzzle scene from outside, with frames, taps and the back key, and checks the
 * countdown, the timed game, the pause menu, the shots and the practice game. The fixture stores
 * the preferences first and then runs the scene, which reads them to choose the kind of game,
 * spend a medal and take over the waiting coins. Leaving the puzzle brings up the pot screen, and
 * the fixture takes the end of the puzzle scene as the sign of that. Coins are followed from the
 * puzzle's tally through the "getKoban" preference into the saved purse.
 */
#include "game/puzzle/PuzzleScreen.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/DialogLayer.h"
#include "game/dialogs/ModalLayer.h"
#include "game/dialogs/TutorialLayer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using game::PuzzleScreen;
using game::PuzzleState;
using testing_support::TestApp;
namespace keys = game::keys;

namespace {

// A puzzle scene started from the saved state the test sets up.
class PuzzleScreenTest : public ::testing::Test {
protected:
    // Starts a timed game (the practice game is already behind the player) unless told.
    PuzzleScreen* start(std::optional<int> medals, std::optional<int> koban = std::nullopt,
                        bool practice = false) {
        // Without the stored flag the scene starts the practice game, so a practice test leaves it
        // unset.
        if (!practice) {
            app.prefs().setBoolForKey(keys::kIsTutorial, false);
        }
        // No value leaves the key unset, which is a different case from a stored zero.
        if (medals) {
            app.prefs().setIntegerForKey(keys::kHaveMedal, *medals);
        }
        if (koban) {
            app.prefs().setIntegerForKey(keys::kGetKoban, *koban);
        }
        app.prefs().flush();
        app.run(PuzzleScreen::scene());
        return puzzle();
    }

    // Null as soon as another kind of screen is showing. Pointers kept from before must not be
    // used after that, so the loops below compare them with this first.
    PuzzleScreen* puzzle() const { return dynamic_cast<PuzzleScreen*>(app.screen()); }

    // Runs frames until the game is in the state, at most `seconds` of game time.
    bool runUntil(PuzzleState state, float seconds = 40) {
        // The state is looked at before a frame is run, so a game already in it returns at once.
        // The default of 40 seconds leaves room for the countdown and the 30 seconds of play.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            PuzzleScreen* screen = puzzle();
            if (screen && screen->gameState() == static_cast<int>(state)) {
                return true;
            }
            app.frames(1);
        }
        return false;
    }

    // Taps the first arrow that takes the jewel in hand and waits for the shot to resolve;
    // false when no arrow takes it.
    bool shootOnce() {
        PuzzleScreen* screen = puzzle();
        const auto arrows = screen->board().hintEntries(screen->queue().heldKind());
        if (arrows.empty()) {
            return false;
        }
        // The hint entries are positions in the ring of arrows, not cells of the board.
        const game::PuzzleEntry entry = game::PuzzleEntry::ring()[arrows.front()];
        const engine::Vec2 at = screen->entryPosition(entry.x, entry.y);
        app.tap(at.x, at.y);
        // Waits at most ten seconds. The comparison stands before isBusy() so that the old screen
        // is not asked once the scene has changed.
        for (int i = 0; i < 600 && puzzle() == screen && screen->isBusy(); ++i) {
            app.frames(1);
        }
        app.frames(2); // the next jewel comes into hand
        return true;
    }

    // Taps a menu item of a dialog by its tags, where the player sees it.
    void tapItem(engine::Node* dialog, int menuTag, int itemTag) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_NE(dialog, nullptr);
        engine::Node* menu = dialog->getChildByTag(menuTag);
        ASSERT_NE(menu, nullptr);
        engine::Node* item = menu->getChildByTag(itemTag);
        ASSERT_NE(item, nullptr);
        const engine::Size size = item->getContentSize();
        // The middle of the item is converted from its own coordinates to the world's, so the tap
        // lands on it wherever the dialog has placed or scaled it.
        const engine::Vec2 at = item->convertToWorldSpace({size.width / 2, size.height / 2});
        app.tap(at.x, at.y);
    }

    // Runs frames until the pot screen has taken over.
    bool runUntilLeft(float seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && puzzle(); ++i) {
            app.frames(1);
        }
        return puzzle() == nullptr;
    }

    // The pot screen takes the puzzle's coins from "getKoban" into the purse as soon as it is
    // built, so what the puzzle stored shows there.
    void setPurse(int coins) {
        // Has to be written before the puzzle is left, because the pot screen adds the waiting
        // coins to what this file holds.
        game::UserInfo info = game::UserInfo::firstStart(app.clock().now());
        info.haveCoin = coins;
        ASSERT_TRUE(info.write(app.savedPath(game::saved::kUserInfo)));
    }
    int purse() {
        app.seconds(1.5f); // the fade, then the pot screen saves
        return game::UserInfo::read(app.savedPath(game::saved::kUserInfo)).haveCoin;
    }

    std::string timeLabel() const {
        auto* label = dynamic_cast<engine::Label*>(app.find({PuzzleScreen::kTimeLabelTag}));
        // A missing label gives a text that no expected time equals, so the check fails with a
        // readable message.
        return label ? label->getString() : "(none)";
    }

    // The pause menu the player sees: the newest one not on its way out.
    engine::Node* pauseDialog() const {
        return app.screen() ? game::DialogLayer::findOpen<game::ModalLayer>(
                                  *app.screen(), PuzzleScreen::kPauseDialogTag)
                            : nullptr;
    }

    TestApp app;
};

} // namespace

// Each case gets an app of its own, since a stored medal count or practice flag would carry over
// to the next one.
TEST(PuzzleScreenStart, MedalIsSpentAtTheStartExceptInThePracticeGame) {
    struct Case {
        const char* what;
        bool practice;
        std::optional<int> medals;
        int medalsAfter;
    };
    const Case cases[] = {
        {"a timed game spends one", false, 3, 2},
        {"never below zero", false, 0, 0},
        {"nothing stored counts as zero", false, std::nullopt, 0},
        {"the practice game is free", true, 3, 3},
        {"the practice game is free with no medals", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp fresh;
        if (!c.practice) {
            fresh.prefs().setBoolForKey(keys::kIsTutorial, false);
        }
        if (c.medals) {
            fresh.prefs().setIntegerForKey(keys::kHaveMedal, *c.medals);
        }
        fresh.run(PuzzleScreen::scene());
        auto* screen = dynamic_cast<PuzzleScreen*>(fresh.screen());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->isTutorialGame(), c.practice);
        // The default of -99 tells a key that was never written from a stored zero, so the case
        // with nothing stored must write its 0.
        EXPECT_EQ(fresh.prefs().getIntegerForKey(keys::kHaveMedal, -99), c.medalsAfter);
        // The flag is false after either kind of start, so the practice game is offered once. The
        // default of true makes a missing key fail.
        EXPECT_FALSE(fresh.prefs().getBoolForKey(keys::kIsTutorial, true));
        EXPECT_EQ(fresh.prefs().getIntegerForKey(keys::kBgm, 0), 2) << "the puzzle's tune";
    }
}

TEST_F(PuzzleScreenTest, TimeLabelShowsThirtyAtTheStartAndZeroJustBeforeTimeUp) {
    PuzzleScreen* screen = start(1);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    EXPECT_EQ(timeLabel(), "30");
    app.frames(1);
    EXPECT_EQ(timeLabel(), "30");
    std::string lastInPlay;
    while (screen->gameState() == static_cast<int>(PuzzleState::play)) {
        // Read before the frame is run, so at the end it holds the label of the last frame that
        // was still in play and not that of the time-up.
        lastInPlay = timeLabel();
        app.frames(1);
    }
    EXPECT_EQ(lastInPlay, "0");
    EXPECT_EQ(screen->gameState(), static_cast<int>(PuzzleState::timeUp));
    EXPECT_GT(screen->clock().elapsed(), 30.0f);
    EXPECT_NE(app.find({PuzzleScreen::kTimeUpTag}), nullptr) << "the time-up picture";
}

TEST_F(PuzzleScreenTest, PauseMenuCannotOpenDuringTheCountdown) {
    start(1);
    ASSERT_TRUE(runUntil(PuzzleState::ready2));
    const engine::Vec2 pause{600, 1090};
    // The order matters: the countdown goes from ready2 to ready1, and waiting for them the other
    // way round would time out.
    for (PuzzleState state : {PuzzleState::ready2, PuzzleState::ready1}) {
        ASSERT_TRUE(runUntil(state));
        // Both ways to the menu are tried, the key and the button.
        app.keyBack();
        app.tap(pause.x, pause.y);
        app.frames(10);
        EXPECT_EQ(pauseDialog(), nullptr);
        EXPECT_FALSE(app.director().isPaused());
    }
    ASSERT_TRUE(runUntil(PuzzleState::play));
    app.tap(pause.x, pause.y);
    ASSERT_NE(pauseDialog(), nullptr) << "the pause button works once the game runs";
    app.frames(10);
    EXPECT_TRUE(app.director().isPaused());
}

TEST_F(PuzzleScreenTest, PauseStopsTheClockAndResumeGoesOn) {
    PuzzleScreen* screen = start(1);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    app.frames(60);
    app.keyBack();
    app.frames(12);
    ASSERT_TRUE(app.director().isPaused());
    const float elapsed = screen->clock().elapsed();
    // Two seconds of frames must not move the clock at all, hence the comparison with the exact
    // earlier value.
    app.frames(120);
    EXPECT_FLOAT_EQ(screen->clock().elapsed(), elapsed);
    app.keyBack(); // already open: nothing more
    // The menu has to answer taps while the director is paused, or the game could not be resumed.
    tapItem(pauseDialog(), game::DialogLayer::kMenuTag, game::ModalLayer::kCloseTag);
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_FALSE(screen->isMenuOpen());
    app.frames(30);
    EXPECT_EQ(pauseDialog(), nullptr);
    EXPECT_GT(screen->clock().elapsed(), elapsed);
    EXPECT_EQ(puzzle(), screen);
}

TEST_F(PuzzleScreenTest, BackKeyWhileThePauseMenuIsStillClosingOpensAWorkingOne) {
    PuzzleScreen* screen = start(1);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    app.frames(30);
    app.keyBack();
    app.frames(12);
    ASSERT_TRUE(app.director().isPaused());
    // もどる, and the back key again while the first menu is still on its way out.
    tapItem(pauseDialog(), game::DialogLayer::kMenuTag, game::ModalLayer::kCloseTag);
    // Six frames are few enough for the first menu to be still closing; the other tests allow 30
    // for it to go.
    app.frames(6);
    app.keyBack();
    app.frames(12);
    ASSERT_TRUE(app.director().isPaused());
    ASSERT_TRUE(screen->isMenuOpen());
    // The second menu answers: もどる resumes the game and the menus go.
    tapItem(pauseDialog(), game::DialogLayer::kMenuTag, game::ModalLayer::kCloseTag);
    EXPECT_FALSE(app.director().isPaused()) << "the second menu never got its buttons";
    EXPECT_FALSE(screen->isMenuOpen());
    const float elapsed = screen->clock().elapsed();
    app.frames(30);
    EXPECT_EQ(pauseDialog(), nullptr);
    EXPECT_GT(screen->clock().elapsed(), elapsed);
    // And the game can still be paused and left as usual.
    app.keyBack();
    app.frames(12);
    ASSERT_TRUE(app.director().isPaused());
    tapItem(pauseDialog(), game::DialogLayer::kMenuTag, game::ModalLayer::kOkTag);
    EXPECT_TRUE(runUntilLeft());
}

TEST_F(PuzzleScreenTest, QuittingFromThePauseMenuStoresNothing) {
    setPurse(100);
    // Two medals, one of them spent by the start, and 7 coins waiting from before.
    PuzzleScreen* screen = start(2, 7);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    for (int shots = 0; shots < 3; ++shots) {
        ASSERT_TRUE(shootOnce());
    }
    app.frames(90); // the coin pictures finish
    // The tally starts from the waiting coins, so more than 7 shows that the shots did win
    // something that can be lost.
    ASSERT_GT(screen->tally().coinCount(), 7);
    app.keyBack();
    app.frames(12);
    tapItem(pauseDialog(), game::DialogLayer::kMenuTag, game::ModalLayer::kOkTag);
    ASSERT_TRUE(runUntilLeft()) << "back on the pot screen";
    EXPECT_FALSE(app.director().isPaused());
    // Still the default, so no score was stored at all.
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kLastScore, -1), -1);
    EXPECT_EQ(purse(), 100 + 7) << "only the coins that were already waiting";
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kHaveMedal, -1), 1) << "the medal stays spent";
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kBgm, 0), 1);
}

TEST_F(PuzzleScreenTest, AFinishedGameAddsItsCoinsToTheWaitingOnes) {
    setPurse(100);
    PuzzleScreen* screen = start(1, 5);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    int shots = 0;
    // Six shots at most, fewer if the time runs out first; a shot that found no arrow is not
    // counted.
    while (screen->gameState() == static_cast<int>(PuzzleState::play) && shots < 6) {
        shots += shootOnce() ? 1 : 0;
    }
    ASSERT_GT(shots, 0);
    ASSERT_TRUE(runUntil(PuzzleState::timeUp));
    // A last shot may still be paying out when the time ends, so the tally is read a second later.
    app.frames(60);
    const int coins = screen->tally().coinCount();
    const int score = screen->tally().score();
    EXPECT_GT(coins, 5);
    EXPECT_EQ(score % 5, 0);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kGetKoban, -1), 5) << "not before the wait";
    // With the 60 frames above this makes 4.5 seconds of the five. The further second allowed
    // below then covers the moment of leaving.
    app.seconds(3.5f);
    EXPECT_NE(puzzle(), nullptr) << "five seconds of time-up";
    ASSERT_TRUE(runUntilLeft(1.0f));
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kLastScore, -1), score);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kIsMax, -1), 0);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kBgm, 0), 1);
    // The tally already includes the waiting 5 and replaces the stored number: with a tally of 12
    // the purse holds 112, not 117.
    EXPECT_EQ(purse(), 100 + coins) << "the waiting 5 and the coins won";
}

TEST_F(PuzzleScreenTest, AShotPaysItsJewelsAndRefillsTheBoard) {
    PuzzleScreen* screen = start(1);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    // The first jewel needs a moment to come into hand; until then the held kind is 0.
    app.frames(2);
    const int held = screen->queue().heldKind();
    const int next = screen->queue().nextKind();
    ASSERT_NE(held, 0);
    // An arrow that does not take the jewel changes nothing.
    for (std::size_t i = 0; i < game::PuzzleEntry::kCount; ++i) {
        const game::PuzzleEntry entry = game::PuzzleEntry::ring()[i];
        if (!screen->board().checkShot(entry, held)) {
            // A copy, so the board after the tap is compared with what it was before.
            const auto cells = screen->board().cells();
            const engine::Vec2 at = screen->entryPosition(entry.x, entry.y);
            app.tap(at.x, at.y);
            EXPECT_FALSE(screen->isBusy());
            EXPECT_EQ(screen->board().cells(), cells);
            EXPECT_EQ(screen->queue().heldKind(), held);
            break;
        }
    }
    ASSERT_TRUE(shootOnce());
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->queue().heldKind(), next) << "the next jewel comes into hand";
    EXPECT_GE(screen->tally().combo(), 2);
    // No coins were waiting and this is the first shot, so the tally holds one coin for each jewel
    // of the combo.
    EXPECT_EQ(screen->tally().coinCount(), screen->tally().combo());
    for (int kind : screen->board().cells()) {
        // A kind of 0 would be a cell left empty by the refill.
        EXPECT_GE(kind, 1);
    }
    // The label follows the tally with a delay, so it gets two seconds to catch up.
    app.frames(120);
    auto* coins = dynamic_cast<engine::Label*>(app.find({PuzzleScreen::kCoinLabelTag}));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), std::to_string(screen->tally().coinCount()));
}

TEST_F(PuzzleScreenTest, HintLightsTheArrowsThatTakeTheJewelAfterAnIdleWhile) {
    PuzzleScreen* screen = start(1);
    ASSERT_TRUE(runUntil(PuzzleState::play));
    app.frames(2);
    EXPECT_EQ(screen->litHintCount(), 0u);
    app.frames(static_cast<int>(2.3f * 60));
    // Asked after the wait, which is fine because nothing was shot and the board is unchanged.
    // Only the number of lit arrows is compared, not which ones they are.
    const auto arrows = screen->board().hintEntries(screen->queue().heldKind());
    EXPECT_EQ(screen->litHintCount(), arrows.size());
}

TEST_F(PuzzleScreenTest, PracticeGameRunsItsPagesAndShotsThenEndsFree) {
    setPurse(100);
    // No medals and 4 waiting coins, to show that practice neither needs a medal nor touches the
    // coins.
    PuzzleScreen* screen = start(0, 4, true);
    ASSERT_TRUE(screen->isTutorialGame());
    app.frames(2);
    EXPECT_EQ(screen->gameState(), static_cast<int>(PuzzleState::play)) << "no countdown";
    EXPECT_EQ(screen->queue().heldKind(), 5);
    int pages = 0;
    int shots = 0;
    // The guard ends the loop if the script never finishes; 40 is well above the 14 pages
    // expected.
    for (int guard = 0; guard < 40 && puzzle() == screen; ++guard) {
        engine::Node* button = nullptr;
        engine::Node* page = nullptr;
        for (int frame = 0; frame < 600 && !button && puzzle() == screen; ++frame) {
            app.frames(1);
            // Looked up again on every frame, because a page comes and goes and its button can
            // arrive later than the page itself.
            page = app.find({PuzzleScreen::kTutorialPageTag});
            engine::Node* menu = page ? page->getChildByTag(game::DialogLayer::kMenuTag) : nullptr;
            button = menu ? menu->getChildByTag(game::DialogLayer::kNoticeTag) : nullptr;
        }
        // No button within ten seconds, or the puzzle has been left: the script is over.
        if (!button) {
            break;
        }
        app.seconds(0.3f); // the yes button has grown
        app.keyBack();     // refused throughout
        EXPECT_EQ(pauseDialog(), nullptr);
        ++pages;
        // Read before the tap, since the tap moves the script on.
        const int step = screen->tutorial().step();
        EXPECT_FALSE(screen->isBusy()) << "a page waits for the board to settle";
        tapItem(page, game::DialogLayer::kMenuTag, game::DialogLayer::kNoticeTag);
        if (step == 7 || step == 10) {
            EXPECT_TRUE(screen->isBusy()) << "the script fires its shot";
            ++shots;
        }
    }
    // Eight, two and four pages make 14. The steps without a page, 8 and 11, come straight after
    // the two shots.
    EXPECT_EQ(pages, 14); // pages 0 to 7, 9, 10, 12 to 15
    EXPECT_EQ(shots, 2);
    ASSERT_TRUE(runUntilLeft());
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kAlreadyTutorial, 0), 1);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kHaveMedal, -1), 0);
    EXPECT_EQ(purse(), 100 + 4) << "practice coins are not kept";
}
