#include "PotScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using game::PotScreen;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

constexpr std::int64_t kYear = 31557600;

// Every second the pot screen saved: none negative.
void expectNoNegativeSecond(const PotApp& pot, const char* when) {
    const game::UserInfo info = pot.savedUserInfo();
    EXPECT_GE(info.initTime, 0) << when;
    EXPECT_GE(info.lastSubTime, 0) << when;
    EXPECT_GE(info.startTime, 0) << when;
    for (const char* file : {"timeschedule.plist", "timeschedule2.plist"}) {
        for (const ScheduleEntry& entry : pot.savedSchedule(file)) {
            EXPECT_GE(entry.appearTime, 0) << when << ", " << file;
        }
    }
}

} // namespace

// A first start anywhere from 1970 to the year 3000 (past 2^31 seconds among them) keeps its
// second, rolls the cats of a simmer within it, and survives the clock jumping a hundred years
// either way: nothing saved is negative, and with no cat collected nothing is paid.
TEST(PotScreenClock, FirstStartsFrom1970ToTheYear3000AndJumpsOfAHundredYears) {
    const std::int64_t starts[] = {0, 86400, 2147483647, 2147483648, 4102444800, 32503680000};
    for (const std::int64_t start : starts) {
        SCOPED_TRACE(start);
        testing_support::TestApp::Options options;
        options.clock = start;
        PotApp pot(std::move(options));
        ASSERT_NE(pot.start(), nullptr);
        EXPECT_EQ(pot.savedUserInfo().initTime, start);

        pot.app().tap(64, 200);  // the 15-minute option
        pot.app().tap(210, 408); // OK
        pot.app().frames(2);
        const game::UserInfo started = pot.savedUserInfo();
        EXPECT_EQ(started.startTime, start);
        const game::Schedule cats = pot.savedSchedule("timeschedule.plist");
        ASSERT_FALSE(cats.empty());
        for (const ScheduleEntry& entry : cats) {
            EXPECT_GT(entry.appearTime, start);
            EXPECT_LT(entry.appearTime, start + 15 * 60);
        }

        for (const std::int64_t jump : {100 * kYear, -100 * kYear, -100 * kYear, 100 * kYear}) {
            pot.app().background();
            pot.app().clock().advance(jump);
            pot.app().foreground();
            pot.app().seconds(3);
            ASSERT_NE(pot.screen(), nullptr);
            expectNoNegativeSecond(pot, jump > 0 ? "a hundred years ahead" : "a hundred back");
            const game::UserInfo now = pot.savedUserInfo();
            EXPECT_EQ(now.haveCoin, started.haveCoin);
            EXPECT_EQ(now.totalCoin, started.totalCoin);
            EXPECT_LE(pot.savedSchedule("timeschedule.plist").size(), cats.size());
        }
    }
}
