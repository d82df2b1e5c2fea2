// The bridge against a real Java virtual machine, started once for the whole executable with
// the stand-in activity classes on its class path and the JNI checks switched on. Every check
// warning the virtual machine prints (a leaked local reference, a call made with an exception
// pending) fails the test that caused it.

#include "platform/JniActivityHost.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "platform/ActivityAccessor.h"
#include "platform/NativeRenderer.h"
#include "platform/Utf16.h"

#include "../../support/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The core is linked into this program rather than loaded from libmirumoko.so. A library
// linked in answers the virtual machine's load under its own name, and with version 1.8 at
// least; the load itself is the library's.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_mirumoko(JavaVM* vm, void* reserved) {
    JNI_OnLoad(vm, reserved);
    return JNI_VERSION_1_8;
}

namespace platform {
namespace {

using testing_support::LogCapture;

JavaVM* gVm = nullptr;
std::mutex gOutputMutex;
std::string gVmOutput;

jint JNICALL collectVmOutput(FILE* /*stream*/, const char* format, va_list args) {
    char text[4096];
    const int length = std::vsnprintf(text, sizeof text, format, args);
    std::lock_guard lock(gOutputMutex);
    gVmOutput += text;
    return length;
}

std::string vmOutput() {
    std::lock_guard lock(gOutputMutex);
    return gVmOutput;
}

JNIEnv* mainEnv() {
    void* env = nullptr;
    gVm->GetEnv(&env, JNI_VERSION_1_4);
    return static_cast<JNIEnv*>(env);
}

// What the stand-in activity recorded since the last look, as Java holds it (UTF-16).
std::vector<std::u16string> takeJavaCalls() {
    JNIEnv* env = mainEnv();
    std::vector<std::u16string> calls;
    if (env->PushLocalFrame(16) != JNI_OK) {
        return calls;
    }
    jclass activity = env->FindClass(JniActivityHost::kActivityClass);
    jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(activity, take));
    if (!env->ExceptionCheck() && array != nullptr) {
        const jsize count = env->GetArrayLength(array);
        for (jsize i = 0; i < count; ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const jchar* chars = env->GetStringChars(text, nullptr);
            calls.emplace_back(reinterpret_cast<const char16_t*>(chars),
                               static_cast<std::size_t>(env->GetStringLength(text)));
            env->ReleaseStringChars(text, chars);
            env->DeleteLocalRef(text);
        }
    }
    env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    return calls;
}

class JniActivityHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        takeJavaCalls();
        outputBefore = vmOutput().size();
    }
    void TearDown() override {
        ActivityAccessor::setHost(nullptr);
        const std::string output = vmOutput().substr(outputBefore);
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    }

    JniActivityHost host{gVm};
    std::size_t outputBefore = 0;
};

TEST_F(JniActivityHostTest, EachOperationRunsTheActivitysStaticMethodWithItsArguments) {
    host.doFunction("launchUrl", "https://example.com/?a=1&b=2");
    host.doFunctionWithArg("sendTwitter", "https://example.com/", "message", "/data/screenshot.jpg",
                           "");
    EXPECT_EQ(host.doIntFunction("tapjoyIsAvailable", ""), 1);
    EXPECT_EQ(host.doIntFunction("getTapJoyCoin", ""), 120);
    EXPECT_EQ(host.doIntFunctionInt("twice", 21), 42);
    EXPECT_EQ(host.doIntFunctionInt("twice", -5), -10);
    host.doFunctionInt("level", 3);

    const std::vector<std::u16string> expected = {
        u"doFunction|launchUrl|https://example.com/?a=1&b=2",
        u"doFunctionWithArg|sendTwitter|https://example.com/|message|/data/screenshot.jpg|",
        u"doIntFunction|tapjoyIsAvailable|",
        u"doIntFunction|getTapJoyCoin|",
        u"doIntFunctionInt|twice|21",
        u"doIntFunctionInt|twice|-5",
        u"doFunctionInt|level|3",
    };
    EXPECT_EQ(takeJavaCalls(), expected);
}

TEST_F(JniActivityHostTest, JapaneseAndOtherTextsArriveIntact) {
    const std::string message = "土鍋にネコが閉じ込められてるかも。。";
    const std::string cat = "ネコ🐱が来たよ";
    host.doFunctionWithArg("showLocalNotification", message, "86400", "990", "");
    // Java counts UTF-16 units: the cat face is a surrogate pair, so two of them.
    EXPECT_EQ(host.doIntFunction("length", cat), 8);
    EXPECT_EQ(host.doIntFunction("length", std::string("a\0b", 3)), 3);

    const std::vector<std::u16string> expected = {
        u"doFunctionWithArg|showLocalNotification|土鍋にネコが閉じ込められてるかも。。|86400|990|",
        u"doIntFunction|length|ネコ🐱が来たよ",
        std::u16string(u"doIntFunction|length|a\0b", 24),
    };
    EXPECT_EQ(takeJavaCalls(), expected);
}

TEST_F(JniActivityHostTest, AMethodThatDoesNotMatchIsLoggedAndTheIntOperationsAnswerZero) {
    JniActivityHost mismatched(gVm, "jp/zuvelka/mizolo/MizoloWithoutMethods");
    LogCapture log;

    mismatched.doFunction("tracker", "game");
    mismatched.doFunctionWithArg("sendTwitter", "", "", "", "");
    EXPECT_EQ(mismatched.doIntFunction("rewardCheck", ""), 0);
    EXPECT_EQ(mismatched.doIntFunctionInt("twice", 4), 0);
    mismatched.doFunctionInt("level", 1);

    EXPECT_EQ(log.count("ActivityAccessor", "false == methodInfo"), 5);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Debug) << line.text;
    }
    // The failed look-ups leave nothing pending: the real activity still answers.
    EXPECT_EQ(host.doIntFunction("tapjoyIsAvailable", ""), 1);
}

TEST_F(JniActivityHostTest, AClassTheMachineCannotFindIsLoggedTheSameWay) {
    // The virtual machine wants slashes throughout; the package written with dots is not found.
    for (const char* name : {"jp/zuvelka/mizolo/NoSuchActivity", "jp.zuvelka.mizolo/Mizolo"}) {
        JniActivityHost missing(gVm, name);
        LogCapture log;
        EXPECT_EQ(missing.doIntFunction("tapjoyIsAvailable", ""), 0) << name;
        missing.doFunction("launchUrl", "https://example.com/");
        EXPECT_EQ(log.count("ActivityAccessor", "false == methodInfo"), 2) << name;
    }
    EXPECT_TRUE(takeJavaCalls().empty());
}

TEST_F(JniActivityHostTest, WhatTheActivityThrowsIsClearedAndIntOperationsAnswerZero) {
    host.doFunction("throw", "");
    host.doFunctionWithArg("throw", "", "", "", "");
    EXPECT_EQ(host.doIntFunction("throw", ""), 0);
    EXPECT_EQ(host.doIntFunctionInt("throw", 9), 0);
    host.doFunctionInt("throw", 9);

    EXPECT_FALSE(mainEnv()->ExceptionCheck());
    EXPECT_EQ(host.doIntFunctionInt("twice", 9), 18);
    EXPECT_EQ(takeJavaCalls().size(), 6u);
}

TEST_F(JniActivityHostTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // The checks warn as soon as a frame holds more than a few dozen references, so one leaked
    // reference per call shows up well within this loop.
    for (int i = 0; i < 100; ++i) {
        host.doFunctionWithArg("showLocalNotification", "text", "60", "990", "");
        host.doIntFunction("getTapJoyCoin", "");
    }
    EXPECT_EQ(takeJavaCalls().size(), 200u);
}

TEST_F(JniActivityHostTest, AThreadTheMachineDoesNotKnowIsAttachedForTheCallOnly) {
    int answer = -1;
    jint stateAfter = JNI_OK;
    std::thread caller([&] {
        answer = host.doIntFunctionInt("twice", 50);
        void* env = nullptr;
        stateAfter = gVm->GetEnv(&env, JNI_VERSION_1_4);
    });
    caller.join();

    EXPECT_EQ(answer, 100);
    EXPECT_EQ(stateAfter, JNI_EDETACHED);
    EXPECT_EQ(takeJavaCalls(), std::vector<std::u16string>{u"doIntFunctionInt|twice|50"});
}

TEST_F(JniActivityHostTest, LoadingTheLibraryKeepsTheMachineForTheAccessor) {
    EXPECT_EQ(JNI_OnLoad(gVm, nullptr), JNI_VERSION_1_4);

    auto installed = std::dynamic_pointer_cast<JniActivityHost>(ActivityAccessor::host());
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->javaVM(), gVm);
    EXPECT_EQ(ActivityAccessor::doIntFunction("tapjoyIsAvailable", ""), 1);
    ActivityAccessor::doFunction("tracker", "splash");
    EXPECT_EQ(takeJavaCalls(), (std::vector<std::u16string>{u"doIntFunction|tapjoyIsAvailable|",
                                                            u"doFunction|tracker|splash"}));
}

// The application the renderer starts here: the engine on a renderer without output, over a
// folder of three pictures; its launch shows them.
class SurfaceApp final : public NativeApplication {
public:
    static constexpr const char* kPictures[] = {"pot.png", "cat.png", "coin.png"};

    SurfaceApp(int width, int height, const TempFolder& folder)
        : frame(width, height), files({folder.path()}, folder.file("save")),
          preferences(files.getWritablePath() + engine::Preferences::kFileName),
          director({renderer, audio, files, preferences, clock, random}) {}

    void run() override {
        auto scene = engine::Scene::create();
        for (const char* name : kPictures) {
            auto sprite = engine::Sprite::create(name);
            textures.push_back(sprite->getTexture());
            scene->addChild(sprite);
        }
        director.runWithScene(scene);
        director.mainLoop(1.0f / 60);
        ++runs;
    }

    engine::Size frame;
    engine::NullRenderer renderer;
    engine::SilentAudio audio;
    engine::FileUtils files;
    engine::Preferences preferences;
    engine::ManualWallClock clock{1'767'225'600};
    engine::Random random{1};
    engine::Director director;
    std::vector<engine::RefPtr<engine::Texture>> textures;
    int runs = 0;
};

class NativeRendererTest : public JniActivityHostTest {
protected:
    void SetUp() override {
        JniActivityHostTest::SetUp();
        for (const char* name : SurfaceApp::kPictures) {
            // Only the header: the renderer without output reads a picture's size from it.
            std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24);
            pictures.write(name, png);
        }
        NativeRenderer::setApplicationFactory([this](int width, int height) {
            ++made;
            return std::make_unique<SurfaceApp>(width, height, pictures);
        });
    }
    void TearDown() override {
        NativeRenderer::shutDown();
        NativeRenderer::setApplicationFactory(nullptr);
        JniActivityHostTest::TearDown();
    }

    // A new renderer object of the activity, its surface just created.
    void surfaceCreated(int width, int height) {
        JNIEnv* env = mainEnv();
        ASSERT_EQ(env->PushLocalFrame(8), JNI_OK);
        jclass rendererClass = env->FindClass("jp/zuvelka/mizolo/MizoloRenderer");
        ASSERT_NE(rendererClass, nullptr);
        jmethodID constructor = env->GetMethodID(rendererClass, "<init>", "(II)V");
        jmethodID created = env->GetMethodID(rendererClass, "onSurfaceCreated", "()V");
        jobject renderer = env->NewObject(rendererClass, constructor, width, height);
        env->CallVoidMethod(renderer, created);
        const bool thrown = env->ExceptionCheck();
        if (thrown) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        env->PopLocalFrame(nullptr);
        EXPECT_FALSE(thrown) << "the renderer's native call failed";
    }

    static SurfaceApp* app() { return static_cast<SurfaceApp*>(NativeRenderer::application()); }

    TempFolder pictures;
    int made = 0;
};

TEST_F(NativeRendererTest, TheFirstSurfaceStartsTheAppALaterOneReloadsEveryPicture) {
    surfaceCreated(720, 1280);

    ASSERT_NE(app(), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(app()->frame, engine::Size(720, 1280));
    EXPECT_EQ(app()->runs, 1);
    EXPECT_EQ(engine::Director::get(), &app()->director);
    // Loading the library on the way kept the machine for the bridge.
    EXPECT_NE(std::dynamic_pointer_cast<JniActivityHost>(ActivityAccessor::host()), nullptr);
    ASSERT_EQ(app()->textures.size(), 3u);
    std::vector<std::uint32_t> before;
    for (const auto& texture : app()->textures) {
        ASSERT_FALSE(texture->isMissing()) << texture->name();
        before.push_back(texture->handle());
    }
    EXPECT_EQ(app()->renderer.graphicsRestores(), 0);

    // The app came back with a new graphics context, on a surface of another renderer object.
    LogCapture log;
    surfaceCreated(1280, 720);

    EXPECT_EQ(made, 1);
    EXPECT_EQ(app()->runs, 1);
    EXPECT_EQ(app()->frame, engine::Size(720, 1280));
    EXPECT_EQ(app()->renderer.graphicsRestores(), 1);
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& texture = app()->textures[i];
        EXPECT_FALSE(texture->isMissing()) << texture->name();
        EXPECT_NE(texture->handle(), before[i]) << texture->name() << " was not reloaded";
        EXPECT_EQ(texture->size(), engine::Size(64, 32)) << texture->name();
    }
    // The old pictures were given back: the renderer holds each picture once.
    EXPECT_EQ(app()->renderer.texturesLoaded(), 3u);
    EXPECT_EQ(log.count("mirumoko", "event_come_to_foreground"), 1);
}

TEST_F(NativeRendererTest, WithoutAnApplicationToStartTheSurfaceIsLoggedAndNothingRuns) {
    NativeRenderer::setApplicationFactory(nullptr);
    LogCapture log;
    surfaceCreated(720, 1280);
    EXPECT_EQ(NativeRenderer::application(), nullptr);
    EXPECT_EQ(engine::Director::get(), nullptr);
    EXPECT_EQ(log.count("NativeRenderer", "a 720 x 1280 surface but no application to start"), 1);
}

} // namespace
} // namespace platform

// The virtual machine never frees what it allocated for itself; in a sanitizer build only
// leaks outside it count.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    std::string classPath = "-Djava.class.path=" MIRUMOKO_JNI_CLASS_PATH;
    std::string checks = "-Xcheck:jni";
    std::string hook = "vfprintf";
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = checks.data();
    options[2].optionString = hook.data();
    options[2].extraInfo = reinterpret_cast<void*>(&platform::collectVmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&platform::gVm, &env, &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java virtual machine\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    std::fputs(platform::vmOutput().c_str(), stderr);
    // Destroying the machine waits for its own threads; the process ends right after anyway.
    return result;
}
