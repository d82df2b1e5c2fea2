// The phone's entry points, called by the stand-in activity renderer in a real Java virtual
// machine (tests/platform/jni/JavaMachine.h): the first surface opens the one game session over
// the saved folder, as the desktop and the browser do, and the activity's frames, pause,
// resume, touches and keys reach it.

#include "runtime/phone/PhoneRuntime.h"

#include "engine/audio/SilentAudio.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "platform/ActivityAccessor.h"
#include "platform/JniActivityHost.h"

#include "../../platform/jni/JavaMachine.h"
#include "../../support/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace runtime::phone {
namespace {

using testing_support::LogCapture;

// A screen that notes what reaches it.
class InputRecorder : public engine::Layer {
public:
    // Switches on both touches and keys, since the test's checks of taps and key counts rest on
    // them.
    bool init() override {
        engine::Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch&) override { return true; }
    // Notes where the touch ended, not where it began, so a touch that moved shows its last place.
    void onTouchEnded(engine::Touch& touch) override { taps.push_back(touch.location); }
    void keyBackClicked() override { ++backKeys; }
    void keyMenuClicked() override { ++menuKeys; }

    std::vector<engine::Vec2> taps;
    int backKeys = 0;
    int menuKeys = 0;
};

// Holds the activity's renderer object and drives it through JNI as the activity would. A test
// configures the runtime, creates a surface and then sends frames, touches or keys through the
// helpers.
class PhoneEntryPointsTest : public jni_test::JavaTest {
protected:
    // The runtime, its setup and the activity host belong to the process and not to the test, so
    // they are cleared here before the next one starts. The setup may also hold hooks that refer
    // to a test's local variables, which are gone by now.
    void TearDown() override {
        if (renderer_ != nullptr) {
            jni_test::mainEnv()->DeleteGlobalRef(renderer_);
        }
        PhoneRuntime::shutDown();
        PhoneRuntime::configure({});
        platform::ActivityAccessor::setHost(nullptr);
        jni_test::JavaTest::TearDown();
    }

    // A setup over `resources` and `writable` whose renderer draws nothing; the renderer made
    // is noted with the surface's size.
    PhoneSetup setupOver(const std::string& resources, const std::string& writable) {
        PhoneSetup setup;
        setup.resources = resources;
        setup.writable = writable;
        // The count shows whether a later surface makes a second renderer. The plain pointer kept
        // here does not own it: the caller gets the renderer, and the pointer is good as long as
        // that one lives.
        setup.makeRenderer = [this](int width, int height) {
            ++made;
            surface = engine::Size(static_cast<float>(width), static_cast<float>(height));
            auto renderer = std::make_unique<engine::NullRenderer>();
            renderer_made = renderer.get();
            return renderer;
        };
        setup.makeAudio = [](engine::FileUtils&) {
            return std::make_unique<engine::SilentAudio>();
        };
        return setup;
    }

    // A new renderer object of the activity, its surface just created.
    void surfaceCreated(int width, int height) {
        JNIEnv* env = jni_test::mainEnv();
        // The class and the new object are local references of this frame, and popping it releases
        // both. The object must therefore be held by a global reference before the pop, or the
        // later calls would have nothing valid to call.
        ASSERT_EQ(env->PushLocalFrame(8), JNI_OK);
        jclass rendererClass = env->FindClass("jp/zuvelka/mizolo/MizoloRenderer");
        ASSERT_NE(rendererClass, nullptr);
        jmethodID constructor = env->GetMethodID(rendererClass, "<init>", "(II)V");
        jobject renderer = env->NewObject(rendererClass, constructor, width, height);
        // A second surface replaces the renderer object, so the reference to the former one is
        // given back first.
        if (renderer_ != nullptr) {
            env->DeleteGlobalRef(renderer_);
        }
        renderer_ = env->NewGlobalRef(renderer);
        env->PopLocalFrame(nullptr);
        call("onSurfaceCreated");
    }

    // The renderer's method without arguments (onDrawFrame, onPause, onResume).
    void call(const char* method) {
        JNIEnv* env = jni_test::mainEnv();
        jclass rendererClass = env->GetObjectClass(renderer_);
        env->CallVoidMethod(renderer_, env->GetMethodID(rendererClass, method, "()V"));
        // This code is not called from Java, so no return to Java releases its local references;
        // they are deleted by hand to keep them from piling up.
        env->DeleteLocalRef(rendererClass);
        expectNothingThrown(method);
    }

    // The same for the methods that take a place, in pixels of the surface.
    void touch(const char* method, float x, float y) {
        JNIEnv* env = jni_test::mainEnv();
        jclass rendererClass = env->GetObjectClass(renderer_);
        env->CallVoidMethod(renderer_, env->GetMethodID(rendererClass, method, "(FF)V"), x, y);
        env->DeleteLocalRef(rendererClass);
        expectNothingThrown(method);
    }

    // Gives back the activity's answer: true when the key was taken, false when it is left to the
    // system.
    bool keyDown(int keyCode) {
        JNIEnv* env = jni_test::mainEnv();
        jclass rendererClass = env->GetObjectClass(renderer_);
        const jboolean taken = env->CallBooleanMethod(
            renderer_, env->GetMethodID(rendererClass, "keyDown", "(I)Z"), keyCode);
        env->DeleteLocalRef(rendererClass);
        expectNothingThrown("keyDown");
        return taken == JNI_TRUE;
    }

    // A Java exception stays pending after the call that raised it, and most JNI calls are not
    // allowed until it is cleared. It is printed and cleared here, so that it fails this check
    // without upsetting the calls that follow. Deleting a local reference is allowed before that.
    void expectNothingThrown(const char* method) {
        JNIEnv* env = jni_test::mainEnv();
        const bool thrown = env->ExceptionCheck();
        if (thrown) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        EXPECT_FALSE(thrown) << "the renderer's " << method << " failed";
    }

    int made = 0;
    engine::Size surface;
    engine::NullRenderer* renderer_made = nullptr;
    jobject renderer_ = nullptr;
};

TEST_F(PhoneEntryPointsTest, TheFirstSurfaceOpensTheSessionALaterOneReloadsEveryPicture) {
    static constexpr const char* kPictures[] = {"pot.png", "cat.png", "coin.png"};
    TempFolder folder;
    // The length of 24 is given because the text contains zero bytes, at the first of which a
    // plain C string would end.
    for (const char* name : kPictures) {
        // Only the header: the renderer without output reads a picture's size from it.
        folder.write(name, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24));
    }
    // These references keep the textures alive over both surfaces, so the same objects can be
    // compared before and after.
    std::vector<engine::RefPtr<engine::Texture>> textures;
    PhoneSetup setup = setupOver(folder.path(), folder.file("save"));
    // Starts from empty hooks, so that the launch below puts up its own scene of three pictures.
    setup.hooks = GameSession::Hooks{};
    setup.hooks.launch = [&textures] {
        auto scene = engine::Scene::create();
        for (const char* name : kPictures) {
            auto sprite = engine::Sprite::create(name);
            textures.push_back(sprite->getTexture());
            scene->addChild(sprite);
        }
        engine::Director::get()->runWithScene(scene);
    };
    PhoneRuntime::configure(std::move(setup));

    surfaceCreated(720, 1280);

    ASSERT_NE(PhoneRuntime::session(), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(surface, engine::Size(720, 1280));
    EXPECT_EQ(engine::Director::get(), PhoneRuntime::session()->director());
    // Loading the library on the way kept the machine for the bridge, and the session kept it.
    EXPECT_NE(
        std::dynamic_pointer_cast<platform::JniActivityHost>(platform::ActivityAccessor::host()),
        nullptr);
    // After this frame the launch has run and has noted one texture for each name.
    call("onDrawFrame");
    ASSERT_EQ(textures.size(), 3u);
    std::vector<std::uint32_t> before;
    for (const auto& texture : textures) {
        ASSERT_FALSE(texture->isMissing()) << texture->name();
        before.push_back(texture->handle());
    }
    // Opening the session counts as no restore; the count must rise with the second surface alone.
    EXPECT_EQ(renderer_made->graphicsRestores(), 0);

    // The app came back with a new graphics context, on a surface of another renderer object.
    LogCapture log;
    surfaceCreated(1280, 720);

    // Still one: the second surface reuses the session's renderer and restores its graphics,
    // though the activity's renderer object is new.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(renderer_made->graphicsRestores(), 1);
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& texture = textures[i];
        EXPECT_FALSE(texture->isMissing()) << texture->name();
        // A new handle on the same texture object shows that the picture was loaded again, so
        // sprites that hold the texture need no change.
        EXPECT_NE(texture->handle(), before[i]) << texture->name() << " was not reloaded";
        // The width of 64 and height of 32 are the 0x40 and 0x20 in the headers written above.
        EXPECT_EQ(texture->size(), engine::Size(64, 32)) << texture->name();
    }
    // The old pictures were given back: the renderer holds each picture once.
    EXPECT_EQ(renderer_made->texturesLoaded(), 3u);
    // The capture began after the first surface, so the one event counted comes from the second.
    EXPECT_EQ(log.count("mirumoko", "event_come_to_foreground"), 1);
}

TEST_F(PhoneEntryPointsTest, WithoutASetupTheSurfaceIsLoggedAndNothingRuns) {
    LogCapture log;
    surfaceCreated(720, 1280);
    // A frame without a session must pass quietly too; the helper checks that nothing was thrown.
    call("onDrawFrame");
    EXPECT_EQ(PhoneRuntime::session(), nullptr);
    EXPECT_EQ(engine::Director::get(), nullptr);
    EXPECT_EQ(log.count("PhoneRuntime", "a 720 x 1280 surface but no application to start"), 1);
}

TEST_F(PhoneEntryPointsTest, APhoneStartCompletesACommitCutShortAndRestoresABrokenFile) {
    TempFolder folder;
    const std::filesystem::path data = folder.file("save");
    std::filesystem::create_directories(data / "backups");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the phone starts.
    auto write = [&](const std::filesystem::path& name, const std::string& text) {
        std::ofstream(data / name, std::ios::binary) << text;
    };
    // A file that cannot be opened reads as empty text, which fails a comparison with any of the
    // texts expected below.
    auto read = [&](const std::filesystem::path& name) {
        std::ifstream in(data / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // A small property list whose single key tells one version of a file from another.
    auto dictionary = [](const std::string& key) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "\t<key>" +
               key + "</key>\n\t<string>1</string>\n</dict>\n</plist>\n";
    };
    // Killed after the journal and the first renaming.
    write("havechara.plist", dictionary("new cats"));
    write("havefood.plist", dictionary("old foods"));
    write("havefood.plist.tmp-Ab12Cd", dictionary("new foods"));
    // The journal names two renamings, but the first temporary file no longer exists because its
    // renaming is done. The recovery has to accept that and still carry out the second.
    write("commit.journal", "mirumoko commit 1\n"
                            "havechara.plist.tmp-Qq11Qq\thavechara.plist\n"
                            "havefood.plist.tmp-Ab12Cd\thavefood.plist\n"
                            "end\n");
    // The purse spoiled, its last good copy kept beside.
    write("userinfo.plist", "\x89PNG not a list");
    write("backups/userinfo.plist.1", dictionary("haveCoin"));
    // The hooks stay as the setup brings them, and the resources are the game's own folder, so the
    // real start runs over the damaged save.
    PhoneRuntime::configure(setupOver(MIRUMOKO_RESOURCES_DIR, data.string()));

    surfaceCreated(720, 1280);

    ASSERT_NE(PhoneRuntime::session(), nullptr);
    // The old foods give way to the new ones, so the commit was carried forward and not undone.
    EXPECT_EQ(read("havefood.plist"), dictionary("new foods"));
    EXPECT_EQ(read("havechara.plist"), dictionary("new cats"));
    EXPECT_FALSE(std::filesystem::exists(data / "commit.journal"));
    EXPECT_FALSE(std::filesystem::exists(data / "havefood.plist.tmp-Ab12Cd"));
    EXPECT_EQ(read("userinfo.plist"), dictionary("haveCoin"));
    // The spoiled file is kept under another name beside the restored one.
    EXPECT_EQ(read("userinfo.plist.corrupt"), "\x89PNG not a list");

    // The game runs on: its frames, and the activity's pause saves as the desktop's does.
    for (int i = 0; i < 3; ++i) {
        call("onDrawFrame");
    }
    // Exactly three: creating the surface runs no frame of its own.
    EXPECT_EQ(PhoneRuntime::session()->framesRun(), 3u);
    call("onPause");
    // A second set of preferences read from the file shows that the pause reached the disk and not
    // just the memory of the running game.
    engine::Preferences saved(data.string() + "/" + engine::Preferences::kFileName);
    EXPECT_TRUE(saved.getBoolForKey(game::keys::kPause));
    call("onResume");
    EXPECT_FALSE(
        PhoneRuntime::session()->director()->preferences().getBoolForKey(game::keys::kPause));
}

TEST_F(PhoneEntryPointsTest, TouchesInSurfacePixelsAndTheKeysReachTheRunningScreen) {
    TempFolder folder;
    engine::RefPtr<InputRecorder> screen;
    PhoneSetup setup = setupOver(folder.path(), folder.file("save"));
    setup.hooks = GameSession::Hooks{};
    setup.hooks.launch = [&screen] {
        auto scene = engine::Scene::create();
        screen = engine::makeRef<InputRecorder>();
        screen->init();
        scene->addChild(screen);
        engine::Director::get()->runWithScene(scene);
    };
    PhoneRuntime::configure(std::move(setup));
    // Twice the design's width and a bar of 100 pixels above and below it.
    surfaceCreated(1280, 2472);
    call("onDrawFrame");

    touch("touchBegin", 640, 1236);
    touch("touchMove", 700, 1236);
    // The surface is 1280 wide for a design of 640, so the scale is 2. The x of 200 becomes 100.
    // For y, 2172 less the bar of 100 is 2072, or 1036 below the top of a design 1136 high, and
    // counted from the bottom that is 100.
    touch("touchEnd", 200, 2172);
    EXPECT_TRUE(keyDown(PhoneRuntime::kKeyBack));
    EXPECT_TRUE(keyDown(PhoneRuntime::kKeyMenu));
    EXPECT_FALSE(keyDown(24)) << "the volume key is the system's";
    // One more frame before the checks, so they hold whether input is delivered at once or with
    // the next frame.
    call("onDrawFrame");

    ASSERT_TRUE(screen);
    // Beginning, moving and ending make one tap.
    ASSERT_EQ(screen->taps.size(), 1u);
    EXPECT_EQ(screen->taps[0], engine::Vec2(100, 100));
    EXPECT_EQ(screen->backKeys, 1);
    EXPECT_EQ(screen->menuKeys, 1);
}

} // namespace
} // namespace runtime::phone
