// The stroll screen driven through the harness: its start, rolling, the pause dialog, a fatal
// hit and the result, quitting, the background, the shield and the restore path.
#include "game/stroll/StrollScreen.h"
#include "engine/nodes/Label.h"
#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/DialogLayer.h"
#include "game/pot/PotScreen.h"
#include "game/stroll/StrollPauseLayer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using game::EncounterKind;
using game::PanelPlan;
using game::StrollScreen;
using testing_support::TestApp;
namespace keys = game::keys;

namespace {

// World coordinates count from the bottom of a 640 x 1136 screen, so the button lies 30 points
// below the top edge.
constexpr float kPauseX = 120;
constexpr float kPauseY = 1136 - 30;
// The pause dialog's buttons: yes, no and the corner.
constexpr float kYesX = 210;
// Yes and no lie 110 points to either side of the middle at 320.
constexpr float kNoX = 430;
constexpr float kAnswerY = 568 - 160;

// A stroll over saved state the test sets up; the help pages were read before.
class StrollScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With 0 here the help pages would open first and the run would not be playing after
        // start().
        app.prefs().setIntegerForKey(keys::kTutorial3, 1);
        app.prefs().flush();
        info = game::UserInfo::firstStart(app.clock().now() - 86400);
        info.haveCoin = 100;
        // Unlike the purse this must stay the same after a payout, so it needs a value that can be
        // told from 0.
        info.totalCoin = 500;
        info.readLetter = 0;
    }

    StrollScreen* start() {
        // Written just before the scene is built. Changes to `info` after this point don't reach
        // the save, and results have to be read back through savedInfo().
        info.write(app.savedPath(game::saved::kUserInfo));
        app.run(StrollScreen::scene());
        return stroll();
    }
    // Null as soon as another kind of screen is shown, for example after going home.
    StrollScreen* stroll() const { return dynamic_cast<StrollScreen*>(app.screen()); }

    // Panel 0 (under the runner) with things 200 + 100 x variant points from its left edge,
    // in slots 0, 1 ...
    struct Placed {
        EncounterKind kind;
        int variant;
    };
    // Call it after start(), and with no more things than a panel has slots: the index isn't
    // checked. The variant must be 0 to 2, as only these have a distance.
    void placeOnRunnerPanel(std::initializer_list<Placed> things) {
        PanelPlan plan;
        std::size_t slot = 0;
        for (const Placed& thing : things) {
            plan.kind[slot] = game::kindIndex(thing.kind);
            plan.variant[slot] = thing.variant;
            ++slot;
        }
        stroll()->planPanel(0, plan);
    }

    // Runs frames until the condition holds, at most `seconds`.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) {
                return true;
            }
            app.frames(1);
        }
        return done();
    }

    game::UserInfo savedInfo() const {
        return game::UserInfo::read(app.savedPath(game::saved::kUserInfo));
    }
    engine::Node* pauseDialog() const { return app.find({StrollScreen::kPauseDialogTag}); }

    // What moves while the stroll runs: the gauge, a panel, the runner's frame, the ball.
    struct Motion {
        float stamina;
        float panelX;
        engine::Rect runnerFrame;
        float ballRotation;
        float hazardY;
    };
    // The arguments choose only the hazard. The panel position is always that of panel 1, and a
    // slot without a box reports a height of 0.
    Motion motion(int panel = 1, int slot = 0) const {
        StrollScreen* screen = stroll();
        engine::Sprite* hazard = screen->activeBox(panel, slot);
        return {screen->stamina().value(), screen->panel(1)->getPositionX(),
                screen->runnerFigure()->getTextureRect(), screen->ball()->getRotation(),
                hazard ? hazard->getPositionY() : 0};
    }

    TestApp app;
    game::UserInfo info;
};

} // namespace

TEST_F(StrollScreenTest, AFreshStartWritesTheRunBeforeTheFirstFrameAndStartsRunning) {
    // Leftovers of an earlier run. Without forcePause none of them may survive the start.
    app.prefs().setIntegerForKey(keys::kScore, 40);
    app.prefs().setIntegerForKey(keys::kStepCount, 9);
    app.prefs().setBoolForKey(keys::kEnd, true);
    StrollScreen* screen = start();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), StrollScreen::kTag);
    // The fallback values here and below differ from the expected ones, so a key that was never
    // written fails as well.
    EXPECT_FALSE(app.prefs().getBoolForKey(keys::kEnd, true));
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kStepCount, -1), 1);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kScore, -1), 0);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kSpecialScore, -1), 0);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kCharaBgPosition, -1), 0);
    EXPECT_TRUE(app.prefs().getBoolForKey(keys::kInMiniGame, false));
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kGuide3, 0), 1);
    EXPECT_TRUE(screen->isPlaying());
    // Panels 1 to 3 were planned (two things each at the start), panel 0 stays empty.
    EXPECT_EQ(screen->stepCount(), 4);
    for (int s = 0; s < game::numbers::kStrollSlots; ++s) {
        EXPECT_EQ(screen->activeKind(0, s), -1);
    }
    EXPECT_NE(screen->activeKind(1, 0), -1);
    EXPECT_NE(screen->activeKind(1, 1), -1);
    EXPECT_EQ(screen->activeKind(1, 2), -1);
    // Passing true reads the counter that shows the score.
    EXPECT_EQ(screen->shownCounter(true), "0");
    EXPECT_EQ(screen->shownCounter(false), "0");
}

TEST_F(StrollScreenTest, TheHelpPagesComeFirstOnAFirstStroll) {
    // Undoes what SetUp stored, so this start counts as the first one.
    app.prefs().setIntegerForKey(keys::kTutorial3, 0);
    StrollScreen* screen = start();
    ASSERT_NE(app.find({StrollScreen::kHelpTag}), nullptr);
    EXPECT_FALSE(screen->isPlaying());
    // Each tap turns one page, and the fourth closes the help. Only then does the run begin, and
    // the preference checked at the end keeps the pages away from later strolls.
    for (int page = 0; page < 4; ++page) {
        app.tap(320, 368);
    }
    EXPECT_EQ(app.find({StrollScreen::kHelpTag}), nullptr);
    EXPECT_TRUE(screen->isPlaying());
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kTutorial3, 0), 1);
}

TEST(StrollRestore, TheRestorePathWithForcePause) {
    struct Case {
        const char* what;
        int score;
        int position;
        int scoreAfter;
        int positionAfter;
        const char* counter;
    };
    // A refused score or panel resets both, so position 2 with a score of 0 also ends up at 0.
    const Case cases[] = {
        {"a stored score of 5 on panel 0 goes on from panel 3", 5, 0, 5, 3, "5"},
        {"a stored score of 0 starts fresh", 0, 2, 0, 0, "0"},
        {"a huge score starts fresh", 2000000, 1, 0, 0, "0"},
        {"a panel beyond the four starts fresh", 5, 9, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An app of its own for each row, so that preferences written by one run can't reach the
        // next.
        TestApp fresh;
        fresh.prefs().setIntegerForKey(keys::kTutorial3, 1);
        fresh.prefs().setBoolForKey(keys::kForcePause, true);
        fresh.prefs().setIntegerForKey(keys::kScore, c.score);
        // A valid step count, which leaves the score and the panel as the only reasons for
        // refusing the run.
        fresh.prefs().setIntegerForKey(keys::kStepCount, 7);
        fresh.prefs().setIntegerForKey(keys::kCharaBgPosition, c.position);
        fresh.run(StrollScreen::scene());
        auto* screen = dynamic_cast<StrollScreen*>(fresh.screen());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->score(), c.scoreAfter);
        EXPECT_EQ(screen->charaBgPosition(), c.positionAfter);
        EXPECT_EQ(screen->shownCounter(true), c.counter);
        // The moved position is also stored again, not just held by the screen.
        EXPECT_EQ(fresh.prefs().getIntegerForKey(keys::kCharaBgPosition, -1), c.positionAfter);
    }
}

TEST_F(StrollScreenTest, HoldingRollsFiveTimesAsFastUntilTired) {
    StrollScreen* screen = start();
    const float x0 = screen->panel(1)->getPositionX();
    app.frames(6);
    // A panel moves one point to the left per tick, which lets the distance stand for the number
    // of ticks.
    EXPECT_FLOAT_EQ(screen->panel(1)->getPositionX(), x0 - 6) << "a tick a frame walking";

    app.press(320, 300);
    // One frame for the press to take effect, so that the distance measured next is rolling from
    // start to end.
    app.frames(1);
    EXPECT_TRUE(screen->stamina().isRolling());
    EXPECT_TRUE(screen->ball()->isVisible());
    const float x1 = screen->panel(1)->getPositionX();
    app.frames(6);
    EXPECT_FLOAT_EQ(screen->panel(1)->getPositionX(), x1 - 30) << "five ticks a frame rolling";

    // Held on: the gauge runs out after about a second.
    ASSERT_TRUE(runUntil([&] { return screen->stamina().isTired() || screen->isEnded(); }, 2));
    if (screen->isEnded()) {
        GTEST_SKIP() << "the run met a hazard first";
    }
    EXPECT_FALSE(screen->ball()->isVisible());
    EXPECT_EQ(screen->staminaFill()->getColor(), (engine::Color3B{255, 0, 0}));
    // The held finger is lifted first, so that the tap after it is a complete new touch and not a
    // part of the old one.
    app.release(320, 300);
    app.tap(320, 300);
    EXPECT_FALSE(screen->stamina().isRolling()) << "touches are ignored while tired";
    // Refilling takes 134 ticks at 0.75 points. At one tick a frame that is about 2.2 s, within
    // the 3 s allowed.
    ASSERT_TRUE(runUntil([&] { return !screen->stamina().isTired() || screen->isEnded(); }, 3));
    if (!screen->isEnded()) {
        EXPECT_EQ(screen->staminaFill()->getColor(), (engine::Color3B{255, 255, 0}));
    }
}

TEST_F(StrollScreenTest, PauseFreezesTheGaugePanelsAndAnimationsAndTakesNoRoll) {
    StrollScreen* screen = start();
    app.press(320, 300);
    // Rolling drains roughly 33 points here. A full gauge could not show at the end of the test
    // that the refill goes on.
    app.frames(20);
    app.release(320, 300);
    app.frames(1);
    app.tap(kPauseX, kPauseY);
    ASSERT_NE(pauseDialog(), nullptr);
    EXPECT_TRUE(screen->isPauseOpen());
    app.frames(2); // the dialog holds the engine from its first timer tick
    EXPECT_TRUE(app.director().isPaused());

    // Taken only once the engine is held. During the frames before that, things may still have
    // moved.
    const Motion before = motion();
    app.press(320, 200); // nowhere near a button
    // The finger stays down for all 90 frames, so neither the press nor the holding may start a
    // roll.
    app.frames(90);
    EXPECT_FALSE(screen->stamina().isRolling());
    EXPECT_FALSE(screen->ball()->isVisible());
    app.release(320, 200);
    const Motion during = motion();
    EXPECT_FLOAT_EQ(during.stamina, before.stamina);
    EXPECT_FLOAT_EQ(during.panelX, before.panelX);
    EXPECT_EQ(during.runnerFrame, before.runnerFrame);
    EXPECT_FLOAT_EQ(during.hazardY, before.hazardY);

    // The pause button again does nothing while the dialog is open.
    screen->pauseGame();
    int dialogs = 0;
    for (const auto& child : screen->getChildren()) {
        // All children are counted, because a lookup by tag would not reveal a second dialog.
        dialogs += child->getTag() == StrollScreen::kPauseDialogTag ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);

    // No: the run goes on where it stood.
    app.tap(kNoX, kAnswerY);
    EXPECT_EQ(pauseDialog(), nullptr);
    EXPECT_FALSE(screen->isPauseOpen());
    EXPECT_FALSE(app.director().isPaused());
    // The walk doesn't change its picture on every frame, so the test waits up to 0.35 s for a
    // different one.
    EXPECT_TRUE(runUntil(
        [&] { return screen->runnerFigure()->getTextureRect() != before.runnerFrame; }, 0.35f))
        << "the walk goes on";
    EXPECT_LT(screen->panel(1)->getPositionX(), before.panelX);
    EXPECT_GT(screen->stamina().value(), before.stamina);
}

TEST_F(StrollScreenTest, QuittingFromPausePaysOutAndReturnsToTheBackView) {
    StrollScreen* screen = start();
    // Two on one spot: both count in the same pass.
    placeOnRunnerPanel({{EncounterKind::donguri, 0}, {EncounterKind::donguri, 0}});
    ASSERT_TRUE(runUntil([&] { return screen->score() > 0; }, 3));
    // A few more frames in contact: an acorn counted again would push the score past two values.
    app.frames(4);
    const int value = screen->acornValue();
    EXPECT_EQ(screen->score(), 2 * value);
    EXPECT_EQ(screen->activeKind(0, 0), -1) << "a picked-up acorn leaves its slot";

    app.tap(kPauseX, kPauseY);
    app.frames(2);
    auto* dialog = dynamic_cast<game::StrollPauseLayer*>(pauseDialog());
    ASSERT_NE(dialog, nullptr);
    // The payout is complete as soon as the answer is handled. The checks that follow read it
    // before any scene change has had time to run.
    app.tap(kYesX, kAnswerY);
    EXPECT_TRUE(screen->isEnded());
    EXPECT_EQ(savedInfo().haveCoin, 100 + 2 * value);
    EXPECT_EQ(savedInfo().totalCoin, 500);
    // Neither record was set before, so best and total both equal this one run.
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kBestScore, 0), 2 * value);
    EXPECT_EQ(app.prefs().getIntegerForKey(keys::kTotalScore, 0), 2 * value);
    EXPECT_FALSE(app.prefs().getBoolForKey(keys::kInMiniGame, true));
    bool toldHost = false;
    for (const auto& call : app.host().calls()) {
        toldHost = toldHost || (call.name == "tracker" &&
                                call.args == std::vector<std::string>{"MiniGameResultForce"});
    }
    EXPECT_TRUE(toldHost);

    app.seconds(1.5f);
    auto* pot = dynamic_cast<game::PotScreen*>(app.screen());
    ASSERT_NE(pot, nullptr) << "straight back, without a result screen";
    EXPECT_EQ(pot->view(), game::PotView::Back);
    EXPECT_EQ(pot->userInfo().haveCoin, 100 + 2 * value);
}

TEST_F(StrollScreenTest, AFatalHitSettlesShowsTheResultAndMouIchidoStartsAFreshRun) {
    // The save already holds 3 of id 11, the entry that takes the cheese. This run finds none, so
    // the list must come back unchanged.
    game::OwnedListFile::write(app.dataDir(), game::saved::kHaveFood, {{1, 0}, {11, 3}});
    StrollScreen* screen = start();
    // The mole is out of the ground when it reaches the runner.
    placeOnRunnerPanel({{EncounterKind::donguri, 0}, {EncounterKind::mole, 2}});
    ASSERT_TRUE(runUntil([&] { return screen->isEnded(); }, 6));
    const int score = screen->score();
    EXPECT_EQ(score, screen->acornValue());
    EXPECT_EQ(savedInfo().haveCoin, 100 + score) << "paid at the hit";
    EXPECT_EQ(game::OwnedListFile::read(app.dataDir(), game::saved::kHaveFood),
              (game::OwnedList{{1, 0}, {11, 3}}));
    EXPECT_FALSE(screen->pauseMenu()->isVisible());
    ASSERT_NE(app.find({StrollScreen::kDamageTag}), nullptr);

    // The world stops at once.
    const float panelX = screen->panel(1)->getPositionX();
    // Time for the fall to finish and the result to appear. The panel must not have moved at all
    // in the meantime.
    app.seconds(1.4f);
    EXPECT_FLOAT_EQ(screen->panel(1)->getPositionX(), panelX);
    ASSERT_NE(app.find({StrollScreen::kResultHeadingTag}), nullptr);
    EXPECT_EQ(app.find({StrollScreen::kDamageTag}), nullptr);
    EXPECT_EQ(screen->shownCounter(true), std::to_string(score));
    EXPECT_EQ(screen->shownCounter(false), "0") << "a counter of 0 shows 0";

    app.tap(320, 1136 - 450);
    app.seconds(1.5f);
    StrollScreen* next = stroll();
    ASSERT_NE(next, nullptr);
    // The old pointer is only compared here and no longer followed, since its screen has been
    // replaced.
    EXPECT_NE(next, screen);
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(next->score(), 0);
    EXPECT_EQ(savedInfo().haveCoin, 100 + score) << "a new run pays nothing twice";
}

TEST(StrollPauseAtTheHit, APauseTappedInTheFrameOfTheFatalHitGivesWayToTheResult) {
    // The same run twice: once to learn the frame of the hit, once with the pause button
    // released in that very frame (the tap is read before the frame's collision pass).
    const auto startRun = [](TestApp& app) {
        app.prefs().setIntegerForKey(keys::kTutorial3, 1);
        game::UserInfo info = game::UserInfo::firstStart(app.clock().now() - 86400);
        info.haveCoin = 100;
        info.write(app.savedPath(game::saved::kUserInfo));
        app.run(StrollScreen::scene());
        auto* screen = dynamic_cast<StrollScreen*>(app.screen());
        PanelPlan plan;
        plan.kind[0] = game::kindIndex(EncounterKind::donguri);
        plan.variant[0] = 0;
        plan.kind[1] = game::kindIndex(EncounterKind::mole);
        plan.variant[1] = 2;
        screen->planPanel(0, plan);
        return screen;
    };
    int hitFrame = 0;
    {
        TestApp probe;
        StrollScreen* screen = startRun(probe);
        // The limit of 600 frames keeps the probe from running forever, and the assert after the
        // loop reports that case.
        while (!screen->isEnded() && hitFrame < 600) {
            probe.frames(1);
            ++hitFrame;
        }
        ASSERT_TRUE(screen->isEnded());
    }

    TestApp app;
    StrollScreen* screen = startRun(app);
    // Two frames are left before the hit: the press takes one and the release the other. With a
    // hit in frame 200, for example, 198 run here, the press is 199 and the release 200.
    app.frames(hitFrame - 2);
    ASSERT_FALSE(screen->isEnded());
    app.press(kPauseX, kPauseY);
    app.release(kPauseX, kPauseY);
    ASSERT_TRUE(screen->isEnded()) << "the hit lands in the frame of the tap";
    const int score = screen->score();

    // The ended run takes no pause: the fall and the result go on.
    app.seconds(1.5f);
    EXPECT_EQ(app.find({StrollScreen::kPauseDialogTag}), nullptr);
    EXPECT_FALSE(screen->isPauseOpen());
    EXPECT_FALSE(app.director().isPaused());
    ASSERT_NE(app.find({StrollScreen::kResultHeadingTag}), nullptr);
    ASSERT_NE(app.find({StrollScreen::kBackMenuTag}), nullptr);
    EXPECT_NE(app.find({StrollScreen::kRetryMenuTag}), nullptr);
    EXPECT_EQ(game::UserInfo::read(app.savedPath(game::saved::kUserInfo)).haveCoin, 100 + score);

    // Its back button leads home, and pays nothing twice.
    app.tap(320, 1136 - 600);
    app.seconds(1.5f);
    ASSERT_NE(dynamic_cast<game::PotScreen*>(app.screen()), nullptr);
    EXPECT_EQ(game::UserInfo::read(app.savedPath(game::saved::kUserInfo)).haveCoin, 100 + score);
}

TEST(StrollPauseAtTheHit, EveryAnswerOfAPauseDialogOverAnEndedRunLeadsOn) {
    // However a pause dialog came to stand over a run that has ended, its answers lead on:
    // yes home, no (and the corner) to the result.
    struct Case {
        const char* what;
        float x;
        float y;
        bool home;
    };
    // The corner is given from the middle of the screen at 320, 568. Like no, it calls the second
    // callback and leads to the result.
    const Case cases[] = {
        {"yes", kYesX, kAnswerY, true},
        {"no", kNoX, kAnswerY, false},
        {"the corner", 320 + 270, 568 + 219, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp fresh;
        fresh.prefs().setIntegerForKey(keys::kTutorial3, 1);
        fresh.run(StrollScreen::scene());
        auto* screen = dynamic_cast<StrollScreen*>(fresh.screen());
        ASSERT_NE(screen, nullptr);
        // Built by hand, because an ended run no longer opens this dialog itself. The first
        // callback answers yes and the second answers no.
        auto dialog = game::StrollPauseLayer::create(
            "", screen, [screen](engine::Node*) { screen->endGame(); },
            [screen](engine::Node*) { screen->returnGame(); }, 0, 0);
        // The run ends before the dialog is added, so returnGame() and endGame() both meet a run
        // that is already settled.
        screen->damaged(0, 0);
        ASSERT_TRUE(screen->isEnded());
        // Added under the tag by which the tests find the screen's own pause dialog.
        screen->addChild(dialog, game::DialogLayer::kOpenerZ, StrollScreen::kPauseDialogTag);
        fresh.frames(2);
        ASSERT_TRUE(fresh.director().isPaused());
        fresh.tap(c.x, c.y);
        // Covers the longer of the two ways: the rest of the fall up to the result, or the change
        // to the home screen.
        fresh.seconds(2.5f);
        EXPECT_FALSE(fresh.director().isPaused());
        if (c.home) {
            EXPECT_NE(dynamic_cast<game::PotScreen*>(fresh.screen()), nullptr);
        } else {
            EXPECT_NE(fresh.find({StrollScreen::kResultHeadingTag}), nullptr);
        }
    }
}

TEST_F(StrollScreenTest, TheResultsBackButtonReturnsToTheBackView) {
    StrollScreen* screen = start();
    placeOnRunnerPanel({{EncounterKind::mole, 2}});
    ASSERT_TRUE(runUntil([&] { return screen->isEnded(); }, 6));
    // The back button exists only once the result is shown, so an earlier tap would meet nothing.
    app.seconds(1.4f);
    app.tap(320, 1136 - 600);
    app.seconds(1.5f);
    auto* pot = dynamic_cast<game::PotScreen*>(app.screen());
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->view(), game::PotView::Back);
}

TEST_F(StrollScreenTest, TheBackgroundMidRunNeitherPaysTwiceNorLosesTheAcorns) {
    StrollScreen* screen = start();
    placeOnRunnerPanel({{EncounterKind::donguri, 0}});
    ASSERT_TRUE(runUntil([&] { return screen->score() > 0; }, 3));
    const int score = screen->score();
    const engine::Vec2 runner = screen->runnerBox()->getPosition();

    app.background();
    // Ten minutes pass on the clock. The run must not catch up on them: screen, score and runner
    // stay as they were.
    app.clock().advance(600);
    app.foreground();
    app.frames(2);
    EXPECT_EQ(stroll(), screen);
    EXPECT_EQ(screen->score(), score);
    EXPECT_EQ(screen->runnerBox()->getPosition(), runner);
    EXPECT_EQ(savedInfo().haveCoin, 100) << "nothing is paid before the run ends";

    screen->endGame();
    EXPECT_EQ(savedInfo().haveCoin, 100 + score);
    // A second end must not settle again. Otherwise the purse would hold 100 + 2 x score.
    screen->endGame();
    app.seconds(1.5f);
    EXPECT_EQ(savedInfo().haveCoin, 100 + score) << "paid once";
}

TEST_F(StrollScreenTest, TheShieldTakesTheFirstHitAndShowsItsPicture) {
    // Written before start(), which builds the guard from the owned goods. One of goods 3 raises
    // its count from 1 to 2.
    game::OwnedListFile::write(app.dataDir(), game::saved::kHaveGoods, {{1, 0}, {2, 0}, {3, 1}});
    StrollScreen* screen = start();
    ASSERT_EQ(screen->guard().shieldCount(), 2);
    placeOnRunnerPanel({{EncounterKind::mole, 2}});
    ASSERT_TRUE(runUntil([&] { return screen->guard().shieldCount() < 2; }, 6));
    EXPECT_FALSE(screen->isEnded());
    EXPECT_NE(app.find({StrollScreen::kShieldPictureTag}), nullptr);
    // Checked right after the hit, when nearly all of the 3 s must still be left.
    EXPECT_GT(screen->guard().immunity(), 2.5f);
    // The mole stays where it is and passes through while the runner is immune.
    app.seconds(1.5f);
    EXPECT_FALSE(screen->isEnded());
    EXPECT_EQ(app.find({StrollScreen::kShieldPictureTag}), nullptr)
        << "the picture is gone after 1 s";
}

TEST_F(StrollScreenTest, TheAcornValueFollowsTheLevel) {
    // Letter rows carry the outside coin rate, which is also an acorn's worth.
    info.readLetter = 99999; // no such letter: 1
    StrollScreen* screen = start();
    EXPECT_EQ(screen->acornValue(), 1);
}

TEST(StrollWithoutSavedState, APayoutWithoutAPurseWritesAFirstStartWithTheCoins) {
    // No fixture here: the user info is deliberately never written, so the payout finds no purse
    // to add to.
    TestApp app;
    app.prefs().setIntegerForKey(keys::kTutorial3, 1);
    app.run(StrollScreen::scene());
    auto* screen = dynamic_cast<StrollScreen*>(app.screen());
    ASSERT_NE(screen, nullptr);
    PanelPlan plan;
    plan.kind[0] = game::kindIndex(EncounterKind::donguri);
    plan.variant[0] = 0;
    screen->planPanel(0, plan);
    // At most 4 s of frames. The assert below then tells a missed acorn from one with another
    // value, as without a save an acorn is worth 1.
    for (int i = 0; i < 240 && screen->score() == 0; ++i) {
        app.frames(1);
    }
    ASSERT_EQ(screen->score(), 1);
    screen->endGame();
    // This form returns an empty optional when there is no saved state, so the test can tell a
    // written file from mere defaults.
    const std::optional<game::UserInfo> saved =
        game::UserInfo::readSaved(app.savedPath(game::saved::kUserInfo));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->haveCoin, 1);
    EXPECT_EQ(saved->readLetter, 0) << "not the -1 of a screen that found no file";
    // No frame runs between the payout and this line, so the clock still shows the moment of
    // writing.
    EXPECT_EQ(saved->initTime, app.clock().now());
}
