/*
 * Runs the start and the re-roll of a simmer on small in-memory tables, with no screen and no
 * files. A request carries the tables, the tuning, the chosen option and food and the two times;
 * the run changes the user info, the owned foods and the schedules in place. The outcome it
 * returns says whether the simmer started, which of those need writing and how long the food's
 * countdown runs. Each test starts from the same fixture and changes a few values before the run.
 */
#include "game/pot/SimmerStart.h"

#include "PotFixtures.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

using game::Schedule;
using game::ScheduleEntry;
using game::SimmerStart;
using game::SimmerStartRequest;

// A fixed clock keeps the times repeatable. It still fits an int with the offsets used here, which
// the casts below depend on.
constexpr std::int64_t kNow = 1'767'225'600;

// By default a simmer of option 1 with food 2 has been running for ten minutes.
struct StartFixture {
    game::Table time = pot_fixtures::smallTimeTable();
    game::Table rare = pot_fixtures::smallRareTable();
    game::Table chara = pot_fixtures::smallCharaTable();
    game::Table gomi = pot_fixtures::smallGomiTable();
    game::PotTuning tuning;
    game::UserInfo info;
    game::OwnedList foods = {{1, 0}, {2, 1}, {3, 4}, {4, 0}};
    // One cat already shown and one still to come. The second is due in 30 seconds, outside both
    // the 12..24 and the 60..120 ranges expected of a new roll, so an entry left over from the old
    // schedule would be noticed.
    Schedule chara0 = {{1, 100, ScheduleEntry::kShown}, {2, static_cast<int>(kNow) + 30, 0}};
    Schedule sub0 = {{2, 50, ScheduleEntry::kShown}};

    StartFixture() {
        tuning.minGap = 60;
        // The upper bound is exclusive: 60 and 121 give gaps of 60 to 120 seconds.
        tuning.maxGap = 121;
        tuning.maxCharaOut = 2;
        tuning.maxSubOut = 2;
        tuning.minSubGap = 600;
        tuning.maxSubGap = 1801;
        tuning.subPool = {1, 2};
        info.initTime = static_cast<int>(kNow) - 100'000;
        // Far longer ago than the largest gap of 1800 seconds, so a food outside is overdue when
        // the back view is rolled.
        info.lastSubTime = static_cast<int>(kNow) - 100'000;
        info.startTime = static_cast<int>(kNow) - 600;
        info.selectTimeId = 1;
        info.selectItemId = 2;
        // One coin short of the 300 that option 2 asks for.
        info.haveCoin = 299;
    }

    SimmerStartRequest request(int timeId, int food) {
        SimmerStartRequest r{time, rare, chara, gomi, tuning};
        r.pendingTimeId = timeId;
        r.chosenFood = food;
        // Start and now are equal for a fresh simmer; the re-roll tests set the start to the
        // stored one instead.
        r.start = kNow;
        r.now = kNow;
        return r;
    }
};

TEST(SimmerStart, AThresholdAboveHaveCoinLeavesTheOldSimmerUntouched) {
    StartFixture f;
    // Copies are needed because the run works directly on the fixture's own members.
    const game::UserInfo infoBefore = f.info;
    const game::OwnedList foodsBefore = f.foods;
    const Schedule charaBefore = f.chara0;
    engine::Random random(1);
    const game::SimmerStartOutcome outcome =
        SimmerStart::run(f.request(2, 3), f.info, f.foods, f.chara0, f.sub0, random);
    EXPECT_FALSE(outcome.started);
    EXPECT_FALSE(outcome.foodTimer.has_value()) << "the running countdown goes on";
    EXPECT_FALSE(outcome.writeCharaSchedule);
    EXPECT_FALSE(outcome.writeFoods);
    EXPECT_EQ(f.info, infoBefore);
    EXPECT_EQ(f.foods, foodsBefore);
    EXPECT_EQ(f.chara0, charaBefore);
}

TEST(SimmerStart, AStartStoresTheOptionUsesTheFoodAndRollsFromTheStart) {
    StartFixture f;
    // Exactly the threshold is enough.
    f.info.haveCoin = 300;
    engine::Random random(2);
    const game::SimmerStartOutcome outcome =
        SimmerStart::run(f.request(2, 3), f.info, f.foods, f.chara0, f.sub0, random);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(f.info.haveCoin, 300) << "coins are never taken";
    EXPECT_EQ(f.info.startTime, kNow);
    EXPECT_EQ(f.info.selectTimeId, 2);
    EXPECT_EQ(f.info.selectItemId, 3);
    // One portion of food 3 is used, 4 to 3, and the other counts stay as they were.
    EXPECT_EQ(f.foods, (game::OwnedList{{1, 0}, {2, 1}, {3, 3}, {4, 0}}));
    EXPECT_TRUE(outcome.writeFoods);
    EXPECT_TRUE(outcome.writeCharaSchedule);
    EXPECT_FALSE(outcome.writeSubSchedule);
    EXPECT_EQ(outcome.foodPictureId, 3);
    ASSERT_TRUE(outcome.foodTimer.has_value());
    EXPECT_FLOAT_EQ(*outcome.foodTimer, 300.0f);

    ASSERT_GE(f.chara0.size(), 2u);
    EXPECT_EQ(f.chara0[0], (ScheduleEntry{1, 100, ScheduleEntry::kShown}));
    // The food's five-times-faster stretch: the first gap is 12..24 seconds.
    EXPECT_GE(f.chara0[1].appearTime - kNow, 12);
    EXPECT_LE(f.chara0[1].appearTime - kNow, 24);
    EXPECT_LT(f.chara0.back().appearTime, kNow + 3600);
}

TEST(SimmerStart, TheCoinOutsideIsNeverUsedUp) {
    StartFixture f;
    // The fixture has none of food 1, so the count is raised to let a wrong decrement show.
    f.foods[0].count = 5;
    engine::Random random(2);
    SimmerStart::run(f.request(1, 1), f.info, f.foods, f.chara0, f.sub0, random);
    EXPECT_EQ(f.foods[0].count, 5);
    EXPECT_EQ(f.info.selectItemId, 1);
}

// Option 9 has no row in the time table, so there is nothing to roll from: the start is recorded,
// but even the cat still to come keeps its old time.
TEST(SimmerStart, AnUnknownOptionStoresTheStartButKeepsTheSchedule) {
    StartFixture f;
    const Schedule before = f.chara0;
    engine::Random random(3);
    const game::SimmerStartOutcome outcome =
        SimmerStart::run(f.request(9, 0), f.info, f.foods, f.chara0, f.sub0, random);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(f.info.selectTimeId, 9);
    EXPECT_EQ(f.info.selectItemId, 2) << "no food chosen keeps the last one";
    EXPECT_FALSE(outcome.writeCharaSchedule);
    EXPECT_EQ(f.chara0, before);
}

// The speed-up belongs to a food added to the simmer and runs from the simmer's start; a clock
// set back before the start neither makes one appear nor lengthens it.
TEST(SimmerStart, TheFoodSpeedUpComesOnlyFromAnAddedFoodAndFromTheStart) {
    const game::Table gomi = pot_fixtures::smallGomiTable();
    struct Case {
        const char* what;
        int food;
        // Positive when the start lies ahead of the clock, as after setting the clock back.
        std::int64_t startFromNow; // the simmer's start, seconds from now
        int rate;
        std::int64_t left;
    };
    const Case cases[] = {
        {"no food chosen yet", 0, 0, 1, 0},
        {"a food not in the table", 9, 0, 1, 0},
        {"the coin, started now", 1, 0, 1, 0},
        {"the coin, clock set back two hours", 1, 7200, 1, 0},
        {"fish, started now", 2, 0, 1, 120},
        {"fish, a minute in", 2, -60, 1, 60},
        {"fish, over", 2, -200, 1, -80},
        {"fish, clock set back two hours", 2, 7200, 1, 120},
        {"milk, clock set back a second", 3, 1, 3, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fish lasts 120 seconds: started 60 seconds ago it has 60 left, and 200 seconds ago -80,
        // which is not cut to zero. A start 7200 seconds ahead gives 120 and not 7320.
        const game::FoodBoost boost =
            game::FoodBoost::of(gomi, c.food, kNow + c.startFromNow, kNow);
        EXPECT_EQ(boost.rate, c.rate);
        EXPECT_EQ(boost.left, c.left);
    }
}

// A re-roll after the clock went back before the start of a simmer without a food runs no
// countdown and rolls no faster stretch.
TEST(SimmerStart, ReRollingAfterTheClockWentBackAddsNoSpeedUpToASimmerWithoutAFood) {
    StartFixture f;
    f.info.selectItemId = 1;
    f.info.startTime = static_cast<int>(kNow) + 7200;
    SimmerStartRequest request = f.request(1, 0);
    request.regenerate = true;
    // A re-roll keeps the running simmer's start, here two hours ahead of the clock.
    request.start = f.info.startTime;
    engine::Random random(5);
    const game::SimmerStartOutcome outcome =
        SimmerStart::run(request, f.info, f.foods, f.chara0, f.sub0, random);
    ASSERT_TRUE(outcome.started);
    // Either no timer or one that has already run out is accepted.
    EXPECT_FALSE(outcome.foodTimer.has_value() && *outcome.foodTimer > 0.0f);
    ASSERT_GE(f.chara0.size(), 2u);
    // Plain gaps of 60..120 seconds from now, not the food's 12..24.
    EXPECT_GE(f.chara0[1].appearTime - kNow, 60);
    EXPECT_LE(f.chara0[1].appearTime - kNow, 120);
}

TEST(SimmerStart, ReRollingTheBackViewRollsTheFoodsOutside) {
    StartFixture f;
    SimmerStartRequest request = f.request(1, 0);
    request.regenerate = true;
    request.start = f.info.startTime;
    request.view = game::PotView::Back;
    // A re-roll must go through even with an empty purse, since the simmer is already running.
    f.info.haveCoin = 0;
    engine::Random random(4);
    const game::SimmerStartOutcome outcome =
        SimmerStart::run(request, f.info, f.foods, f.chara0, f.sub0, random);
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.writeSubSchedule);
    EXPECT_FALSE(outcome.writeCharaSchedule);
    EXPECT_EQ(f.sub0.size(), 2u) << "one shown food kept, one more for the long time away";
    // The overdue food appears at the present moment and is not dated back into the time away.
    EXPECT_EQ(f.sub0[1].appearTime, kNow);
}

} // namespace
