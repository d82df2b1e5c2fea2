// What a stroll has gathered survives the app: going to the background pauses the run behind
// its dialog, and a run the app never comes back to is paid at the next start, exactly once,
// also when the app dies in the middle of that payout.
#include "game/stroll/StrollTakings.h"
#include "engine/nodes/Label.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/AlbumListFile.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "game/pot/PotScreen.h"
#include "game/stroll/StrollPauseLayer.h"
#include "game/stroll/StrollScreen.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using game::EncounterKind;
using game::PanelPlan;
using game::StrollScreen;
using testing_support::TestApp;
namespace keys = game::keys;

namespace {

constexpr float kYesX = 210;
constexpr float kNoX = 430;
constexpr float kAnswerY = 568 - 160;
// The player starts with coins and cheese already in hand, so a payout that replaced the holdings
// instead of adding to them would show up in the sums.
constexpr int kCoins = 100;
constexpr int kCheeseHeld = 3;

// Lets several apps in turn work on one folder, which is how a test plays a stroll, lets the app
// die and starts the game again on what was saved.
TestApp::Options onFolder(const TempFolder& data) {
    TestApp::Options options;
    options.dataDir = data.folder();
    return options;
}

// A stroll on the player's saved folder that has picked up an acorn and a piece of cheese.
struct Gathered {
    // Belongs to the app that runs the scene, so it is good only while that TestApp lives. The two
    // counts are plain copies, and they are what the tests still use after the app is gone.
    StrollScreen* screen = nullptr;
    int score = 0;
    int cheese = 0;
};

// Writes the saves first, then runs the stroll scene on them, plans panel 0 with an acorn in slot
// 0 and a cake in slot 1, and steps frames until the cake's special score arrives. The caller has
// to check the result, since a failed run comes back with a null screen or with zero counts.
Gathered strollAndGather(TestApp& app) {
    app.prefs().setIntegerForKey(keys::kTutorial3, 1);
    app.prefs().flush();
    game::UserInfo info = game::UserInfo::firstStart(app.clock().now() - 86400);
    info.haveCoin = kCoins;
    info.readLetter = 0;
    info.write(app.savedPath(game::saved::kUserInfo));
    // Food 11 is the cheese: paidIn reads the same id back, so the two have to change together.
    game::OwnedListFile::write(app.dataDir(), game::saved::kHaveFood, {{1, 0}, {11, kCheeseHeld}});
    app.run(StrollScreen::scene());
    Gathered run;
    run.screen = dynamic_cast<StrollScreen*>(app.screen());
    // A fatal gtest assertion works only in a function that returns void, so the null screen is
    // handed back for the test itself to assert on.
    if (!run.screen) {
        return run;
    }
    PanelPlan plan;
    plan.kind[0] = game::kindIndex(EncounterKind::donguri);
    plan.variant[0] = 0;
    plan.kind[1] = game::kindIndex(EncounterKind::cake);
    plan.variant[1] = 1;
    run.screen->planPanel(0, plan);
    // Stops at the first frame with a special score, or after 360 frames, so a pick-up that never
    // comes ends in a failed check and not in an endless loop.
    for (int i = 0; i < 6 * 60 && run.screen->specialScore() == 0; ++i) {
        app.frames(1);
    }
    run.score = run.screen->score();
    run.cheese = run.screen->specialScore();
    return run;
}

// What a settled run leaves on disk, read as the next start finds it.
struct Paid {
    // The defaulted comparison covers all four fields, so a single EXPECT_EQ checks the purse, the
    // food, the total and the open flag together. The stream operator below lets gtest print them
    // in words when they differ.
    int haveCoin;
    int cheese;
    int totalScore;
    bool open;

    friend bool operator==(const Paid&, const Paid&) = default;
};

std::ostream& operator<<(std::ostream& out, const Paid& paid) {
    return out << "haveCoin " << paid.haveCoin << ", cheese " << paid.cheese << ", totalscore "
               << paid.totalScore << (paid.open ? ", the run still open" : "");
}

// Opens its own Preferences and reads the files anew, so what a running app holds only in memory
// does not count as paid. A missing total reads as 0 and a missing flag as no run open.
Paid paidIn(const std::string& folder) {
    engine::Preferences prefs(folder + engine::Preferences::kFileName);
    return {game::UserInfo::read(folder + std::string(game::saved::kUserInfo)).haveCoin,
            game::ownedCount(game::OwnedListFile::read(folder, game::saved::kHaveFood), 11),
            prefs.getIntegerForKey(keys::kTotalScore, 0),
            prefs.getBoolForKey(keys::kInMiniGame, false)};
}

// Expected state after one payout on the folder that strollAndGather prepares, whose total score
// starts from 0. A run with score 12 and 1 cheese gives 112 coins, 4 cheese, a total of 12 and no
// open run.
Paid paidOnce(const Gathered& run) {
    return {kCoins + run.score, kCheeseHeld + run.cheese, run.score, false};
}

// The next start of the game on the folder, up to the splash screen.
void startAgain(const TempFolder& data) {
    TestApp next(onFolder(data));
    next.launch();
    next.frames(2);
}

} // namespace

TEST(StrollTakings, ARunTheAppNeverComesBackToIsPaidOnceAtTheNextStart) {
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "sent to the background, then killed" : "killed while it ran");
        TempFolder data;
        // Declared outside the block because its counts are compared after the app is destroyed.
        // The end of the block stands for the kill: endGame is never called, so the run stays open
        // on disk.
        Gathered run;
        {
            TestApp app(onFolder(data));
            run = strollAndGather(app);
            ASSERT_NE(run.screen, nullptr);
            ASSERT_GT(run.score, 0);
            ASSERT_EQ(run.cheese, 1);
            if (background) {
                app.background();
            }
            EXPECT_EQ(paidIn(data.folder()).haveCoin, kCoins) << "nothing is paid before the end";
        }
        startAgain(data);
        EXPECT_EQ(paidIn(data.folder()), paidOnce(run));
        EXPECT_EQ(game::AlbumListFile::read(data.file(game::saved::kAlbumSub)).size(), 1u)
            << "the cheese is met";
        // The second start finds the run closed. If the first had paid without clearing the flag,
        // the score and the cheese would be added again here.
        startAgain(data);
        EXPECT_EQ(paidIn(data.folder()), paidOnce(run)) << "and not again";
    }
}

// Yes has to pay as soon as it is tapped, while No pays nothing until the walk ends later. Both
// ways must leave the same amounts on disk, and a further start must not change them.
TEST(StrollTakings, BackFromTheBackgroundThePauseDialogHoldsTheRunAndItsAnswerPaysOnce) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "yes: stop the stroll" : "no: walk on");
        TempFolder data;
        Gathered run;
        {
            TestApp app(onFolder(data));
            run = strollAndGather(app);
            ASSERT_NE(run.screen, nullptr);
            app.press(320, 300); // rolling when the app leaves
            app.background();
            app.clock().advance(600);
            app.foreground();
            // Taken after the return but before the 30 frames, so any step the walk made behind
            // the dialog would change it.
            const float panelX = run.screen->panel(1)->getPositionX();
            app.frames(30);

            auto* dialog =
                dynamic_cast<game::StrollPauseLayer*>(app.find({StrollScreen::kPauseDialogTag}));
            ASSERT_NE(dialog, nullptr);
            bool tellsTakings = false;
            for (const auto& child : dialog->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child.get());
                // The or keeps an earlier match, since labels that come after the right one would
                // otherwise reset it to false.
                tellsTakings =
                    tellsTakings || (label && label->getString() == game::StrollPauseLayer::message(
                                                                        run.score, run.cheese));
            }
            EXPECT_TRUE(tellsTakings);
            EXPECT_TRUE(run.screen->isPauseOpen());
            EXPECT_TRUE(app.director().isPaused());
            EXPECT_FLOAT_EQ(run.screen->panel(1)->getPositionX(), panelX) << "nothing moved";
            EXPECT_FALSE(run.screen->stamina().isRolling()) << "the finger went with the app";
            // The release comes only after the checks above, so they prove that leaving the app
            // ended the roll, not the lifted finger.
            app.release(320, 300);

            app.tap(stop ? kYesX : kNoX, kAnswerY);
            EXPECT_EQ(app.find({StrollScreen::kPauseDialogTag}), nullptr);
            EXPECT_FALSE(app.director().isPaused());
            if (stop) {
                // Checked before any further frame runs: the payout must not wait for the change
                // to the pot screen, which is given 1.5 seconds below.
                EXPECT_EQ(paidIn(data.folder()), paidOnce(run));
                app.seconds(1.5f);
                EXPECT_NE(dynamic_cast<game::PotScreen*>(app.screen()), nullptr);
            } else {
                app.frames(2);
                EXPECT_LT(run.screen->panel(1)->getPositionX(), panelX) << "the walk goes on";
                // Only the purse is compared, as the run is still open and paidOnce expects it
                // closed.
                EXPECT_EQ(paidIn(data.folder()).haveCoin, kCoins);
                // Just two frames have passed since the dialog closed, so the counts in run are
                // still expected to be those the end pays.
                run.screen->endGame();
                EXPECT_EQ(paidIn(data.folder()), paidOnce(run));
            }
        }
        startAgain(data);
        EXPECT_EQ(paidIn(data.folder()), paidOnce(run)) << "the next start pays nothing more";
    }
}

TEST(StrollTakings, ARunLeftOpenIsPaidBeforeANewStrollTakesItsPlace) {
    TempFolder data;
    Gathered run;
    {
        TestApp app(onFolder(data));
        run = strollAndGather(app);
        ASSERT_GT(run.score, 0);
    }
    // A stroll built without a start in between (the start pays it first otherwise).
    TestApp app(onFolder(data));
    // Goes straight to the scene without launch(), which startAgain does call, so the stroll
    // itself has to settle the old run before it opens its own.
    app.run(StrollScreen::scene());
    auto* screen = dynamic_cast<StrollScreen*>(app.screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->score(), 0);
    // paidOnce does not fit here because it expects no open run, and the new stroll has already
    // set the flag again.
    EXPECT_EQ(paidIn(data.folder()),
              (Paid{kCoins + run.score, kCheeseHeld + run.cheese, run.score, true}))
        << "paid, and the new run open";
}

TEST(StrollTakings, CountsThatCannotBelongToARunPayNothing) {
    struct Case {
        int score;
        int cheese;
        game::StrollTakings read;
    };
    // Each count is judged by itself: -5 turns into 0 while the 1 cheese beside it stays. The
    // score of 100000 is dropped to 0 and not cut down to some highest value.
    const Case cases[] = {
        {12, 2, {12, 2}},
        {-5, 1, {0, 1}},
        {100000, -1, {0, 0}},
    };
    TempFolder data;
    engine::Preferences prefs(data.file(engine::Preferences::kFileName));
    EXPECT_FALSE(game::openStrollTakings(prefs).has_value()) << "no run open";
    for (const Case& c : cases) {
        prefs.setBoolForKey(keys::kInMiniGame, true);
        prefs.setIntegerForKey(keys::kScore, c.score);
        prefs.setIntegerForKey(keys::kSpecialScore, c.cheese);
        // An optional equals a plain value only when it holds one, so this also checks that the
        // open run was found.
        EXPECT_EQ(game::openStrollTakings(prefs), c.read) << c.score << ", " << c.cheese;
    }
}

namespace {

// A player with a stroll left open: 12 acorn points and 2 cheese gathered.
void writeLeftRun(const TempFolder& data) {
    game::UserInfo info = game::UserInfo::firstStart(1'767'000'000);
    info.haveCoin = kCoins;
    info.write(data.file(game::saved::kUserInfo));
    game::OwnedListFile::write(data.folder(), game::saved::kHaveFood, {{1, 0}, {11, kCheeseHeld}});
    engine::Preferences prefs(data.file(engine::Preferences::kFileName));
    // A total of 5 from earlier runs tells adding from replacing: after the payout it must be 17,
    // not 12.
    prefs.setIntegerForKey(keys::kTotalScore, 5);
    game::keepStrollTakings(prefs, {12, 2});
}

void settleLeftRun(const TempFolder& data) {
    // Loads the preferences from disk on each call, as a new process would, so the payout depends
    // only on what the folder holds.
    engine::Preferences prefs(data.file(engine::Preferences::kFileName));
    game::settleLeftStrollRun(data.folder(), prefs, 1'767'225'600);
}

} // namespace

// A first payout counts the steps at which the fault hook is called. Then, for each step in turn,
// a forked child does the same payout on a fresh folder and is killed there, and the parent
// recovers the folder, settles again and compares the result.
TEST(StrollTakings, AKillAtAnyStepOfTheStartsPayoutStillPaysTheRunExactlyOnce) {
    int steps = 0;
    {
        TempFolder data;
        writeLeftRun(data);
        engine::AtomicFile::setFaultHook([&](const engine::AtomicFile::FaultPoint&) {
            ++steps;
            return 0;
        });
        settleLeftRun(data);
        // Cleared before the loop: a hook left in place would go on counting later writes and move
        // the loop's upper bound.
        engine::AtomicFile::setFaultHook({});
    }
    // Four saves with more than three steps each, so at least 13. Without this check a hook that
    // was never called would leave the loop empty and the test green.
    ASSERT_GT(steps, 4 * 3) << "the purse, the foods, the album and the preferences";
    const Paid once{kCoins + 12, kCheeseHeld + 2, 5 + 12, false};
    for (int killAt = 1; killAt <= steps; ++killAt) {
        TempFolder data;
        writeLeftRun(data);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            engine::AtomicFile::setFaultHook([&](const engine::AtomicFile::FaultPoint&) {
                // SIGKILL cannot be caught, so no destructor or buffer flush runs in the child and
                // the folder stays exactly as that step left it.
                if (++step == killAt) {
                    std::raise(SIGKILL);
                }
                return 0;
            });
            // Coming back from this call means the kill never happened. The child then leaves
            // through _exit, without running the parent's cleanup or the remaining tests, and
            // WIFSIGNALED fails in the parent.
            settleLeftRun(data);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << killAt;

        // The next start: the cut-short commit completed or dropped, then the left run paid
        // if it is still open.
        engine::SaveCommit::recover(data.folder());
        settleLeftRun(data);
        EXPECT_EQ(paidIn(data.folder()), once) << "killed at step " << killAt;
    }
}
