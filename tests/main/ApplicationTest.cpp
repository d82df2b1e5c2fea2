/*
 * Runs the application headless on small input scripts and checks its exit code, its error text
 * and what reached the scene. The fixture builds the options in a folder of its own, and its hooks
 * put a recording layer in place of the game. Scripted input ends up in that layer, while
 * life-cycle calls are noted in a list together with the clock or the frame count. Each test
 * points self at its application before run(), because the hooks read the clock and the frame
 * count through that pointer.
 */
#include "main/Application.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/core/Touch.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A screen that records what reaches it: every tap leaves a red box where it ended, the back
// key ends the game.
class TapRecorder : public engine::Layer {
public:
    // Where each touch ended, so a drag counts as one entry with its last point.
    std::vector<engine::Vec2> taps;
    int backKeys = 0;

    bool init() override {
        engine::Layer::init();
        // The layer asks for touches and keys itself; the launch hook calls init() by hand after
        // makeRef, before the layer joins the scene.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // Accepts every touch, so that its end is delivered here as well.
    bool onTouchBegan(engine::Touch&) override { return true; }
    void onTouchEnded(engine::Touch& touch) override {
        taps.push_back(touch.location);
        // The box is 40 by 40 around the touch's end, so the pixel at that very point is red in a
        // screenshot.
        auto box = engine::Sprite::createBox({40, 40});
        box->setColor(engine::Color3B{255, 0, 0});
        box->setPosition(touch.location.x, touch.location.y);
        addChild(box);
    }
    void keyBackClicked() override { ++backKeys; }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("mirumoko-runtime-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        options_.headless = true;
        options_.resources = MIRUMOKO_RESOURCES_DIR;
        // Only named here, not created: the bad script test relies on the folder being absent
        // until the application makes it.
        options_.data = (dir_ / "data").string();
        options_.seed = 7;
        // A fixed start for the wall clock, from which the expected event times are counted.
        options_.clock = 1'767'225'600;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary, so the file is closed and complete before the path is returned.
    // Error messages begin with this same path.
    std::string writeScript(const std::string& text) {
        std::string path = (dir_ / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    // Hooks that run the recorder instead of the game and note the life-cycle calls.
    runtime::Application::Hooks hooks(runtime::Application*& app) {
        // The application takes its hooks in the constructor, before its address can be known, so
        // they hold a reference to the caller's pointer and read it only when called. That pointer
        // must outlive the run and be set before it.
        runtime::Application::Hooks h;
        h.launch = [this] {
            auto scene = engine::Scene::create();
            scene->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 64, 255}));
            recorder_ = engine::makeRef<TapRecorder>();
            recorder_->init();
            scene->addChild(recorder_);
            engine::Director::get()->runWithScene(scene);
        };
        h.enterBackground = [this, &app] {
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
            engine::Director::get()->end();
        };
        return h;
    }

    std::filesystem::path dir_;
    runtime::CommandLine::Options options_;
    // Stays empty until the launch hook runs, which is how a test tells whether the game was
    // started. The reference also keeps the layer readable after run() has returned.
    engine::RefPtr<TapRecorder> recorder_;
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
    // self is still null at this point, which is fine because the hooks read it only during run().
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);

    ASSERT_TRUE(recorder_);
    ASSERT_EQ(recorder_->taps.size(), 2u);
    EXPECT_EQ(recorder_->taps[0], engine::Vec2(100, 200));
    EXPECT_EQ(recorder_->taps[1], engine::Vec2(500, 300));
    EXPECT_EQ(recorder_->backKeys, 1);
    ASSERT_EQ(events_.size(), 1u);
    // 30 frames of waiting, the tap's two, the drag's 1 + 15, six of the last wait.
    EXPECT_EQ(events_[0], "end@" + std::to_string(30 + 2 + 16 + 6));

    auto image = engine::SdlImage::load(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 640);
    ASSERT_EQ(image->height(), 1136);
    // Image rows count from the top and scene heights from the bottom, so the tap at height 200 is
    // looked up in row 936. A height of 0 would fall one row outside the image.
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
    // Two seconds of waiting give 1767225602; three more in the background and the jump of 3600
    // give 1767229205. The frames go on counting in the background too: 5 seconds at 60 make 300.
    std::vector<std::string> expected = {"background@1767225602", "foreground@1767229205",
                                         "end@300"};
    EXPECT_EQ(events_, expected);
    EXPECT_TRUE(recorder_->taps.empty()); // nothing after "quit"
}

// With no script at all, the limit alone has to end the run, still through the endGame hook and
// with exit code 0.
TEST_F(ApplicationTest, FrameLimitEndsTheGame) {
    options_.frames = 90;
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(events_, std::vector<std::string>{"end@90"});
}

TEST_F(ApplicationTest, BadScriptStopsBeforeAnythingStarts) {
    options_.script = writeScript("wait 1\ntap here\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    ::testing::internal::CaptureStderr();
    // The whole script is checked before launch, so the valid first line is not played either.
    // Exit code 2 sets a bad script apart from the failures that return 1.
    EXPECT_EQ(app.run(), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, options_.script + ":2: \"tap\" takes X Y\n");
    EXPECT_FALSE(recorder_); // never launched
    EXPECT_FALSE(std::filesystem::exists(options_.data));
}

// This fault shows only while the script plays, so the scene is already running. The tap after the
// failed line must not be played.
TEST_F(ApplicationTest, UnwritableScreenshotFailsTheRun) {
    options_.script = writeScript("wait 0.1\nscreenshot /no/such/folder/shot.png\ntap 5 5\n");
    runtime::Application* self = nullptr;
    runtime::Application app(options_, hooks(self));
    self = &app;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    // Searches for a part of the text, since stderr may hold more than this message.
    EXPECT_NE(err.find(options_.script + ":2: cannot write the screenshot"), std::string::npos)
        << err;
    EXPECT_TRUE(recorder_->taps.empty());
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
