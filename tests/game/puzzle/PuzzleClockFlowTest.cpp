/*
 * Drives a PuzzleClock without any screen, passing frame times to update() and reading back the
 * state, the elapsed time and the events in the frame it returns. A timed clock waits, goes
 * through ready3, ready2, ready1 and go, then enters play, where elapsed time fills a bar of 398
 * points over 30 s until it overflows into timeUp. Tests of play itself jump there through
 * setState, while the tutorial clock enters play on its first update.
 */
#include "game/puzzle/PuzzleClock.h"

#include <gtest/gtest.h>

#include <vector>

using game::PuzzleClock;
using game::PuzzleState;

namespace {

constexpr float kFrame = 1.0f / 60;

// Runs frames until the state changes or the limit is reached; returns the frames run.
int framesUntilLeaving(PuzzleClock& clock, int limit = 10'000) {
    const PuzzleState start = clock.state();
    int frames = 0;
    // The limit keeps a clock stuck in one state from hanging the test; the caller then gets the
    // limit back, which fails its expected count.
    while (clock.state() == start && frames < limit) {
        clock.update(kFrame);
        ++frames;
    }
    return frames;
}

// A timed clock put straight into play with no time elapsed, so tests skip the 4.2 s countdown.
// The label 30 and the bar width 398 expected at the start rest on that zero.
PuzzleClock clockInPlay() {
    PuzzleClock clock(false);
    clock.setState(PuzzleState::play);
    return clock;
}

} // namespace

TEST(PuzzleClockFlow, CountdownRunsThroughEachPictureIntoPlay) {
    PuzzleClock clock(false);
    std::vector<PuzzleState> entered;
    float seconds = 0;
    while (clock.state() != PuzzleState::play && seconds < 10) {
        auto frame = clock.update(kFrame);
        seconds += kFrame;
        if (frame.entered) {
            entered.push_back(clock.state());
        }
        // Holds on the last pass too: the update that enters play still reports playing as false.
        EXPECT_FALSE(frame.playing);
    }
    const std::vector<PuzzleState> expected = {PuzzleState::ready3, PuzzleState::ready2,
                                               PuzzleState::ready1, PuzzleState::go,
                                               PuzzleState::play};
    EXPECT_EQ(entered, expected);
    // A second of waiting, three pictures of a second and the go picture's growth.
    EXPECT_NEAR(seconds, 4.2f, kFrame / 2);
    EXPECT_FLOAT_EQ(clock.elapsed(), 0.0f);
}

TEST(PuzzleClockFlow, TutorialStartsPlayingAtOnceAndNeverRunsOut) {
    PuzzleClock clock(true);
    EXPECT_TRUE(clock.update(kFrame).entered);
    EXPECT_EQ(clock.state(), PuzzleState::play);
    // 120 s of frames, four times the length of a timed game.
    for (int i = 0; i < 60 * 120; ++i) {
        EXPECT_FALSE(clock.update(kFrame).playing);
    }
    EXPECT_EQ(clock.state(), PuzzleState::play);
    EXPECT_EQ(clock.timeLabel(), 30);
}

TEST(PuzzleClockFlow, TimeLabelShowsThirtyAtTheStartAndZeroJustBeforeTimeUp) {
    PuzzleClock clock = clockInPlay();
    EXPECT_EQ(clock.timeLabel(), 30);
    clock.update(kFrame);
    EXPECT_EQ(clock.timeLabel(), 30);
    int labelBeforeTimeUp = -1;
    bool sawZero = false;
    while (clock.state() == PuzzleState::play) {
        // Read before the update, so after the loop it holds the label of the last frame that
        // began in play.
        labelBeforeTimeUp = clock.timeLabel();
        auto frame = clock.update(kFrame);
        sawZero = sawZero || clock.timeLabel() == 0;
        if (frame.timeUp) {
            EXPECT_EQ(clock.timeLabel(), 0);
        }
    }
    EXPECT_TRUE(sawZero);
    EXPECT_EQ(labelBeforeTimeUp, 0);
    // The bar is empty (fill 398) from 30 s on; time-up comes with the next whole point.
    EXPECT_GT(clock.elapsed(), 30.0f);
    // One bar point lasts 30 / 398 = 0.0754 s, and the overflow is noticed at a frame's end, hence
    // the extra frame.
    EXPECT_LT(clock.elapsed(), 30.0f + 0.0754f + kFrame);
}

TEST(PuzzleClockFlow, TimeUpComesWhenTheBarOverflowsAndTimeKeepsCounting) {
    struct Case {
        float elapsed;
        bool timeUp;
    };
    // 398 / 30 x t > 398 needs t above 30 + 1 / 13.27 (the next whole point of the bar).
    const Case cases[] = {{29.99f, false}, {30.05f, false}, {30.08f, true}, {31.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        PuzzleClock clock = clockInPlay();
        // One big step does the same as many small ones. The fill drops its fraction: 30.05 s
        // gives 398.66, kept as 398, while 30.08 s gives 399.06, and 399 is above 398.
        auto frame = clock.update(c.elapsed);
        EXPECT_EQ(frame.timeUp, c.timeUp);
        EXPECT_EQ(clock.state(), c.timeUp ? PuzzleState::timeUp : PuzzleState::play);
    }
    PuzzleClock clock = clockInPlay();
    clock.update(31.0f);
    clock.update(2.0f);
    EXPECT_FLOAT_EQ(clock.elapsed(), 33.0f);
    EXPECT_FALSE(clock.update(kFrame).playing);
}

TEST(PuzzleClockFlow, HurryUpStartsOnceFromTheLastTwelvePercentOfTheBar) {
    PuzzleClock clock = clockInPlay();
    float hurryAt = -1;
    int captions = 0;
    int starts = 0;
    bool stopped = false;
    // Counts events over the whole of play: the start and the caption must each be reported on a
    // single frame, although the hurry lasts until time-up.
    while (clock.state() == PuzzleState::play) {
        auto frame = clock.update(kFrame);
        if (frame.hurryStarted) {
            ++starts;
            hurryAt = clock.elapsed();
        }
        captions += frame.hurryCaption ? 1 : 0;
        stopped = stopped || frame.hurryStopped;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(captions, 1);
    // Fill 350 of 398 is reached at 350 x 30 / 398 = 26.38 s.
    EXPECT_NEAR(hurryAt, 26.38f, kFrame);
    EXPECT_TRUE(stopped) << "time-up takes the hurry glows away";
    EXPECT_FALSE(clock.hurryOn());
}

TEST(PuzzleClockFlow, TimeBarShrinksWithPlay) {
    PuzzleClock clock = clockInPlay();
    EXPECT_EQ(clock.timeBarWidth(), 398);
    // 15 s fill 398 / 30 x 15 = 199 points, and the width is what is left of 398.
    clock.update(15.0f);
    EXPECT_EQ(clock.fill(), 199);
    EXPECT_EQ(clock.timeBarWidth(), 199);
}

TEST(PuzzleClockFlow, GaugeBarFollowsTheFeverGauge) {
    struct Case {
        float gauge;
        int width;
    };
    // A gauge of 60 spans 260 points, rounded up: 0.1 gives 0.43 and so 1, 1.0 gives 4.33 and so
    // 5. A negative gauge gives an empty bar.
    const Case cases[] = {{0.0f, 0}, {-1.0f, 0}, {0.1f, 1}, {1.0f, 5}, {30.0f, 130}, {60.0f, 260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        EXPECT_EQ(PuzzleClock::gaugeBarWidth(c.gauge), c.width);
    }
}

TEST(PuzzleClockFlow, CountdownStatesLastTheirPictures) {
    PuzzleClock clock(false);
    EXPECT_EQ(framesUntilLeaving(clock), 60); // one second of waiting
    EXPECT_EQ(clock.state(), PuzzleState::ready3);
    EXPECT_EQ(framesUntilLeaving(clock), 60);
    // Jumps over ready2 and ready1; go lasts 0.2 s, which is 12 frames.
    clock.setState(PuzzleState::go);
    EXPECT_EQ(framesUntilLeaving(clock), 12);
    EXPECT_EQ(clock.state(), PuzzleState::play);
}
