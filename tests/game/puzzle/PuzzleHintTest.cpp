/*
 * Feeds a PuzzleHint frames of 1/60 s and counts how many pass before update() reports the hint
 * due, with and without a jewel in hand.
 */
#include "game/puzzle/PuzzleHint.h"

#include <gtest/gtest.h>

using game::PuzzleHint;

namespace {

// Frames of 1/60 s until the hint is due, or -1 within the limit.
int framesUntilDue(PuzzleHint& hint, bool jewelInHand, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        if (hint.update(1.0f / 60.0f, jewelInHand)) {
            return frame;
        }
    }
    return -1;
}

} // namespace

TEST(PuzzleHint, DueOnceAfterTwoPointTwoSecondsWithAJewelInHand) {
    PuzzleHint hint;
    const int frame = framesUntilDue(hint, true, 600);
    // 2.2 s x 60 = 132 frames; float sums may fall just short, so one more is allowed.
    EXPECT_GE(frame, 132);
    EXPECT_LE(frame, 133);
    EXPECT_TRUE(hint.shown());
    EXPECT_EQ(framesUntilDue(hint, true, 600), -1) << "shown once per jewel";
}

TEST(PuzzleHint, IdleTimeCountsOnlyWithAJewelInHand) {
    PuzzleHint hint;
    EXPECT_EQ(framesUntilDue(hint, false, 600), -1);
    EXPECT_FLOAT_EQ(hint.timer(), 0.0f);
}

TEST(PuzzleHint, NewJewelStartsTheClockAgain) {
    PuzzleHint hint;
    ASSERT_GT(framesUntilDue(hint, true, 600), 0);
    // Without the reset the second wait would give -1, as in the first test.
    hint.reset();
    EXPECT_FALSE(hint.shown());
    EXPECT_GT(framesUntilDue(hint, true, 600), 0);
}
