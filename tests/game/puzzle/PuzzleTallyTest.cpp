/*
 * Pins the arithmetic of PuzzleTally: what a jewel pays in coins, points, combo and gauge, and how
 * the fever starts and ends. The tests drive a tally through rewardJewel, startShot and
 * updateFever and read the totals back, with no screen or board. A fever can begin with the
 * sixtieth jewel or directly through startFever; the helper takes the direct way, so the cases
 * that need one skip the sixty rewards.
 */
#include "game/puzzle/PuzzleTally.h"

#include <gtest/gtest.h>

using game::PuzzleTally;

namespace {

PuzzleTally tallyInFever(int coins) {
    PuzzleTally tally(coins);
    tally.startFever();
    return tally;
}

} // namespace

// The purse starts at 7 so that the case proves a reward is added to it: 7 + 1 outside a fever, 7
// + 2 inside. In a fever the gauge stays at 60 instead of rising to 61.
TEST(PuzzleTally, EachJewelPaysCoinsScoreAndGauge) {
    struct Case {
        const char* what;
        PuzzleTally tally;
        int coins, points;
        float gauge;
    };
    Case cases[] = {
        {"outside fever", PuzzleTally(7), 1, 5, 1.0f},
        {"in fever", tallyInFever(7), 2, 10, 60.0f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reward = c.tally.rewardJewel();
        EXPECT_EQ(reward.coins, c.coins);
        EXPECT_EQ(reward.power * PuzzleTally::kPointsPerPower, c.points);
        EXPECT_EQ(c.tally.coinCount(), 7 + c.coins);
        EXPECT_EQ(c.tally.score(), c.points);
        EXPECT_FLOAT_EQ(c.tally.feverGauge(), c.gauge);
        EXPECT_FALSE(reward.feverStarted);
    }
}

TEST(PuzzleTally, ComboCountsTheJewelsOfOneShot) {
    PuzzleTally tally;
    tally.startShot();
    EXPECT_EQ(tally.rewardJewel().combo, 1);
    EXPECT_EQ(tally.rewardJewel().combo, 2);
    EXPECT_EQ(tally.combo(), 2);
    tally.startShot();
    EXPECT_EQ(tally.combo(), 0);
    EXPECT_EQ(tally.rewardJewel().combo, 1);
}

TEST(PuzzleTally, SixtiethJewelStartsTheFeverAndLaterJewelsPayDouble) {
    PuzzleTally tally;
    // Stops after 59 jewels, so the reward below is the sixtieth.
    for (int i = 1; i < 60; ++i) {
        EXPECT_FALSE(tally.rewardJewel().feverStarted) << "jewel " << i;
    }
    EXPECT_FALSE(tally.feverOn());
    const int coinsBefore = tally.coinCount();
    const int scoreBefore = tally.score();

    const auto sixtieth = tally.rewardJewel();
    EXPECT_TRUE(sixtieth.feverStarted);
    EXPECT_TRUE(tally.feverOn());
    EXPECT_FLOAT_EQ(tally.feverTimeLeft(), 10.0f);
    // The coins were paid before the gauge filled, the points after.
    EXPECT_EQ(sixtieth.coins, 1);
    EXPECT_EQ(sixtieth.power, 2);

    const auto next = tally.rewardJewel();
    EXPECT_FALSE(next.feverStarted);
    EXPECT_EQ(tally.coinCount(), coinsBefore + 1 + 2);
    EXPECT_EQ(tally.score(), scoreBefore + 10 + 10);
    EXPECT_FLOAT_EQ(tally.feverGauge(), 60.0f);
}

TEST(PuzzleTally, FeverRunsTenSecondsThenEmptiesTheGauge) {
    PuzzleTally tally = tallyInFever(0);
    // 599 frames of 1/60 second make about 9.98 seconds, just short of the end. Adding up rounded
    // floats can land slightly beside ten seconds, so the loop below grants up to three frames
    // instead of demanding the end at frame 600.
    for (int frame = 0; frame < 599; ++frame) {
        ASSERT_FALSE(tally.updateFever(1.0f / 60.0f)) << "frame " << frame;
    }
    EXPECT_TRUE(tally.feverOn());
    bool ended = false;
    for (int frame = 0; frame < 3 && !ended; ++frame) {
        ended = tally.updateFever(1.0f / 60.0f);
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(tally.feverOn());
    EXPECT_FLOAT_EQ(tally.feverGauge(), 0.0f);
    EXPECT_FLOAT_EQ(tally.feverTimeLeft(), 0.0f);
    EXPECT_EQ(tally.rewardJewel().coins, 1);
}

TEST(PuzzleTally, GaugeDrainsOnePointASecondButNotBelowZero) {
    PuzzleTally tally;
    tally.rewardJewel();
    tally.rewardJewel();
    tally.rewardJewel();
    // Three jewels put the gauge at 3. After 1.5 seconds 1.5 is left; another 4 seconds would give
    // -2.5, and the gauge stops at 0. With no fever running, emptying the gauge does not count as
    // a fever's end, so the result stays false.
    EXPECT_FALSE(tally.updateFever(1.5f));
    EXPECT_FLOAT_EQ(tally.feverGauge(), 1.5f);
    EXPECT_FALSE(tally.updateFever(4.0f));
    EXPECT_FLOAT_EQ(tally.feverGauge(), 0.0f);
}
