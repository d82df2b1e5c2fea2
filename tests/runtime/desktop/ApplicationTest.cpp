/*
 * Runs the desktop application headless on short scripts and checks what a run leaves behind: exit
 * status, frame counts, life-cycle calls, screenshot pixels, log lines and files. A test adjusts
 * the fixture's options, usually writes a script, then builds an application and runs it. With the
 * fixture's hooks a plain recording screen takes the game's place; without them the real game
 * plays. Time is counted in frames, 60 to a second, from a fixed clock, so exact frame counts and
 * times can be expected. Hooks that ask the application for its time or frames reach it through a
 * pointer set between construction and run().
 */
#include "runtime/desktop/Application.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Touch.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableLoader.h"
#include "support/WorkingFolder.h"

#include "game/data/UserInfo.h"
#include "platform/ActivityAccessor.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::LogCapture;

// A screen that records what reaches it: every tap leaves a red box where it ended, the back
// key ends the game.
class TapRecorder : public engine::Layer {
public:
    // Where each touch ended, in order; a drag adds one entry, at its end and not at its start.
    std::vector<engine::Vec2> taps;
    int backKeys = 0;
    bool shareOnTap = false; // each tap hands a share to the host activity, as a card does

    bool init() override {
        engine::Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // Accepts a touch wherever it starts, since the tests tap and drag at arbitrary points of the
    // screen.
    bool onTouchBegan(engine::Touch&) override { return true; }
    void onTouchEnded(engine::Touch& touch) override {
        taps.push_back(touch.location);
        if (shareOnTap) {
            platform::ActivityAccessor::doFunctionWithArg("sendTwitter", "https://example.com/",
                                                          "shared", "", "");
        }
        // The box covers the point where the touch ended, so a later screenshot shows red at
        // exactly the recorded coordinates.
        auto box = engine::Sprite::createBox({40, 40});
        box->setColor(engine::Color3B{255, 0, 0});
        box->setPosition(touch.location.x, touch.location.y);
        addChild(box);
    }
    void keyBackClicked() override { ++backKeys; }
    bool onScroll(engine::Vec2 location, float lines) override {
        wheels.push_back({location, lines});
        return true;
    }
    // Wheel events in the order they came: the pointer's place and the signed number of lines.
    std::vector<std::pair<engine::Vec2, float>> wheels;
};

// Gives each test a folder of its own and the same starting options. A test changes options_,
// shareOnTap_ or dialogOpen_ before the run, because the launch and the hooks read them while the
// application is running.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("mirumoko-runtime-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only the outer folder is made here. The data folder inside it is left to the run, so its
        // absence afterwards shows that a refused script started nothing.
        std::filesystem::create_directories(dir_);
        options_.headless = true;
        options_.resources = MIRUMOKO_RESOURCES_DIR;
        options_.data = (dir_ / "data").string();
        // A fixed seed and starting second make runs repeatable; the expected clock times below
        // are this start plus the seconds the script lets pass.
        options_.seed = 7;
        options_.clock = 1'767'225'600;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Each call overwrites the same script.txt, so tests with several cases must finish one run
    // before writing the next script. The returned path is also the prefix of the expected error
    // messages.
    std::string writeScript(const std::string& text) {
        std::string path = (dir_ / "script.txt").string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the application reads it.
        std::ofstream(path) << text;
        return path;
    }

    // The contents of file as the game's run leaves it ("(none)": no file).
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // An existing but empty file gives an empty string, so it stays distinct from a file that
        // is not there.
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
    }
    // Runs the game once and gives every state file passes through, from the one it is in
    // before: noted before each step that changes the disk, and at the end.
    std::vector<std::string> statesOfFileDuringARun(const std::filesystem::path& file) {
        // Starts with the state before the run, so the list is never empty and back() below is
        // valid.
        std::vector<std::string> states{contents(file)};
        auto note = [&] {
            // Only changes are added: equal neighbours collapse into one entry, while a return to
            // an earlier content counts again. A file going from A to B and back to A gives three
            // entries.
            if (std::string now = contents(file); now != states.back()) {
                states.push_back(now);
            }
        };
        // The hook only looks: it returns 0 at each point, and the run is still expected to
        // succeed.
        engine::AtomicFile::setFaultHook([&](const engine::AtomicFile::FaultPoint&) {
            note();
            return 0;
        });
        {
            // The inner block destroys the application while the hook is still set, so changes
            // made during its destruction are noted too.
            runtime::Application app(options_);
            EXPECT_EQ(app.run(), 0);
        }
        // The hook is shared by the whole process and refers to this function's locals, so it has
        // to be cleared before they go out of scope.
        engine::AtomicFile::setFaultHook({});
        // The last change to the file has no later step before which it could be noted, so the
        // file is read once more.
        note();
        return states;
    }

    // Hooks that run the recorder instead of the game and note the life-cycle calls.
    runtime::Application::Hooks hooks(runtime::Application*& app) {
        // The hooks are built before the application exists, so they hold a reference to the
        // caller's pointer and not its value. The caller must set that pointer before run() and
        // keep it in scope until the run is over.
        runtime::Application::Hooks h;
        h.launch = [this] {
            auto scene = engine::Scene::create();
            // A plain dark blue ground under the recorder; the screenshot test expects this colour
            // wherever no box was drawn.
            scene->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 64, 255}));
            recorder_ = engine::makeRef<TapRecorder>();
            recorder_->init();
            // Copied once at launch, so shareOnTap_ has to be set before run().
            recorder_->shareOnTap = shareOnTap_;
            scene->addChild(recorder_);
            engine::Director::get()->runWithScene(scene);
        };
        h.enterBackground = [this, &app] {
            // Background and foreground are noted with the wall clock in seconds, the end with the
            // frame count, so one list checks both kinds of time.
            events_.push_back("background@" + std::to_string(app->now()));
            engine::Director::get()->stopAnimation();
        };
        h.enterForeground = [this, &app] {
            events_.push_back("foreground@" + std::to_string(app->now()));
            engine::Director::get()->startAnimation();
        };
        h.recreateRenderer = [] {};
        h.endGame = [this, &app] {
            events_.push_back("end@" + std::to_string(app->framesRun()));
            // Replacing the hook also replaces its work: the director has to be ended here, as the
            // application only asks for it.
            engine::Director::get()->end();
        };
        h.dismissDialog = [this] {
            events_.push_back("dismiss");
            // The answer tells the application whether a dialog took the key. On false, Escape
            // goes on to the screen as the back key.
            return dialogOpen_;
        };
        h.acceptDialog = [this] {
            events_.push_back("accept");
            // Answers as the dismiss hook does, but a false answer must not turn Enter into the
            // back key.
            return dialogOpen_;
        };
        return h;
    }

    std::filesystem::path dir_;
    runtime::CommandLine::Options options_;
    // Set by the launch hook, so it stays null when a run is refused before launch; a second run
    // in the same test replaces it with a new recorder.
    engine::RefPtr<TapRecorder> recorder_;
    bool shareOnTap_ = false;
    bool dialogOpen_ = false; // what the dismiss hook finds
    // Grows over all the runs of one test, so a loop that expects exact calls clears it first.
    std::vector<std::string> events_;
};

TEST_F(ApplicationTest, ScriptTapsAndScreenshotsTheRunningScene) {
    std::string shot = (dir_ / "after-tap.png").string();
    options_.script = writeScript("wait 0.5\n"
                                  "tap 100 200\n"
                                  "drag 300 300 500 300 0.25\n"
                                  "key back\n"
                                  "wait 0.1\n"
                                  "screenshot " +
                                  shot + "\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);

    ASSERT_TRUE(recorder_);
    // The tap and the drag each end one touch; the key and the waits add none.
    ASSERT_EQ(recorder_->taps.size(), 2u);
    EXPECT_EQ(recorder_->taps[0], engine::Vec2(100, 200));
    EXPECT_EQ(recorder_->taps[1], engine::Vec2(500, 300));
    EXPECT_EQ(recorder_->backKeys, 1);
    // The script has no "quit", so the end comes from running out of lines. Waits count 60 frames
    // a second, 0.5 giving 30 and 0.25 giving 15; the key and the screenshot take no frames, which
    // makes 54 in all.
    ASSERT_EQ(events_.size(), 1u);
    // 30 frames of waiting, the tap's two, the drag's 1 + 15, six of the last wait.
    EXPECT_EQ(events_[0], "end@" + std::to_string(30 + 2 + 16 + 6));

    auto image = engine::SdlImage::load(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 640);
    ASSERT_EQ(image->height(), 1136);
    // Scene coordinates count y upwards from the bottom and image rows downwards from the top, so
    // y 200 is read from row 1136 - 200 = 936.
    auto at = [&](int x, int y) { return image->pixel(x, 1136 - y); };
    EXPECT_EQ(at(100, 200), (engine::Color4B{255, 0, 0, 255})); // the tap's box
    EXPECT_EQ(at(500, 300), (engine::Color4B{255, 0, 0, 255})); // the drag's end
    EXPECT_EQ(at(300, 600), (engine::Color4B{0, 0, 64, 255}));  // the background
}

TEST_F(ApplicationTest, WallClockFollowsFramesAndJumpsAndTimePassesInTheBackground) {
    options_.script = writeScript("wait 2\n"
                                  "background\n"
                                  "wait 3\n"
                                  "clock +3600\n"
                                  "foreground\n"
                                  "quit\n"
                                  "tap 1 1\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);
    // Two seconds of waiting give ...5602. In the background three more seconds and the jump of
    // 3600 are added: 5602 + 3 + 3600 = 9205. The jump takes no frames but the background wait
    // does, so the end comes at (2 + 3) * 60 = 300.
    std::vector<std::string> expected = {"background@1767225602", "foreground@1767229205",
                                         "end@300"};
    EXPECT_EQ(events_, expected);
    EXPECT_TRUE(recorder_->taps.empty()); // nothing after "quit"
}

TEST_F(ApplicationTest, AGameThatDoesNotEndAfterQuitIsEndedTenSecondsLater) {
    options_.script = writeScript("wait 1\nquit\n");
    runtime::Application* self = nullptr;
    runtime::Application::Hooks h = hooks(self);
    // The fixture's hooks leave quit unset, and then "quit" leads to the end hook. This one only
    // notes the call and ends nothing, so the application's own limit has to act: frame 60 plus
    // 600 is 660.
    h.quit = [this, &self] { events_.push_back("quit@" + std::to_string(self->framesRun())); };
    runtime::Application app(options_, h);
    self = &app;
    // Must exist before run(), as the warning is logged while the game is running.
    LogCapture log;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"quit@60", "end@660"}));
    EXPECT_TRUE(log.count("runtime", "the game did not end within 600 frames of quitting") > 0);
}

TEST_F(ApplicationTest, QuitInTheBackgroundEndsTheGameAtOnce) {
    options_.script = writeScript("wait 1\nbackground\nquit\n");
    runtime::Application* self = nullptr;
    runtime::Application::Hooks h = hooks(self);
    h.quit = [this] { events_.push_back("quit"); };
    runtime::Application app(options_, h);
    self = &app;
    EXPECT_EQ(app.run(), 0);
    // The quit hook is set but does not appear in the list: in the background the end hook is
    // called directly, at frame 60, without the ten seconds of grace.
    EXPECT_EQ(events_, (std::vector<std::string>{"background@1767225601", "end@60"}));
}

TEST_F(ApplicationTest, ADesktopShareLeavesTheGameAndComesBackAsFromAShareSheet) {
    // On a phone the share sheet takes the app to the background and hands it back; a card
    // waits for that return before it can be closed.
    shareOnTap_ = true;
    options_.script = writeScript("wait 0.5\n"
                                  "tap 100 200\n"
                                  "wait 0.5\n"
                                  "quit\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);
    ASSERT_EQ(recorder_->taps.size(), 1u);
    // The tap is over at frame 32, little more than half a second in, so both calls still carry
    // the starting second. Leaving and returning add no frames: 30 + 2 + 30 = 62.
    std::vector<std::string> expected = {"background@1767225600", "foreground@1767225600",
                                         "end@62"};
    EXPECT_EQ(events_, expected);
    // The headless run leaves the share as files in the data folder, numbered from 1.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options_.data) / "shares" / "1" /
                                        "share.json"));
}

TEST_F(ApplicationTest, EscapeClosesADialogOrElseIsTheBackKey) {
    for (bool dialogOpen : {true, false}) {
        SCOPED_TRACE(dialogOpen ? "a dialog is open" : "no dialog");
        // Both passes use the same fixture, so the calls noted by the first would otherwise be
        // counted in the second.
        events_.clear();
        dialogOpen_ = dialogOpen;
        options_.script = writeScript("wait 0.1\nkey escape\nwait 0.1\nkey back\nwait 0.1\n");
        runtime::Application* self = nullptr;
        runtime::Application app(options_, hooks(self));
        self = &app;
        EXPECT_EQ(app.run(), 0);
        // With a dialog open, Escape is used up by it and only "key back" arrives, giving 1.
        // Without one, both keys arrive, giving 2.
        EXPECT_EQ(recorder_->backKeys, dialogOpen ? 1 : 2) << "Backspace stays the back key";
        ASSERT_FALSE(events_.empty());
        EXPECT_EQ(events_.front(), "dismiss");
        // One call in either pass: Escape asks the dismiss hook, "key back" goes to the screen
        // without asking.
        EXPECT_EQ(std::count(events_.begin(), events_.end(), "dismiss"), 1);
    }
}

TEST_F(ApplicationTest, EnterAcceptsADialogAndTheWheelReachesTheScreen) {
    options_.script = writeScript("wait 0.1\nkey enter\nwheel 320 500 -2\nwait 0.1\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);
    // dialogOpen_ is false here, so the accept hook is asked, declines, and the key goes no
    // further.
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "accept"), 1);
    EXPECT_EQ(recorder_->backKeys, 0) << "Enter is never the back key";
    ASSERT_EQ(recorder_->wheels.size(), 1u);
    EXPECT_EQ(recorder_->wheels[0].first, engine::Vec2(320, 500));
    // The sign is kept, because it carries the direction of the scroll.
    EXPECT_FLOAT_EQ(recorder_->wheels[0].second, -2);
}

TEST_F(ApplicationTest, F5MovesTheWallClockOnlyForADeveloper) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "a player");
        options_.dev = dev;
        // No script is set, so the frame limit is what ends each pass.
        options_.frames = 2;
        runtime::Application* self = nullptr;
        runtime::Application::Hooks h = hooks(self);
        std::int64_t before = 0;
        std::int64_t after = 0;
        // The capture copies the fixture's launch hook before the assignment replaces it, so the
        // wrapper calls the original and not itself. Both clock readings are taken within the
        // launch, with no frame between them, so their difference is the jump alone.
        h.launch = [&, launch = h.launch] {
            launch();
            before = self->now();
            self->handle({engine::InputEvent::Kind::JumpClock, {}});
            after = self->now();
        };
        runtime::Application app(options_, h);
        self = &app;
        EXPECT_EQ(app.run(), 0);
        // A developer's jump is 600 seconds, ten minutes; for a player the same event is ignored.
        EXPECT_EQ(after - before, dev ? 600 : 0);
    }
}

TEST_F(ApplicationTest, EscapeInTheGameDeclinesTheTimeDialogAndThenEndsAsTheBackKey) {
    // The help pages of a first visit, the 15-minute option's dialog, Escape, a second's
    // wait, Escape again.
    options_.script = writeScript("wait 7\n"
                                  "tap 320 368\nwait 0.4\ntap 320 368\nwait 0.4\n"
                                  "tap 320 368\nwait 0.4\ntap 320 368\nwait 0.6\n"
                                  "tap 320 368\nwait 1\n"
                                  "tap 64 200\nwait 1\n"
                                  "key escape\nwait 1\n"
                                  "key escape\nwait 2\n"
                                  "tap 210 408\n");
    // The frame of the first Escape, added up from the script: 420 for the wait of 7, 10 for five
    // taps, 72 for three waits of 0.4, then 36, 60, 2 and 60, which makes 660. A changed wait or
    // tap above has to be changed here too.
    const std::uint64_t firstEscape = 7 * 60 + 5 * 2 + 3 * 24 + 36 + 60 + 2 + 60;
    runtime::Application app(options_);
    EXPECT_EQ(app.run(), 0);
    // The second Escape falls on frame 720. Ending before it means the first one was not used up
    // by the dialog; reaching 780 means the second had no effect within a second.
    EXPECT_GE(app.framesRun(), firstEscape + 60) << "the first Escape ended the game";
    EXPECT_LT(app.framesRun(), firstEscape + 60 + 60) << "the second Escape did not end it";
    // Declined: no simmer was started.
    const std::string saved = options_.data + "/userinfo.plist";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // The value -1 stands for no chosen time. The script's last tap is where kTwoCatsCollected
    // answers the same dialog, so a game still running with the dialog open could have chosen one.
    EXPECT_EQ(game::UserInfo::read(saved).selectTimeId, -1);
}

TEST_F(ApplicationTest, AStartCompletesACommitCutShortAndRemovesStaleTemporariesOnly) {
    const std::filesystem::path data(options_.data);
    std::filesystem::create_directories(data);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(data / name, std::ios::binary) << text;
    };
    auto read = [&](const std::string& name) {
        std::ifstream in(data / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Killed after the journal and the first renaming; a killed write's leftover beside.
    write("havechara.plist", "new cats");
    write("userinfo.plist", "old purse");
    write("userinfo.plist.tmp-Ab12Cd", "new purse");
    // Each entry pairs a temporary with its target, separated by a tab. The temporary of the first
    // entry is not on disk, as after a renaming already done, so the start must pass over it and
    // still finish the second.
    write("commit.journal", "mirumoko commit 1\n"
                            "havechara.plist.tmp-Qq11Qq\thavechara.plist\n"
                            "userinfo.plist.tmp-Ab12Cd\tuserinfo.plist\n"
                            "end\n");
    // No journal entry names this temporary, so it belongs to no commit and is removed instead of
    // renamed. The .corrupt file beside it is no temporary and has to stay.
    write("albch.plist.tmp-x1Y2z3", "a killed write");
    write("albch.plist.corrupt", "kept");
    // One frame with the recorder in place of the game is enough: the repair belongs to the
    // application's start, not to the game's screens.
    options_.frames = 1;
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(read("userinfo.plist"), "new purse");
    EXPECT_EQ(read("havechara.plist"), "new cats");
    EXPECT_EQ(read("albch.plist.corrupt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(data / "commit.journal"));
    EXPECT_FALSE(std::filesystem::exists(data / "albch.plist.tmp-x1Y2z3"));
    EXPECT_FALSE(std::filesystem::exists(data / "userinfo.plist.tmp-Ab12Cd"));
}

// The game withdraws its reminders one by one as it starts and schedules them one by one as it
// ends; the file only ever holds all of them or none.
TEST_F(ApplicationTest, TheRemindersFileHoldsAllTheRemindersOrNone) {
    options_.script = writeScript("wait 1\nquit\n");
    const std::filesystem::path file = std::filesystem::path(options_.data) / "notifications.json";
    {
        // A first complete run leaves a full set of reminders, so that the run observed below has
        // something to withdraw.
        runtime::Application app(options_);
        ASSERT_EQ(app.run(), 0);
    }
    const std::string scheduled = contents(file);
    // Without reminders in the file the comparison below would say nothing about withdrawing and
    // scheduling them.
    ASSERT_NE(scheduled.find("\"990\""), std::string::npos) << scheduled;

    // Reminders written one at a time would show up as extra, partly filled states between these
    // three. The last equals the first because both runs start from the same clock and play the
    // same script.
    EXPECT_EQ(statesOfFileDuringARun(file),
              (std::vector<std::string>{scheduled, "[]\n", scheduled}));
}

// A first start writes its preferences once, flushed to disk: the tune every start resets
// goes with the keys the splash resets, not in a write of its own the first frame waits for.
TEST_F(ApplicationTest, AFirstStartWritesItsPreferencesOnce) {
    options_.frames = 1;
    const std::filesystem::path file = std::filesystem::path(options_.data) / "preferences.plist";
    const std::vector<std::string> states = statesOfFileDuringARun(file);
    const std::string written = states.back();
    for (const char* key : {"<key>bgm</key>", "<key>startCount</key>"}) {
        EXPECT_NE(written.find(key), std::string::npos) << key;
    }
    // A separate write for the tune would add a third state between no file and the final one.
    EXPECT_EQ(states, (std::vector<std::string>{"(none)", written}));
}

TEST_F(ApplicationTest, FrameLimitEndsTheGame) {
    options_.frames = 90;
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);
    // With neither a script nor a quit, the limit alone ends the run, and it goes through the same
    // end hook.
    EXPECT_EQ(events_, std::vector<std::string>{"end@90"});
}

TEST_F(ApplicationTest, BadScriptStopsBeforeAnythingStarts) {
    options_.script = writeScript("wait 1\ntap here\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, options_.script + ":2: \"tap\" takes X Y\n");
    EXPECT_FALSE(recorder_); // never launched
    EXPECT_FALSE(std::filesystem::exists(options_.data));
}

TEST_F(ApplicationTest, AnEndlessScriptIsRefusedBeforeAnythingStarts) {
    // Reading this device never reaches an end, so the size limit has to stop the reading itself;
    // a check made after reading the whole file would never be reached.
    options_.script = "/dev/zero";
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "/dev/zero: not a script: larger than 16 MiB\n");
    EXPECT_FALSE(recorder_);
    EXPECT_FALSE(std::filesystem::exists(options_.data));
}

TEST_F(ApplicationTest, UnwritableScreenshotFailsTheRun) {
    options_.script = writeScript("wait 0.1\nscreenshot /no/such/folder/shot.png\ntap 5 5\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    ::testing::internal::CaptureStderr();
    // The script is well formed, so the failure appears only when its second line is played, and
    // the status is 1.
    EXPECT_EQ(app.run(), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(options_.script + ":2: cannot write the screenshot"), std::string::npos)
        << err;
    // The failed line stops the script: the tap after it is not played.
    EXPECT_TRUE(recorder_->taps.empty());
}

TEST_F(ApplicationTest, ARelativeResourcesFolderLoadsTheTables) {
    const std::filesystem::path shipped(MIRUMOKO_RESOURCES_DIR);
    // The bare folder name set below can be found only from its parent folder, so this object has
    // to stay in scope for the whole run.
    WorkingFolder start(shipped.parent_path().string());
    options_.resources = shipped.filename().string();
    options_.frames = 2;
    size_t charaRows = 0;
    runtime::Application* self = nullptr;
    runtime::Application::Hooks h = hooks(self);
    // Replaces the recorder's launch: the table is read through the director's files, as set up by
    // the application, and an empty scene gives the run something to show. recorder_ stays null in
    // this test.
    h.launch = [&charaRows] {
        charaRows =
            game::TableLoader::load(engine::Director::get()->files(), "csv/chara.csv").size();
        engine::Director::get()->runWithScene(engine::Scene::create());
    };
    runtime::Application app(options_, h);
    self = &app;
    EXPECT_EQ(app.run(), 0);
    EXPECT_GE(charaRows, 30u);
}

// The first session up to two cats collected, the second a moment before the script goes on.
const char* const kTwoCatsCollected = "wait 7\n"
                                      "tap 320 368\nwait 0.4\ntap 320 368\nwait 0.4\n"
                                      "tap 320 368\nwait 0.4\ntap 320 368\nwait 0.6\n"
                                      "tap 320 368\nwait 1\n"
                                      "tap 64 200\nwait 1\ntap 210 408\nwait 3\n"
                                      "background\nclock +3600\nforeground\nwait 3\n"
                                      "tap 320 368\nwait 1\n"
                                      "tap 327 368\nwait 0.3\ntap 324 638\nwait 0.3\n"
                                      "tap 327 368\nwait 0.15\ntap 324 638\nwait 0.1\n";

TEST_F(ApplicationTest, QuitEndsThePotScreenAsItsBackKeyDoes) {
    // The same play ended by "quit", by the back key, and by the script running out.
    const std::vector<std::string> endings = {"quit\n", "key back\nwait 2\n", ""};
    std::vector<std::string> coins;
    std::vector<std::string> schedules;
    for (size_t i = 0; i < endings.size(); ++i) {
        // A folder for each ending makes each play a first session; a shared one would carry coins
        // and help pages over to the next.
        options_.data = (dir_ / ("data" + std::to_string(i))).string();
        options_.script = writeScript(kTwoCatsCollected + endings[i]);
        runtime::Application app(options_);
        EXPECT_EQ(app.run(), 0) << endings[i];
        auto read = [&](std::string_view name) {
            std::ifstream in(std::filesystem::path(options_.data) / name);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        coins.push_back(read(game::saved::kUserInfo));
        schedules.push_back(read(game::saved::kTimeSchedule));
    }
    // Both cats' coins and their collected state are on disk as after the back key.
    const size_t key = coins[1].find("<key>haveCoin</key>");
    ASSERT_NE(key, std::string::npos) << coins[1];
    // The value follows its key as a string element. Adding 8, the length of "<string>", moves to
    // the first digit, and stoi stops at the "<" of the closing tag.
    const size_t value = coins[1].find("<string>", key) + 8;
    // Checked before comparing, since three equal purses without coins would prove nothing.
    EXPECT_GT(std::stoi(coins[1].substr(value)), 0) << coins[1];
    for (size_t i : {0, 2}) {
        EXPECT_EQ(coins[i], coins[1]) << endings[i];
        EXPECT_EQ(schedules[i], schedules[1]) << endings[i];
    }
}

TEST_F(ApplicationTest, LinesTheGameEndedBeforeAreLoggedOneByOne) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> logged; // after "FILE:"
    };
    const std::vector<Case> cases = {
        // The pot screen's back key ends the game during the wait after it.
        {"game ended",
         "wait 7\nkey back\nwait 2  # the end comes here\ntap 100 100\n",
         {"3: wait 2", "4: tap 100 100"}},
        {"after quit",
         "wait 7\nquit\n\n# more\nscreenshot later.png\n",
         {"5: screenshot later.png"}},
        {"played to the end", "wait 7\nkey menu\n", {}},
    };
    for (const Case& c : cases) {
        // A folder for each case, so that each starts as a first visit and the pot screen's back
        // key meets the same state.
        options_.data = (dir_ / c.name).string();
        options_.script = writeScript(c.script);
        runtime::Application app(options_);
        LogCapture log;
        EXPECT_EQ(app.run(), 0) << c.name;
        std::vector<std::string> unplayed;
        for (const LogCapture::Line& line : log.lines()) {
            if (line.text.find("not played") != std::string::npos) {
                unplayed.push_back(line.text);
            }
        }
        if (c.logged.empty()) {
            // front() is evaluated only when the expectation fails, and then the list has an
            // entry.
            EXPECT_TRUE(unplayed.empty()) << c.name << ": " << unplayed.front();
            continue;
        }
        ASSERT_EQ(unplayed.size(), 1u) << c.name;
        // One summary line gives the count. Searching for "1 line" or "2 line" fits both the
        // singular and the plural.
        EXPECT_NE(unplayed[0].find(std::to_string(c.logged.size()) + " line"), std::string::npos)
            << unplayed[0];
        for (const std::string& line : c.logged) {
            EXPECT_TRUE(log.count("runtime", options_.script + ":" + line) > 0) << c.name << line;
        }
    }
}

TEST_F(ApplicationTest, MissingResourcesFolderIsAnError) {
    options_.resources = (dir_ / "nothing-here").string();
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no resources folder"), std::string::npos);
}

} // namespace

TEST_F(ApplicationTest, AHeadlessTapOnAnAdvertRecordsThePageAndStartsNothing) {
    // An opener first on the search path that leaves a mark when anything starts it.
    const std::filesystem::path bin = dir_ / "bin";
    const std::filesystem::path mark = dir_ / "opener-started";
    std::filesystem::create_directories(bin);
    // The stream is closed at the end of this statement, so the script is complete before it is
    // made executable; without that permission it could not be started and the test would prove
    // nothing.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // below.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    // Past the first help pages, out to the street, past its help page, onto the advert.
    options_.script = writeScript("wait 7\n"
                                  "tap 320 368\nwait 0.4\ntap 320 368\nwait 0.4\n"
                                  "tap 320 368\nwait 0.4\ntap 320 368\nwait 0.6\n"
                                  "tap 320 368\nwait 1\n"
                                  "tap 174 1071\nwait 3\ntap 320 368\nwait 1\n"
                                  "tap 320 370\nwait 1\n"
                                  "tap 490 276\nwait 1\n"
                                  "quit\n");
    // Kept and checked later, so that the application is gone and PATH restored before an
    // assertion can leave the test.
    int status = 0;
    {
        runtime::Application app(options_);
        status = app.run();
    }
    ::usleep(200'000); // an opener started by mistake has had its time to leave the mark
    ::setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(mark)) << "the headless run started an outside program";
    std::ifstream opened(std::filesystem::path(options_.data) / "opened.txt");
    std::string line;
    ASSERT_TRUE(std::getline(opened, line)) << "the advert's page was not recorded";
    EXPECT_TRUE(line.starts_with("https://")) << line;
    // The file holds one line for each page opened, so a second line would mean that the tap was
    // handled twice.
    EXPECT_FALSE(std::getline(opened, line)) << "one tap, one page: " << line;
}
