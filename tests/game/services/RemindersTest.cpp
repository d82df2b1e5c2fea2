/*
 * Checks when the reminders are due, with which texts and ids they reach the host, and when they
 * are cancelled. The delay is first computed on a small table, then followed through
 * scheduleNow(), which takes the simmer from the saved user info and its length from the packed
 * time table. The recording host keeps the calls in order, so the tests can count them and compare
 * their arguments.
 */
#include "game/services/Reminders.h"
#include "engine/core/Log.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/UserInfo.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using platform::RecordingActivityHost;
using testing_support::TestApp;

namespace {

// Delay of the "999" reminder as the host received it; -1 when none was scheduled.
long long simmerDelay(const RecordingActivityHost& host) {
    // The arguments are the text, the delay in seconds, the id and an empty string.
    for (const auto& call : host.callsNamed("showLocalNotification")) {
        if (call.args.at(2) == "999") {
            return std::stoll(call.args.at(1));
        }
    }
    return -1;
}

game::Table timeTable() {
    return {{"1", "0", "60", "0", "一時間"}, {"2", "0", "0", "0", "?"}};
}

} // namespace

// The delay is start plus duration plus an hour, less now: 3600 - 1800 + 3600 = 5400. Ended two
// hours ago, that is -3600, and a full hour is used instead. Exactly 0 stays 0, and so does having
// no simmer.
TEST(Reminders, SimmerReminderComesAnHourAfterTheSimmerEnds) {
    const long long now = 1'000'000;
    struct Case {
        const char* what;
        int timeId;
        long long startTime;
        long long expected;
    };
    const Case cases[] = {
        {"60-minute simmer started 30 minutes ago", 1, now - 1800, 5400},
        {"simmer that ended two hours ago", 1, now - 3600 - 7200, 3600},
        {"ended exactly an hour ago: nothing due", 1, now - 7200, 0},
        {"option without minutes", 2, now, 3600},
        {"option missing from the table", 9, now, 3600},
        {"no simmer", -1, now, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::Reminders::simmerReminderDelay(c.timeId, c.startTime, timeTable(), now),
                  c.expected)
            << c.what;
    }
}

TEST(Reminders, ScheduledThroughTheHostWithTheirTexts) {
    TestApp app;
    game::UserInfo info = game::UserInfo::firstStart(app.clock().now());
    info.selectTimeId = 1;
    info.startTime = static_cast<int>(app.clock().now()) - 1800;
    ASSERT_TRUE(info.write(app.savedPath(game::saved::kUserInfo)));
    game::Reminders::scheduleNow();
    game::Table times = game::TableLoader::loadPacked("csv/time.csv");
    const game::TableRow* option = game::findRow(times, 1);
    ASSERT_NE(option, nullptr);
    // Taken from the real table, so a changed duration there does not break the test.
    long long expected = game::cellInt(*option, game::col::time::kMinutes) * 60 - 1800 + 3600;
    auto calls = app.host().callsNamed("showLocalNotification");
    // One for the simmer and three that do not depend on it, due after one, three and five days.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args,
              (std::vector<std::string>{"煮込みが終わってるよ！新しくミルモコを煮込もう！",
                                        std::to_string(expected), "999", ""}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"土鍋にネコが閉じ込められてるかも。。",
                                                       "86400", "990", ""}));
    EXPECT_EQ(calls[2].args.at(1), "259200");
    EXPECT_EQ(calls[3].args.at(1), "432000");
}

// No user info was saved, so there is no simmer to remind of.
TEST(Reminders, WithoutSavedStateOnlyTheDailyOnes) {
    TestApp app;
    game::Reminders::scheduleNow();
    EXPECT_EQ(simmerDelay(app.host()), -1);
    EXPECT_EQ(app.host().callsNamed("showLocalNotification").size(), 3u);
}

TEST(Reminders, SwitchedOffSchedulesNothingButLaunchAndReturnStillCancelAll) {
    TestApp app;
    // Set before the launch, so that the launch itself schedules nothing either.
    app.prefs().setIntegerForKey(game::keys::kNoticeFlag, 0);
    app.launch();
    std::vector<std::string> tablesRead;
    // Table reads are recognised by their log line. The sink refers to the local list, so the
    // previous one has to be put back before the test ends.
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view, std::string_view text) {
            if (text.starts_with("pat : ")) {
                tablesRead.emplace_back(text);
            }
        });
    game::Reminders::scheduleNow();
    EXPECT_TRUE(app.host().callsNamed("showLocalNotification").empty());
    EXPECT_TRUE(tablesRead.empty()) << "switched off, the time table is not even read";
    app.prefs().setIntegerForKey(game::keys::kNoticeFlag, 1);
    // The counterpart: switched on, the same sink sees one read, which gives the empty list above
    // its meaning.
    game::Reminders::scheduleNow();
    engine::setLogSink(previous);
    EXPECT_EQ(tablesRead.size(), 1u);
    app.prefs().setIntegerForKey(game::keys::kNoticeFlag, 0);
    auto cancelled = app.host().callsNamed("cancelLocalNotification");
    // All five come from the launch; neither call of scheduleNow() adds one.
    ASSERT_EQ(cancelled.size(), 5u);
    std::vector<std::string> ids;
    for (const auto& call : cancelled) {
        ids.push_back(call.args.at(0));
        EXPECT_EQ(call.args, (std::vector<std::string>{call.args.at(0), "", "", ""}));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"999", "998", "990", "991", "992"}));
    // Cleared so that the next five are those of the return alone.
    app.host().clear();
    app.background();
    app.foreground();
    EXPECT_EQ(app.host().callsNamed("cancelLocalNotification").size(), 5u);
    EXPECT_TRUE(app.host().callsNamed("showLocalNotification").empty());
}
