/*
 * Checks that the static accessor passes calls to the installed host, answers zero or false when
 * there is none, and keeps a host alive through a call that removes it. The fixture installs a
 * fresh recorder before each of its tests and takes it out afterwards. The recorder notes an
 * activity call as operation, method name and text arguments, and the tests compare that list with
 * what they sent. Two further tests drive the recorder directly, because the others rest on its
 * prepared answers and its list.
 */
#include "platform/ActivityAccessor.h"
#include "platform/RecordingActivityHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

using Op = RecordingActivityHost::Operation;
using Call = RecordingActivityHost::Call;

class ActivityAccessorTest : public ::testing::Test {
protected:
    void SetUp() override { ActivityAccessor::setHost(recorder); }
    // The host is reached through static calls and so outlasts the fixture. Without this the
    // finished test's recorder would stay installed until the next setHost.
    void TearDown() override { ActivityAccessor::setHost(nullptr); }

    // The test owns the recorder together with the accessor, so its calls can still be read after
    // setHost(nullptr).
    std::shared_ptr<RecordingActivityHost> recorder = std::make_shared<RecordingActivityHost>();
};

TEST_F(ActivityAccessorTest, ForwardsEveryOperationInOrderWithItsArguments) {
    recorder->setResult("tapjoyIsAvailable", 1);
    recorder->setResult("twice", 14);

    ActivityAccessor::doFunction("launchUrl", "https://example.com/");
    ActivityAccessor::doFunctionWithArg("showLocalNotification",
                                        "土鍋にネコが閉じ込められてるかも。。", "86400", "990", "");
    EXPECT_EQ(ActivityAccessor::doIntFunction("tapjoyIsAvailable", ""), 1);
    EXPECT_EQ(ActivityAccessor::doIntFunctionInt("twice", 7), 14);
    ActivityAccessor::doFunctionInt("level", -3);

    // Numbers are recorded as text, 7 as "7" and -3 as "-3". An empty argument is kept as an empty
    // string, so the notification has four arguments and not three.
    const std::vector<Call> expected = {
        {Op::DoFunction, "launchUrl", {"https://example.com/"}},
        {Op::DoFunctionWithArg,
         "showLocalNotification",
         {"土鍋にネコが閉じ込められてるかも。。", "86400", "990", ""}},
        {Op::DoIntFunction, "tapjoyIsAvailable", {""}},
        {Op::DoIntFunctionInt, "twice", {"7"}},
        {Op::DoFunctionInt, "level", {"-3"}},
    };
    EXPECT_EQ(recorder->calls(), expected);
}

TEST_F(ActivityAccessorTest, WithoutAHostCallsDoNothingAndIntCallsAnswerZero) {
    // The recorder would answer 50, so the zeros below can only come from the accessor having no
    // host.
    recorder->setResult("getTapJoyCoin", 50);
    ActivityAccessor::setHost(nullptr);

    ActivityAccessor::doFunction("tracker", "game");
    ActivityAccessor::doFunctionWithArg("sendTwitter", "u", "m", "p", "");
    EXPECT_EQ(ActivityAccessor::doIntFunction("getTapJoyCoin", ""), 0);
    EXPECT_EQ(ActivityAccessor::doIntFunctionInt("getTapJoyCoin", 2), 0);
    ActivityAccessor::doFunctionInt("x", 1);

    EXPECT_EQ(ActivityAccessor::host(), nullptr);
    EXPECT_TRUE(recorder->calls().empty());
}

// A host that removes itself while answering, as a shutdown path might.
TEST_F(ActivityAccessorTest, AHostReplacedDuringItsOwnCallFinishesTheCall) {
    struct Replacing final : ActivityHost {
        // Weak, because a shared pointer to itself would keep the object alive for good and the
        // last check could not pass.
        std::weak_ptr<Replacing> self;
        void doFunction(const std::string&, const std::string&) override {}
        void doFunctionWithArg(const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&) override {}
        int doIntFunction(const std::string&, const std::string&) override {
            ActivityAccessor::setHost(nullptr);
            // Still alive: the accessor holds it for the length of the call.
            return self.lock() ? 5 : -1;
        }
        int doIntFunctionInt(const std::string&, int) override { return 0; }
        void doFunctionInt(const std::string&, int) override {}
    };
    auto host = std::make_shared<Replacing>();
    host->self = host;
    std::weak_ptr<Replacing> watch = host;
    // Moved in, so the test keeps no owning reference. A copy left here would keep the host alive
    // by itself and the test would prove nothing about the accessor.
    ActivityAccessor::setHost(std::move(host));

    // The answer 5 means the weak pointer could still be locked after the host was removed; -1
    // would mean it was destroyed inside its own method.
    EXPECT_EQ(ActivityAccessor::doIntFunction("rewardCheck", ""), 5);
    EXPECT_EQ(ActivityAccessor::host(), nullptr);
    // The reference held for the call is given up when the call ends, and with it the host goes.
    EXPECT_TRUE(watch.expired());
}

TEST(RecordingActivityHostTest, AnswersPerMethodNameAndFiltersCallsByName) {
    RecordingActivityHost recorder;
    recorder.setResult("rewardCheck", 30);

    EXPECT_EQ(recorder.doIntFunction("rewardCheck", ""), 30);
    EXPECT_EQ(recorder.doIntFunction("getTapJoyCoin", ""), 0);
    // Both int operations look up the same answer by method name; the argument 4 plays no part in
    // it.
    EXPECT_EQ(recorder.doIntFunctionInt("rewardCheck", 4), 30);
    recorder.setResult("rewardCheck", 0);
    EXPECT_EQ(recorder.doIntFunction("rewardCheck", ""), 0);

    const auto named = recorder.callsNamed("rewardCheck");
    // Four calls were made and one of them was for getTapJoyCoin, which leaves three. They keep
    // their order, so index 1 is the call with the number.
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[1], (Call{Op::DoIntFunctionInt, "rewardCheck", {"4"}}));
    EXPECT_EQ(recorder.calls().size(), 4u);

    recorder.clear();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(recorder.doIntFunction("rewardCheck", ""), 0);
}

TEST(RecordingActivityHostTest, PrintsACallReadably) {
    const Call call{Op::DoFunctionWithArg, "cancelLocalNotification", {"999", "", "", ""}};
    // The text starts with the operation, then come the method name and the arguments in quotes,
    // with the empty ones shown too.
    EXPECT_EQ(::testing::PrintToString(call),
              R"(doFunctionWithArg("cancelLocalNotification", "999", "", "", ""))");
}

TEST_F(ActivityAccessorTest, FileServicesReachTheHostAndAnswerFalseWithoutOne) {
    EXPECT_FALSE(ActivityAccessor::canAskForFile()) << "off unless the host has them";
    EXPECT_FALSE(ActivityAccessor::offerFile("/data/a.mirumoko", "a.mirumoko"));
    recorder->setFileServices(true);
    EXPECT_TRUE(ActivityAccessor::canAskForFile());
    EXPECT_TRUE(ActivityAccessor::offerFile("/data/a.mirumoko", "a.mirumoko"));
    ASSERT_EQ(recorder->offeredFiles().size(), 1u);
    EXPECT_EQ(recorder->offeredFiles()[0].name, "a.mirumoko");
    // Filled by the callback once chooseFile plays the player's answer, so it must live until
    // then.
    std::string chosen;
    EXPECT_TRUE(
        ActivityAccessor::askForFile(".mirumoko", [&](const std::string& path) { chosen = path; }));
    EXPECT_EQ(recorder->askedFor(), ".mirumoko");
    EXPECT_TRUE(recorder->chooseFile("/tmp/b"));
    EXPECT_EQ(chosen, "/tmp/b");
    EXPECT_TRUE(recorder->calls().empty()) << "no activity method is called for them";

    ActivityAccessor::setHost(nullptr);
    EXPECT_FALSE(ActivityAccessor::canAskForFile());
    EXPECT_FALSE(ActivityAccessor::offerFile("/data/a.mirumoko", "a.mirumoko"));
    EXPECT_FALSE(ActivityAccessor::askForFile(".mirumoko", [](const std::string&) {}));
}

} // namespace
} // namespace platform
