/*
 * Moves a puzzle game through its states by adding up frame times, and reports what changed in a
 * Frame built anew on each update. One update handles one state and moves on by at most one, and
 * time left over at a change is dropped. During play the elapsed time gives the bar's fill, and
 * the fill in turn decides the hurry warning and time-up.
 */
#include "game/puzzle/PuzzleClock.h"

#include <cmath>
#include <ostream>

namespace game {

namespace {

// Frame times add up with rounding errors: a second of 60 frames must still be a second.
constexpr float kSlack = 1e-4f;

} // namespace

PuzzleState PuzzleClock::after(PuzzleState state) {
    switch (state) {
    case PuzzleState::ready3:
        return PuzzleState::ready2;
    case PuzzleState::ready2:
        return PuzzleState::ready1;
    case PuzzleState::ready1:
        return PuzzleState::go;
    case PuzzleState::go:
        return PuzzleState::play;
    default:
        return state;
    }
}

// Only the countdown time restarts. The elapsed time, the fill and the hurry flags carry over, and
// a change made directly through here is not reported as entered.
void PuzzleClock::setState(PuzzleState state) {
    state_ = state;
    stateTime_ = 0.0f;
}

void PuzzleClock::enter(PuzzleState state, Frame& frame) {
    setState(state);
    frame.entered = true;
}

PuzzleClock::Frame PuzzleClock::update(float dt) {
    Frame frame;
    switch (state_) {
    case PuzzleState::waitStart:
        if (tutorial_) {
            enter(PuzzleState::play, frame); // the tutorial has no countdown
            break;
        }
        waitTimer_ += dt;
        // Sixty frames of 1/60 s may add up to slightly under 1; without the slack the wait would
        // last one frame more.
        if (waitTimer_ + kSlack >= kWaitSeconds) {
            enter(PuzzleState::ready3, frame);
        }
        break;
    case PuzzleState::ready3:
    case PuzzleState::ready2:
    case PuzzleState::ready1:
    case PuzzleState::go: {
        stateTime_ += dt;
        const float length = state_ == PuzzleState::go ? kGoSeconds : kReadySeconds;
        if (stateTime_ + kSlack >= length) {
            enter(after(state_), frame);
        }
        break;
    }
    case PuzzleState::play:
        // In the tutorial elapsed_ stands still and playing stays false, so time-up is never
        // reached.
        if (!tutorial_) {
            play(dt, frame);
        }
        break;
    case PuzzleState::timeUp:
        elapsed_ += dt;
        break;
    }
    return frame;
}

void PuzzleClock::play(float dt, Frame& frame) {
    elapsed_ += dt;
    frame.playing = true;
    // Single precision on purpose: the bar and the moment of time-up follow from it.
    const float bar = static_cast<float>(kTimeBarWidth);
    // With the 30 s limit the bar loses about 13.27 units a second: 10 s gives 132.67, floored to
    // 132.
    const int fill = static_cast<int>(std::floor(bar / timeLimit_ * elapsed_));
    // A fill of 398 is not yet over, so play ends when it reaches 399, at about 30.08 s. That last
    // frame reports both playing and timeUp.
    if (fill > kTimeBarWidth) {
        enter(PuzzleState::timeUp, frame);
        frame.timeUp = true;
        if (hurryOn_) {
            hurryOn_ = false;
            frame.hurryStopped = true;
        }
        return; // the bar keeps its last width
    }
    fill_ = fill;
    if (fill > kHurryFill) {
        if (!hurryOn_) {
            hurryOn_ = true;
            frame.hurryStarted = true;
            // hurryShown_ is never cleared, so a second start of the warning would bring no
            // caption.
            if (!hurryShown_) {
                hurryShown_ = true;
                frame.hurryCaption = true;
            }
        }
    } else if (hurryOn_) {
        hurryOn_ = false;
        frame.hurryStopped = true;
    }
}

int PuzzleClock::timeLabel() const {
    // The seconds are cut to whole numbers before subtracting: 0.5 s played still shows 30, and
    // 29.9 s shows 1.
    return static_cast<int>(timeLimit_) - static_cast<int>(elapsed_);
}

int PuzzleClock::gaugeBarWidth(float feverGauge) {
    if (feverGauge <= 0.0f) {
        return 0;
    }
    const float full = static_cast<float>(kGaugeBarWidth);
    // Flooring the missing part rounds the width up: a gauge of 1 lacks 255.67, floored to 255,
    // which leaves 5. A gauge of 60 gives the full 260.
    return kGaugeBarWidth - static_cast<int>(std::floor(full - feverGauge * full / 60.0f));
}

std::ostream& operator<<(std::ostream& out, PuzzleState value) {
    switch (value) {
    case PuzzleState::waitStart:
        return out << "waitStart";
    case PuzzleState::ready3:
        return out << "ready3";
    case PuzzleState::ready2:
        return out << "ready2";
    case PuzzleState::ready1:
        return out << "ready1";
    case PuzzleState::go:
        return out << "go";
    case PuzzleState::play:
        return out << "play";
    case PuzzleState::timeUp:
        return out << "timeUp";
    }
    return out << "PuzzleState(" << static_cast<int>(value) << ")";
}

} // namespace game
