// The bridge against a real Java virtual machine (JavaMachine.h): each operation reaches the
// stand-in activity's static methods, texts arrive intact, and nothing is left behind.

#include "platform/JniActivityHost.h"
#include "platform/ActivityAccessor.h"

#include "JavaMachine.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// Runs the JNI activity host against the live machine: a test makes calls through the host, then
// takes the lines the Java side recorded, each an operation, a name and its arguments joined by
// bars, and compares them. Taking the lines also empties the record, so a test sees just the calls
// made since its last look. The base fixture's checks around each test turn a warning from the
// machine into a failure. The library's load function is declared here because the last test calls
// it directly, as the machine would.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace platform {
namespace {

using testing_support::LogCapture;

class JniActivityHostTest : public jni_test::JavaTest {
protected:
    // Drops the host that a test may have installed, so it does not carry over into the next one.
    // The base version has to be called by hand, since without it the check for warnings would not
    // run.
    void TearDown() override {
        ActivityAccessor::setHost(nullptr);
        jni_test::JavaTest::TearDown();
    }

    // Made anew for each test. The machine must already exist at that point, which holds because
    // main starts it before running the tests.
    JniActivityHost host{jni_test::javaVM()};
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

    // An empty last argument still gets its bar, so a dropped argument would look different from
    // an empty one.
    const std::vector<std::u16string> expected = {
        u"doFunction|launchUrl|https://example.com/?a=1&b=2",
        u"doFunctionWithArg|sendTwitter|https://example.com/|message|/data/screenshot.jpg|",
        u"doIntFunction|tapjoyIsAvailable|",
        u"doIntFunction|getTapJoyCoin|",
        u"doIntFunctionInt|twice|21",
        u"doIntFunctionInt|twice|-5",
        u"doFunctionInt|level|3",
    };
    EXPECT_EQ(jni_test::takeJavaCalls(), expected);
}

// JNI's own NewStringUTF expects modified UTF-8, which encodes both the zero byte and characters
// beyond the basic plane differently from plain UTF-8. The cat face and the embedded zero would be
// damaged by handing the bytes straight over.
TEST_F(JniActivityHostTest, JapaneseAndOtherTextsArriveIntact) {
    const std::string message = "土鍋にネコが閉じ込められてるかも。。";
    const std::string cat = "ネコ🐱が来たよ";
    host.doFunctionWithArg("showLocalNotification", message, "86400", "990", "");
    // Java counts UTF-16 units: the cat face is a surrogate pair, so two of them.
    EXPECT_EQ(host.doIntFunction("length", cat), 8);
    EXPECT_EQ(host.doIntFunction("length", std::string("a\0b", 3)), 3);

    // The 24 units of the last entry are 21 for the text up to the second bar and three for a,
    // zero and b; without the length the string would end at the zero.
    const std::vector<std::u16string> expected = {
        u"doFunctionWithArg|showLocalNotification|土鍋にネコが閉じ込められてるかも。。|86400|990|",
        u"doIntFunction|length|ネコ🐱が来たよ",
        std::u16string(u"doIntFunction|length|a\0b", 24),
    };
    EXPECT_EQ(jni_test::takeJavaCalls(), expected);
}

TEST_F(JniActivityHostTest, AMethodThatDoesNotMatchIsLoggedAndTheIntOperationsAnswerZero) {
    // This class can be found but lacks the methods, so the look-up fails one step later than for
    // a missing class.
    JniActivityHost mismatched(jni_test::javaVM(), "jp/zuvelka/mizolo/MizoloWithoutMethods");
    LogCapture log;

    mismatched.doFunction("tracker", "game");
    mismatched.doFunctionWithArg("sendTwitter", "", "", "", "");
    EXPECT_EQ(mismatched.doIntFunction("rewardCheck", ""), 0);
    EXPECT_EQ(mismatched.doIntFunctionInt("twice", 4), 0);
    mismatched.doFunctionInt("level", 1);

    // One line for each of the five calls above, the ones without a result included.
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
        JniActivityHost missing(jni_test::javaVM(), name);
        LogCapture log;
        EXPECT_EQ(missing.doIntFunction("tapjoyIsAvailable", ""), 0) << name;
        missing.doFunction("launchUrl", "https://example.com/");
        EXPECT_EQ(log.count("ActivityAccessor", "false == methodInfo"), 2) << name;
    }
    EXPECT_TRUE(jni_test::takeJavaCalls().empty());
}

TEST_F(JniActivityHostTest, WhatTheActivityThrowsIsClearedAndIntOperationsAnswerZero) {
    host.doFunction("throw", "");
    host.doFunctionWithArg("throw", "", "", "", "");
    EXPECT_EQ(host.doIntFunction("throw", ""), 0);
    EXPECT_EQ(host.doIntFunctionInt("throw", 9), 0);
    host.doFunctionInt("throw", 9);

    EXPECT_FALSE(jni_test::mainEnv()->ExceptionCheck());
    EXPECT_EQ(host.doIntFunctionInt("twice", 9), 18);
    EXPECT_EQ(jni_test::takeJavaCalls().size(), 6u);
}

// The main thread never returns into Java, which is when local references are normally freed, so
// the host has to release its own. The 200 calls expected at the end are two for each of the 100
// rounds.
TEST_F(JniActivityHostTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // The checks warn as soon as a frame holds more than a few dozen references, so one leaked
    // reference per call shows up well within this loop.
    for (int i = 0; i < 100; ++i) {
        host.doFunctionWithArg("showLocalNotification", "text", "60", "990", "");
        host.doIntFunction("getTapJoyCoin", "");
    }
    EXPECT_EQ(jni_test::takeJavaCalls().size(), 200u);
}

TEST_F(JniActivityHostTest, AThreadTheMachineDoesNotKnowIsAttachedForTheCallOnly) {
    int answer = -1;
    // Both variables start with values the test does not expect, so a thread that did nothing
    // would fail it. The state is asked on the same thread after the call, since attachment
    // belongs to a thread.
    jint stateAfter = JNI_OK;
    std::thread caller([&] {
        answer = host.doIntFunctionInt("twice", 50);
        void* env = nullptr;
        stateAfter = jni_test::javaVM()->GetEnv(&env, JNI_VERSION_1_4);
    });
    caller.join();

    EXPECT_EQ(answer, 100);
    EXPECT_EQ(stateAfter, JNI_EDETACHED);
    EXPECT_EQ(jni_test::takeJavaCalls(), std::vector<std::u16string>{u"doIntFunctionInt|twice|50"});
}

TEST_F(JniActivityHostTest, LoadingTheLibraryKeepsTheMachineForTheAccessor) {
    EXPECT_EQ(JNI_OnLoad(jni_test::javaVM(), nullptr), JNI_VERSION_1_4);

    // The accessor hands out the general host type, so the cast also proves which kind was
    // installed. The calls below go through the accessor to that host and not to the fixture's
    // own.
    auto installed = std::dynamic_pointer_cast<JniActivityHost>(ActivityAccessor::host());
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->javaVM(), jni_test::javaVM());
    EXPECT_EQ(ActivityAccessor::doIntFunction("tapjoyIsAvailable", ""), 1);
    ActivityAccessor::doFunction("tracker", "splash");
    EXPECT_EQ(jni_test::takeJavaCalls(),
              (std::vector<std::u16string>{u"doIntFunction|tapjoyIsAvailable|",
                                           u"doFunction|tracker|splash"}));
}

} // namespace
} // namespace platform
