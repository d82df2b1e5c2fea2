/*
 * Checks how ScheduleRoll plans the arrival of cats during a simmer and of foods while the player
 * is away. A roll keeps the entries of the old schedule that still count and then adds new ones,
 * each a random gap apart and with an id drawn from a weighted lottery. The gap bounds depend on
 * the pace, which a food boost, a recent share or a recent first start can quicken. Random seeds
 * are fixed, so each run gives the same schedule, and the checks mostly test bounds rather than
 * exact draws.
 */
#include "game/pot/ScheduleRoll.h"

#include "PotFixtures.h"
#include "engine/core/Random.h"
#include "game/pot/ArrivalLottery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::CharaRollParams;
using game::GapBounds;
using game::GapPace;
using game::Schedule;
using game::ScheduleEntry;
using game::ScheduleRoll;
using game::SubRollParams;
using game::WeightedLottery;

// A fixed clock that still fits in 32-bit seconds, as the entries' times must.
constexpr std::int64_t kNow = 1'767'225'600;

WeightedLottery twoCats() {
    WeightedLottery lottery;
    lottery.add(1, 3);
    lottery.add(2, 1);
    return lottery;
}

// A plain simmer that the tests alter. Upper gap bounds are exclusive, so 60 and 121 give gaps of
// 60 to 120 seconds. The first start lies far enough back not to quicken the pace.
CharaRollParams thirtyMinutes() {
    CharaRollParams params;
    params.maxCharaOut = 4;
    params.minGap = 60;
    params.maxGap = 121;
    params.minutes = 30;
    params.start = kNow;
    params.now = kNow;
    params.initTime = kNow - 100'000;
    return params;
}

// The gaps between the start and each arrival, in order.
std::vector<int> gapsOf(const Schedule& schedule, std::int64_t from) {
    std::vector<int> gaps;
    std::int64_t clock = from;
    for (const ScheduleEntry& entry : schedule) {
        // Only waiting entries are new arrivals. Cats kept from an older schedule have earlier
        // times and would give false gaps.
        if (entry.state == ScheduleEntry::kWaiting) {
            gaps.push_back(static_cast<int>(entry.appearTime - clock));
            clock = entry.appearTime;
        }
    }
    return gaps;
}

TEST(ScheduleRoll, GapBoundsAreRoundedUpInSinglePrecision) {
    EXPECT_EQ(ScheduleRoll::gapBounds(60, 121, GapPace::Plain), (GapBounds{60, 121}));
    EXPECT_EQ(ScheduleRoll::gapBounds(60, 121, GapPace::Shared), (GapBounds{30, 61}));
    EXPECT_EQ(ScheduleRoll::gapBounds(60, 121, GapPace::FoodBoost), (GapBounds{12, 25}));
    EXPECT_EQ(ScheduleRoll::gapBounds(61, 181, GapPace::FoodBoost), (GapBounds{13, 37}));
    EXPECT_EQ(ScheduleRoll::gapBounds(3, 4, GapPace::FoodBoost), (GapBounds{1, 1}));
}

// Exactly 600 seconds ago still counts and 601 does not. A time of -1 stands for something that
// never happened. When food time is left, the boost wins over both.
TEST(ScheduleRoll, PaceIsHalvedWithinTenMinutesOfAShareOrTheFirstStart) {
    EXPECT_EQ(ScheduleRoll::pace(0, kNow - 600, -1, kNow), GapPace::Shared);
    EXPECT_EQ(ScheduleRoll::pace(0, kNow - 601, kNow - 601, kNow), GapPace::Plain);
    EXPECT_EQ(ScheduleRoll::pace(0, -1, kNow - 10, kNow), GapPace::Shared);
    EXPECT_EQ(ScheduleRoll::pace(5, kNow, kNow, kNow), GapPace::FoodBoost);
}

struct GapCase {
    const char* name;
    std::int64_t tweetAgo; // seconds since the last share
    std::int64_t foodLeft;
    // Upper bounds are exclusive here too. Cases without food leave these at 0, as no gap is then
    // compared with them.
    int boostedLo, boostedHi; // gaps while the food's speed-up runs
    int lo, hi;               // gaps after it
};

class CharaGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(CharaGaps, StayWithinTheBoundsOfTheirStretch) {
    const GapCase& c = GetParam();
    CharaRollParams params = thirtyMinutes();
    params.tweetTime = kNow - c.tweetAgo;
    params.foodLeft = c.foodLeft;
    engine::Random random(7);
    const Schedule schedule = ScheduleRoll::rollChara({}, params, twoCats(), random);
    // Even with the longest gaps of 120 seconds, 14 arrivals fit before the end at 1800, so a
    // short list means the roll stopped early.
    ASSERT_GT(schedule.size(), 5u);

    std::int64_t elapsed = 0;
    bool sawBoosted = false;
    bool sawPlain = false;
    for (const int gap : gapsOf(schedule, kNow)) {
        // The pace is set by the moment a gap begins. With 300 seconds of food left, a gap
        // starting at 299 is still a boosted one, even though it ends after the food has run out.
        const bool boosted = elapsed < c.foodLeft;
        if (boosted) {
            EXPECT_GE(gap, c.boostedLo);
            EXPECT_LE(gap, c.boostedHi - 1);
            sawBoosted = true;
        } else {
            EXPECT_GE(gap, c.lo);
            EXPECT_LE(gap, c.hi - 1);
            sawPlain = true;
        }
        elapsed += gap;
    }
    // Makes sure that both stretches were really tested, and that no boosted one appears without
    // food.
    EXPECT_EQ(sawBoosted, c.foodLeft > 0);
    EXPECT_TRUE(sawPlain);
    EXPECT_LT(schedule.back().appearTime, kNow + 30 * 60);
}

// The last case shows that the two effects don't multiply: gaps are 12 to 24 while the food lasts
// and only then fall back to the shared 30 to 60.
INSTANTIATE_TEST_SUITE_P(Stretches, CharaGaps,
                         ::testing::Values(GapCase{"plain", 100'000, 0, 0, 0, 60, 121},
                                           GapCase{"sharedRecently", 100, 0, 0, 0, 30, 61},
                                           GapCase{"foodBoosted", 100'000, 300, 12, 25, 60, 121},
                                           GapCase{"foodBoostedAfterAShare", 100, 300, 12, 25, 30,
                                                   61}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScheduleRoll, LastArrivalComesBeforeTheSimmerEnds) {
    // Gaps of exactly 600 in a 30-minute simmer: 600 and 1200 fit, 1800 is the end itself.
    CharaRollParams params = thirtyMinutes();
    // With the upper bound exclusive, 600 is the only gap that can be drawn.
    params.minGap = 600;
    params.maxGap = 601;
    engine::Random random(1);
    const Schedule schedule = ScheduleRoll::rollChara({}, params, twoCats(), random);
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].appearTime, kNow + 600);
    EXPECT_EQ(schedule[1].appearTime, kNow + 1200);
}

TEST(ScheduleRoll, ReRollKeepsAtMostMaxCharaOutShownCatsAndCountsFromNow) {
    // Only the first two shown cats survive. Waiting entries are dropped whether past or future,
    // the collected one is dropped as well, and cat 4 comes after the limit of two is reached.
    const Schedule old = {{5, 100, ScheduleEntry::kWaiting},     {1, 200, ScheduleEntry::kShown},
                          {2, 300, ScheduleEntry::kCollected},   {3, 400, ScheduleEntry::kShown},
                          {4, 500, ScheduleEntry::kShown},       {0, 550, ScheduleEntry::kShown},
                          {5, kNow + 9, ScheduleEntry::kWaiting}};
    CharaRollParams params = thirtyMinutes();
    params.maxCharaOut = 2;
    params.regenerate = true;
    params.start = kNow - 20 * 60; // ten minutes left
    engine::Random random(3);
    const Schedule schedule = ScheduleRoll::rollChara(old, params, twoCats(), random);
    // The simmer ends 600 seconds from now and the first gap is at most 120, so at least one new
    // arrival must follow the two kept cats.
    ASSERT_GE(schedule.size(), 3u);
    EXPECT_EQ(schedule[0], (ScheduleEntry{1, 200, ScheduleEntry::kShown}));
    EXPECT_EQ(schedule[1], (ScheduleEntry{3, 400, ScheduleEntry::kShown}));
    // Measured from now, not from the start twenty minutes ago, so no new cat is placed in time
    // that has already passed.
    const auto gaps = gapsOf(schedule, kNow);
    EXPECT_GE(gaps.front(), 60);
    EXPECT_LE(gaps.front(), 120);
    for (std::size_t i = 2; i < schedule.size(); ++i) {
        EXPECT_EQ(schedule[i].state, ScheduleEntry::kWaiting);
        EXPECT_LT(schedule[i].appearTime, params.start + 30 * 60);
    }
}

TEST(ScheduleRoll, AddsAtMostTenThousandArrivals) {
    CharaRollParams params = thirtyMinutes();
    // 60,000,000 seconds with gaps of 1 or 2 would mean at least 30,000,000 arrivals. The cap ends
    // the roll long before that.
    params.minutes = 1'000'000;
    params.minGap = 1;
    params.maxGap = 3;
    const Schedule old = {{1, 10, ScheduleEntry::kShown}};
    engine::Random random(5);
    const Schedule schedule = ScheduleRoll::rollChara(old, params, twoCats(), random);
    // The cap counts new arrivals only; the kept cat comes on top.
    EXPECT_EQ(schedule.size(), 1u + ScheduleRoll::kMostArrivals);
}

TEST(ScheduleRoll, AnEndedSimmerOrAnEmptyLotteryAddsNothing) {
    CharaRollParams params = thirtyMinutes();
    params.regenerate = true;
    // The thirty minutes ran out a minute ago.
    params.start = kNow - 31 * 60;
    engine::Random random(1);
    EXPECT_TRUE(ScheduleRoll::rollChara({}, params, twoCats(), random).empty());
    EXPECT_TRUE(ScheduleRoll::rollChara({}, thirtyMinutes(), WeightedLottery{}, random).empty());
}

TEST(ScheduleRoll, ArrivalsPastTheSavedRangeOfSecondsEndTheRoll) {
    CharaRollParams params = thirtyMinutes();
    params.start = params.now = 2'147'480'000; // an hour before 32-bit seconds run out
    // The simmer would last 36,000 seconds, but only 3,647 remain before the largest 32-bit value,
    // so the range ends the roll and not the simmer.
    params.minutes = 600;
    engine::Random random(1);
    const Schedule schedule = ScheduleRoll::rollChara({}, params, twoCats(), random);
    ASSERT_FALSE(schedule.empty());
    // Gaps are at most 120 here, so a last arrival further from the limit would have left room for
    // another one.
    EXPECT_GT(schedule.back().appearTime, 2'147'483'647 - 121);
}

struct SubCase {
    const char* name;
    std::int64_t away; // seconds since the last food collected outside
    Schedule old;
    // Entries carried over from the old schedule; they come first in the result.
    std::size_t kept;
    std::size_t added;
};

class SubRoll : public ::testing::TestWithParam<SubCase> {};

TEST_P(SubRoll, AddsOneFoodPerGapAwayAtMostMaxSubOutAllDueAtOnce) {
    const SubCase& c = GetParam();
    SubRollParams params;
    params.maxSubOut = 3;
    params.minSubGap = 600;
    // The gap is exactly 600 again, which makes the number of foods predictable.
    params.maxSubGap = 601;
    params.now = kNow;
    params.lastSubTime = kNow - c.away;
    const WeightedLottery lottery =
        ScheduleRoll::subLottery({1, 2, 4}, pot_fixtures::smallGomiTable());
    engine::Random random(11);
    const Schedule schedule = ScheduleRoll::rollSub(c.old, params, lottery, random);
    ASSERT_EQ(schedule.size(), c.kept + c.added);
    for (std::size_t i = 0; i < c.kept; ++i) {
        // A kept entry ends up as shown even if it was still waiting in the old schedule.
        EXPECT_EQ(schedule[i].state, ScheduleEntry::kShown);
    }
    for (std::size_t k = 0; k < c.added; ++k) {
        const ScheduleEntry& entry = schedule[c.kept + k];
        // All are due already, but each lies one second before the previous one, so no two share a
        // time.
        EXPECT_EQ(entry.appearTime, kNow - static_cast<int>(k));
        EXPECT_EQ(entry.state, ScheduleEntry::kWaiting);
        EXPECT_TRUE(entry.id == 1 || entry.id == 2) << "food 4 has no weight outside";
    }
}

// Three hours hold many gaps of 600, so the limit of 3 decides. After 1200 seconds only one food
// is added, since the second gap would end exactly now. Kept foods use up places: one kept leaves
// two to add, and four shown are cut to three with none added.
INSTANTIATE_TEST_SUITE_P(
    Visits, SubRoll,
    ::testing::Values(SubCase{"threeHoursAway", 3 * 3600, {}, 0, 3},
                      SubCase{"twentyMinutesAway", 1200, {}, 0, 1},
                      SubCase{"justBack", 500, {}, 0, 0}, SubCase{"clockWentBack", -3600, {}, 0, 0},
                      SubCase{"oneShownKept", 3 * 3600, {{2, 100, ScheduleEntry::kShown}}, 1, 2},
                      SubCase{"dueWaitingKeptFutureDropped",
                              3 * 3600,
                              {{2, 100, ScheduleEntry::kWaiting},
                               {2, static_cast<int>(kNow) + 50, ScheduleEntry::kWaiting},
                               {1, 200, ScheduleEntry::kCollected}},
                              1,
                              2},
                      SubCase{"fullOutside",
                              3 * 3600,
                              {{2, 100, ScheduleEntry::kShown},
                               {1, 101, ScheduleEntry::kShown},
                               {2, 102, ScheduleEntry::kShown},
                               {1, 103, ScheduleEntry::kShown}},
                              3,
                              0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SubRoll, TimeAwayCountsFromTheLatestKeptFoodWhenThatIsLater) {
    SubRollParams params;
    params.maxSubOut = 5;
    params.minSubGap = 600;
    params.maxSubGap = 601;
    params.now = kNow;
    // Counted from here, 10,000 seconds would fill all five places, so a total of 3 proves that
    // the later time was used.
    params.lastSubTime = kNow - 10'000;
    const Schedule old = {{2, static_cast<int>(kNow) - 1300, ScheduleEntry::kShown}};
    WeightedLottery lottery;
    lottery.add(2, 1);
    engine::Random random(1);
    // 1300 seconds since the latest kept food: room for two gaps of 600.
    EXPECT_EQ(ScheduleRoll::rollSub(old, params, lottery, random).size(), 3u);
}

// The dropped rows have an id not in the table (99 and 0), a state beyond the known 0 to 2, or a
// negative time. The others keep their order, and a bad row does not cost the good ones after it.
TEST(ScheduleRoll, SanitizeDropsBadEntriesOneByOne) {
    const game::Table known = pot_fixtures::smallCharaTable();
    const Schedule saved = {{1, 100, 1}, {99, 100, 0}, {0, 100, 0}, {2, 200, 3},
                            {3, -5, 0},  {4, 300, 2},  {5, 400, 0}};
    EXPECT_EQ(ScheduleRoll::sanitize(saved, known),
              (Schedule{{1, 100, 1}, {4, 300, 2}, {5, 400, 0}}));
}

} // namespace
