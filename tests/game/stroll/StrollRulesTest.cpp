// The stroll's rules without a screen: the tick clock, stamina, the panel lottery, the guard
// and the collision pass, the restore path, the goods and the settlement.
#include "engine/core/Random.h"
#include "game/data/GameNumbers.h"
#include "game/stroll/StrollClock.h"
#include "game/stroll/StrollCollision.h"
#include "game/stroll/StrollLottery.h"
#include "game/stroll/StrollPauseLayer.h"
#include "game/stroll/StrollRun.h"
#include "game/stroll/StrollStamina.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using game::EncounterKind;
using game::OwnedList;
using game::StrollClock;
using game::StrollGuard;
using game::StrollLottery;
using game::StrollRunState;
using game::StrollStamina;

TEST(StrollClock, TicksForAFrame) {
    struct Case {
        const char* what;
        // Seconds since the last frame, as handed to advance().
        float dt;
        bool rolling;
        int ticks;
    };
    // A walking tick lasts 1/60 s and a rolling one 1/300 s, so 0.05 s gives 3 or 15. The stall
    // rows show the longest frame: 6 ticks walking and 30 rolling are both 0.1 s. Negative time
    // counts as none.
    const Case cases[] = {
        {"a 60th of a second walking", 1.0f / 60, false, 1},
        {"a 60th of a second rolling", 1.0f / 60, true, 5},
        {"a twentieth walking", 0.05f, false, 3},
        {"a twentieth rolling", 0.05f, true, 15},
        {"shorter than a tick walking", 0.01f, false, 0},
        {"shorter than a walking tick, rolling", 0.01f, true, 3},
        {"nothing", 0.0f, false, 0},
        {"a stall of minutes counts as the longest frame", 300.0f, false, 6},
        {"a stall rolling", 300.0f, true, 30},
        {"time running backwards", -1.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new clock for each row, so that no time left over from an earlier row is added to this
        // one.
        StrollClock clock;
        EXPECT_EQ(clock.advance(c.dt, c.rolling), c.ticks);
    }
}

TEST(StrollClock, AShortFrameCarriesItsTimeToTheNext) {
    StrollClock clock;
    EXPECT_EQ(clock.advance(0.01f, false), 0);
    EXPECT_FLOAT_EQ(clock.remainder(), 0.01f);
    // 0.01 + 0.01 s is past one tick of 1/60 s, and what is left over stays.
    EXPECT_EQ(clock.advance(0.01f, false), 1);
    // 0.02 s less one tick of 0.01667 s leaves about 0.0033 s. The tolerance absorbs float
    // rounding.
    EXPECT_NEAR(clock.remainder(), 0.02f - 1.0f / 60, 1e-5);

    // A second of 1/60 s frames is exactly 60 ticks walking and 300 rolling.
    for (bool rolling : {false, true}) {
        StrollClock steady;
        int ticks = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // Each frame is exactly one tick or five, so a remainder that rounds down could
            // swallow one. The totals below would then read 59 or 299.
            ticks += steady.advance(1.0f / 60, rolling);
        }
        EXPECT_EQ(ticks, rolling ? 300 : 60);
    }
}

TEST(StrollStamina, HoldingFromAFullGaugeTiresTheRunnerAfterAboutASecond) {
    struct Case {
        const char* what;
        game::StrollGoodsEffect goods;
        // The tick on which the gauge passes empty, one more than it takes to drain the 100
        // points.
        int ticksToTired;
    };
    game::StrollGoodsEffect slower;
    // The divisor is the number of ticks that one point lasts: 3 without goods, 4 with this one,
    // hence 300 and 400 ticks for 100 points.
    slower.drainDivisor = game::numbers::kStrollDrainSlower;
    const Case cases[] = {
        {"without goods: 300 ticks drain the 100 points", {}, 301},
        {"with the slower drain: 400", slower, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrollStamina stamina(c.goods);
        ASSERT_TRUE(stamina.startRolling());
        int ticks = 0;
        StrollStamina::Change change = StrollStamina::Change::none;
        // The cap ends the loop if the runner never tires. It lies well above the 401 ticks of the
        // slowest case.
        while (change == StrollStamina::Change::none && ticks < 1000) {
            change = stamina.step(5); // frames of 1/60 s while rolling
            ticks += 5;
        }
        EXPECT_EQ(change, StrollStamina::Change::tired);
        // Ticks rise in fives, so for 301 the two limits admit only 305. Stopping at 300 would
        // fail: the runner tires when the gauge goes past empty, not on reaching it.
        EXPECT_GE(ticks, c.ticksToTired);
        EXPECT_LT(ticks, c.ticksToTired + 5);
        EXPECT_TRUE(stamina.isTired());
        EXPECT_FALSE(stamina.isRolling());
        // The last step drains more than was left, and the gauge is held at 0 instead of going
        // negative.
        EXPECT_FLOAT_EQ(stamina.value(), 0);
    }
}

TEST(StrollStamina, ATiredRunnerIgnoresTouchesUntilTheGaugeIsFullAgain) {
    StrollStamina stamina;
    ASSERT_TRUE(stamina.startRolling());
    // One call may carry many ticks. 301 at a third of a point each pass empty, and the refill
    // below counts up from exactly 0.
    ASSERT_EQ(stamina.step(301), StrollStamina::Change::tired);
    // A lift after tiring does nothing, nor does a new touch while tired.
    EXPECT_FALSE(stamina.stopRolling());
    EXPECT_FALSE(stamina.startRolling());
    // 0.75 a tick: 133 ticks bring 99.75, not yet past full.
    EXPECT_EQ(stamina.step(133), StrollStamina::Change::none);
    EXPECT_FALSE(stamina.startRolling());
    EXPECT_TRUE(stamina.isTired());
    // One more passes 100: the runner rests and the gauge is held at exactly full.
    EXPECT_EQ(stamina.step(1), StrollStamina::Change::rested);
    EXPECT_FALSE(stamina.isTired());
    EXPECT_FLOAT_EQ(stamina.value(), 100);
    EXPECT_TRUE(stamina.startRolling());
}

TEST(StrollStamina, ReleasingRefillsAtTheWalkingRate) {
    struct Case {
        const char* what;
        float walk;
        float expected; // after 40 rolling and 10 walking ticks
    };
    // 40 rolling ticks cost 40 / 3 = 13.33 points, leaving 86.67. Ten walking ticks then add 4 or
    // 6, so the gauge ends at 90.67 or 92.67.
    const Case cases[] = {
        {"0.4 a tick", game::numbers::kStrollWalkRecovery, 100 - 40.0f / 3 + 4},
        {"0.6 a tick with goods 2", game::numbers::kStrollWalkRecoveryBetter, 100 - 40.0f / 3 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::StrollGoodsEffect goods;
        // Only the walking rate is replaced. The drain keeps its default divisor of 3, on which
        // both expected values rest.
        goods.walkRecovery = c.walk;
        StrollStamina stamina(goods);
        stamina.startRolling();
        stamina.step(40);
        EXPECT_TRUE(stamina.stopRolling());
        EXPECT_FALSE(stamina.isFast());
        stamina.step(10);
        EXPECT_NEAR(stamina.value(), c.expected, 1e-3);
    }
}

TEST(StrollLottery, BandsOfTheRun) {
    struct Case {
        int stepCount;
        int slots;
        // The highest number of cheeses already found at which another may still be drawn. 0 means
        // only while none is found, 3 lets a fourth come, and -1 rules cheese out for the band.
        int cheeseUpTo;
    };
    // The rows stand on both sides of each border: 3 and 4, 10 and 11, 12 and 13, and so on up to
    // 50 and 51. Counts of 0 and below fall into the first band, and the last band has no upper
    // end.
    const Case cases[] = {{1, 2, -1},  {3, 2, -1},  {4, 3, -1},  {10, 3, -1}, {11, 3, 0},
                          {12, 3, 0},  {13, 5, -1}, {21, 5, -1}, {22, 6, -1}, {30, 6, -1},
                          {31, 7, 3},  {35, 7, 3},  {36, 8, -1}, {50, 8, -1}, {51, 8, 5},
                          {900, 8, 5}, {0, 2, -1},  {-4, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepCount);
        const StrollLottery::Band band = StrollLottery::bandOf(c.stepCount);
        EXPECT_EQ(band.slots, c.slots);
        EXPECT_EQ(band.cheeseUpTo, c.cheeseUpTo);
    }
}

TEST(StrollLottery, DrawnNumbersAndWhatTheyPlace) {
    // The drawn number, whether cheese may come, and what the pair places. A variant of -1 means
    // that the entry fixes none. The draw then has to choose one itself, since a filled slot of a
    // plan always holds 0 to 2.
    struct Case {
        int c;
        bool cheese;
        EncounterKind kind;
        int variant;
    };
    // Numbers 0 to 4 are hazards, each with its own fixed variant. Number 5 depends on the flag:
    // cheese where it is allowed, otherwise one more acorn. The rows above 5 are acorns either
    // way.
    const Case cases[] = {
        {0, false, EncounterKind::nekomajiro, 0}, {1, false, EncounterKind::marron, 2},
        {2, false, EncounterKind::flog, 1},       {3, false, EncounterKind::juck, 0},
        {4, false, EncounterKind::mole, 1},       {5, false, EncounterKind::donguri, -1},
        {5, true, EncounterKind::cake, -1},       {6, true, EncounterKind::donguri, -1},
        {10, false, EncounterKind::donguri, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        const StrollLottery::Entry entry = StrollLottery::entryFor(c.c, c.cheese);
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.variant, c.variant);
    }
    float x = -1;
    // A variant stands for a distance of 200 + 100 x variant points, so 1 gives 300. Values
    // outside 0 to 2 are refused through the return value.
    EXPECT_TRUE(StrollLottery::offsetOf(1, x));
    EXPECT_FLOAT_EQ(x, 300);
    EXPECT_FALSE(StrollLottery::offsetOf(3, x));
    EXPECT_FALSE(StrollLottery::offsetOf(-1, x));
}

TEST(StrollLottery, PlansFillTheFirstSlotsOfTheirBandAndCheeseOnlyWhileAllowed) {
    // The third number is how many cheeses the run has found so far. Together with the band's
    // limit it decides whether cheese is among the outcomes.
    struct Case {
        const char* what;
        int stepCount;
        int cheeseFound;
        int slots;
        bool cheesePossible;
    };
    const Case cases[] = {
        {"the first panel", 1, 0, 2, false},
        {"thirteen draws five", 13, 0, 5, false},
        {"11 to 12 with no cheese yet", 11, 0, 3, true},
        {"11 to 12 once one is found", 12, 1, 3, false},
        {"31 to 35 up to three", 33, 3, 7, true},
        {"31 to 35 past three", 33, 4, 7, false},
        {"from 51 up to five", 60, 5, 8, true},
        {"from 51 past five", 60, 6, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixed seed repeats the same draws on each run, so the frequency check below can't fail
        // now and then by chance.
        engine::Random random(42);
        std::map<int, int> kinds;
        for (int draw = 0; draw < 400; ++draw) {
            const game::PanelPlan plan = StrollLottery::draw(c.stepCount, c.cheeseFound, random);
            for (int s = 0; s < game::numbers::kStrollSlots; ++s) {
                const auto slot = static_cast<std::size_t>(s);
                if (s < c.slots) {
                    ASSERT_GE(plan.kind[slot], 0);
                    // The owl has a kind index like the others but must not come out of this
                    // lottery.
                    ASSERT_NE(plan.kind[slot], game::kindIndex(EncounterKind::owl));
                    ASSERT_GE(plan.variant[slot], 0);
                    ASSERT_LE(plan.variant[slot], 2);
                    ++kinds[plan.kind[slot]];
                } else {
                    // -1 marks an empty slot in both arrays. Filled slots come first, without
                    // gaps.
                    ASSERT_EQ(plan.kind[slot], -1);
                    ASSERT_EQ(plan.variant[slot], -1);
                }
            }
        }
        // count() only looks the key up, whereas the square brackets used below would insert it
        // with 0.
        EXPECT_EQ(kinds.count(game::kindIndex(EncounterKind::cake)) > 0, c.cheesePossible);
        // An acorn is the likeliest outcome: 6 in 11, or 5 in 11 where cheese may come.
        const double acorns = kinds[game::kindIndex(EncounterKind::donguri)] / (400.0 * c.slots);
        // The smallest case has 400 x 2 = 800 samples, where chance moves the share by about
        // 0.018. A tolerance of 0.05 leaves room for that, while the two expected shares lie 0.09
        // apart.
        EXPECT_NEAR(acorns, c.cheesePossible ? 5.0 / 11 : 6.0 / 11, 0.05);
    }
}

TEST(StrollCollision, BoundsOfATurnedBoxAndWhatTouches) {
    // The hit box is a square of 60 around the given centre, so it reaches 30 to each side: from
    // 70 to 130.
    const engine::Rect upright = game::strollHitBounds({100, 100}, 0);
    EXPECT_FLOAT_EQ(upright.minX(), 70);
    EXPECT_FLOAT_EQ(upright.maxY(), 130);
    // Turned by 45 degrees the square needs 60 x sqrt(2) of upright room.
    const engine::Rect turned = game::strollHitBounds({100, 100}, 45);
    EXPECT_NEAR(turned.size.width, 84.85f, 0.01f);
    EXPECT_NEAR(turned.midX(), 100, 1e-4);

    struct Case {
        const char* what;
        engine::Vec2 other;
        float rotation;
        bool touches;
    };
    // The upright box ends at x 130. A box at 160 begins at 130 and touches, one at 161 begins at
    // 131 and doesn't. At 165 an upright box would begin at 135, but turned by 45 degrees it is
    // 42.4 wide on each side and begins at 122.6.
    const Case cases[] = {
        {"overlapping", {140, 100}, 0, true},
        {"edges meeting", {160, 100}, 0, true},
        {"apart", {161, 100}, 0, false},
        {"apart upright, touching once turned", {165, 100}, 45, true},
        {"above the runner", {100, 161}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game::strollTouches(upright, game::strollHitBounds(c.other, c.rotation)),
                  c.touches);
    }
}

TEST(StrollCollision, TheShieldTakesOneHitThenThreeSecondsOfImmunity) {
    struct Step {
        float elapse; // before the hit
        StrollGuard::Hit hit;
    };
    struct Case {
        const char* what;
        // The count includes the runner's own single hit: 1 is no shield at all, 2 is one hit to
        // spare.
        int shields;
        std::vector<Step> steps;
    };
    // After the absorbed hit 3 s of immunity run. One second later 2 s are left, after 1.95 s more
    // 0.05 s, and another 0.1 s uses them up. The ignored hits must not renew the time, or the
    // last one would be ignored too.
    const Case cases[] = {
        {"without the shield the first hit is fatal", 1, {{0, StrollGuard::Hit::fatal}}},
        {"the shield: absorbed, a second within 3 s ignored, a later one fatal",
         2,
         {{0, StrollGuard::Hit::absorbed},
          {1.0f, StrollGuard::Hit::ignored},
          {1.95f, StrollGuard::Hit::ignored},
          {0.1f, StrollGuard::Hit::fatal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrollGuard guard(c.shields);
        for (const Step& step : c.steps) {
            // Time passes before the hit, so each step sees the immunity that remains at its own
            // moment.
            guard.elapse(step.elapse);
            EXPECT_EQ(guard.hit(), step.hit);
        }
    }
}

TEST(StrollCollision, OnePassCountsEveryPickupAndStopsAtTheFatalHit) {
    // `fatal` is the index of the contact that ended the run, or -1 if none did. `examined` counts
    // the contacts looked at, the fatal one included.
    struct Case {
        const char* what;
        int shields;
        std::vector<EncounterKind> touching;
        int acorns;
        int cheese;
        bool absorbed;
        int fatal;
        int examined;
    };
    // In the third row the mole at index 1 ends the pass after 2 contacts, so the second acorn
    // isn't counted. In the last row the first hazard starts the immunity within the same pass:
    // the later hazard is ignored, and the acorn between them still counts.
    const Case cases[] = {
        {"two acorns in one pass both count",
         1,
         {EncounterKind::donguri, EncounterKind::donguri},
         2,
         0,
         false,
         -1,
         2},
        {"an acorn and cheese",
         1,
         {EncounterKind::cake, EncounterKind::donguri},
         1,
         1,
         false,
         -1,
         2},
        {"a hazard ends the pass: nothing after it is examined",
         1,
         {EncounterKind::donguri, EncounterKind::mole, EncounterKind::donguri},
         1,
         0,
         false,
         1,
         2},
        {"the shield takes the first hazard and the immunity the second",
         2,
         {EncounterKind::flog, EncounterKind::donguri, EncounterKind::juck},
         1,
         0,
         true,
         -1,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pass uses up shields and starts the immunity on this guard, so it can't be shared
        // between rows.
        StrollGuard guard(c.shields);
        const game::StrollPassOutcome outcome = game::resolveStrollContacts(c.touching, guard);
        EXPECT_EQ(outcome.acorns, c.acorns);
        EXPECT_EQ(outcome.cheese, c.cheese);
        EXPECT_EQ(outcome.absorbed, c.absorbed);
        EXPECT_EQ(outcome.fatal, c.fatal);
        EXPECT_EQ(outcome.examined, c.examined);
    }
}

TEST(StrollRun, RestoringAStoredRun) {
    struct Case {
        const char* what;
        bool forcePause;
        StrollRunState stored;
        StrollRunState expected;
    };
    // The default state is what a run starts from. Every refused row must equal it in full, with
    // no stored field carried over.
    const StrollRunState fresh;
    // The fields are ended, score, cheese, step count and panel. An accepted run keeps the first
    // four and goes on one panel earlier, wrapping round the four: 2 becomes 1 and 0 becomes 3.
    // Each refused row spoils a single condition, so it shows that this one alone is enough to
    // start fresh.
    const Case cases[] = {
        {"no forcePause: fresh", false, {false, 5, 1, 7, 2}, fresh},
        {"a stored score of 0: fresh", true, {false, 0, 2, 7, 2}, fresh},
        {"score 5 on panel 0 goes on from panel 3", true, {false, 5, 1, 7, 0}, {false, 5, 1, 7, 3}},
        {"score 5 on panel 2 from panel 1", true, {false, 5, 0, 9, 2}, {false, 5, 0, 9, 1}},
        {"a negative score", true, {false, -3, 0, 7, 1}, fresh},
        {"a score of six digits", true, {false, 100000, 0, 7, 1}, fresh},
        {"negative cheese", true, {false, 5, -1, 7, 1}, fresh},
        {"a panel beyond the four", true, {false, 5, 0, 7, 4}, fresh},
        {"a negative panel", true, {false, 5, 0, 7, -1}, fresh},
        {"no step drawn", true, {false, 5, 0, 0, 1}, fresh},
        {"a run that had ended", true, {true, 5, 0, 7, 1}, fresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game::restoreStrollRun(c.forcePause, c.stored), c.expected);
    }
}

TEST(StrollRun, WhatTheGoodsDo) {
    struct Case {
        const char* what;
        OwnedList goods;
        float drain;
        float walk;
        float tired;
        int shields;
    };
    // Each list entry is an id and how many are owned, and an entry with 0 has no effect. Goods 1
    // slows the drain, goods 2 raises both recovery rates and goods 3 adds a hit. Unknown ids are
    // passed over.
    const Case cases[] = {
        {"none", {}, 3.0f, 0.4f, 0.75f, 1},
        {"the shop's list owning nothing", {{1, 0}, {2, 0}, {3, 0}}, 3.0f, 0.4f, 0.75f, 1},
        {"goods 1", {{1, 1}}, 4.0f, 0.4f, 0.75f, 1},
        {"goods 2", {{1, 0}, {2, 1}}, 3.0f, 0.6f, 0.9f, 1},
        {"goods 3 and an unknown id", {{3, 1}, {9, 1}}, 3.0f, 0.4f, 0.75f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::StrollGoodsEffect effect = game::strollGoodsEffect(c.goods);
        EXPECT_FLOAT_EQ(effect.drainDivisor, c.drain);
        EXPECT_FLOAT_EQ(effect.walkRecovery, c.walk);
        EXPECT_FLOAT_EQ(effect.tiredRecovery, c.tired);
        EXPECT_EQ(effect.shieldCount, c.shields);
    }
}

TEST(StrollRun, SettlingARun) {
    struct Case {
        const char* what;
        int haveCoin;
        OwnedList food;
        int score;
        int cheese;
        // The best score comes first, then the total over all runs.
        game::StrollRecords records;
        int haveCoinAfter;
        OwnedList foodAfter;
        game::StrollRecords recordsAfter;
    };
    // In the first row 30 + 12 coins make 42, the cheese under id 11 goes from 4 to 6, the best
    // rises from 10 to 12 and the total from 40 to 52. Stocks are capped at 10, so 14 drops to 10
    // even without a gain, and 9 + 4 stays at 10. The purse stops at the largest 32-bit value.
    const Case cases[] = {
        {"12 acorn points and 2 cheese",
         30,
         {{1, 0}, {2, 3}, {11, 4}},
         12,
         2,
         {10, 40},
         42,
         {{1, 0}, {2, 3}, {11, 6}},
         {12, 52}},
        {"0 points: the stock is still rewritten within its limits",
         30,
         {{2, 14}, {11, 1}},
         0,
         0,
         {10, 40},
         30,
         {{2, 10}, {11, 1}},
         {10, 40}},
        {"cheese over the cap", 0, {{11, 9}}, 3, 4, {5, 5}, 3, {{11, 10}}, {5, 8}},
        {"a stock without cheese gains its entry",
         0,
         {{1, 0}, {2, 1}},
         1,
         2,
         {},
         1,
         {{1, 0}, {2, 1}, {11, 2}},
         {1, 1}},
        {"unknown ids stay as they are",
         0,
         {{99, 3}, {11, 0}},
         0,
         1,
         {},
         0,
         {{99, 3}, {11, 1}},
         {}},
        {"a purse at the limit does not wrap round",
         2147483640,
         {},
         50,
         0,
         {},
         2147483647,
         {},
         {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::UserInfo info = game::UserInfo::firstStart(1000);
        info.haveCoin = c.haveCoin;
        // A value of its own, so that any change to the field would show in the check below.
        info.totalCoin = 77;
        const game::StrollSettlement settled =
            game::settleStrollRun(info, c.food, c.score, c.cheese, c.records);
        EXPECT_EQ(settled.info.haveCoin, c.haveCoinAfter);
        EXPECT_EQ(settled.info.totalCoin, 77) << "the stroll never raises totalCoin";
        EXPECT_EQ(settled.food, c.foodAfter);
        EXPECT_EQ(settled.records.best, c.recordsAfter.best);
        EXPECT_EQ(settled.records.total, c.recordsAfter.total);
        EXPECT_EQ(settled.cheeseStored, c.cheese > 0);
    }
}

// The cheese line is left out at 0, while the acorn line stays even with nothing collected.
TEST(StrollPauseMessage, WithAndWithoutCheese) {
    EXPECT_EQ(game::StrollPauseLayer::message(7, 0), "おさんぽを止める？\n取得ドングリ7個");
    EXPECT_EQ(game::StrollPauseLayer::message(7, 1),
              "おさんぽを止める？\n取得ドングリ7個\n取得チーズ1個");
    EXPECT_EQ(game::StrollPauseLayer::message(0, 0), "おさんぽを止める？\n取得ドングリ0個");
}
