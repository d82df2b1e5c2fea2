#pragma once

#include <iosfwd>

namespace game {

// The states of one puzzle game, with the numbers the game gives them.
enum class PuzzleState {
    waitStart = 0,
    ready3 = 1,
    ready2 = 2,
    ready1 = 3,
    go = 4,
    play = 5,
    timeUp = 9,
};

// The clock of one puzzle game: a second of waiting, the countdown pictures 3, 2, 1 and go,
// 30 seconds of play shown by the time bar and label, the hurry-up warning near the end and
// time-up. The tutorial goes straight to play and never runs out. It knows nothing of
// sprites: the screen shows what each frame reports.
class PuzzleClock {
public:
    static constexpr float kTimeLimit = 30.0f;
    static constexpr float kWaitSeconds = 1.0f;  // in waitStart before the countdown
    static constexpr float kReadySeconds = 1.0f; // a countdown picture grows 0.2 s, stays 0.8 s
    static constexpr float kGoSeconds = 0.2f;    // the go picture's growth, then play
    static constexpr int kTimeBarWidth = 398;
    static constexpr int kHurryFill = 349; // from 26.38 s of play with the 30 s limit
    static constexpr int kGaugeBarWidth = 260;

    // What one frame changed.
    struct Frame {
        bool entered = false;      // the state began on this frame: show its picture
        bool playing = false;      // the frame counted as play: fever, hint and bars run
        bool hurryStarted = false; // the hurry glows go on
        bool hurryCaption = false; // ...and the hurry-up caption flies, once a game
        bool hurryStopped = false;
        bool timeUp = false; // play ended on this frame
    };

    explicit PuzzleClock(bool tutorial, float timeLimit = kTimeLimit)
        : tutorial_(tutorial), timeLimit_(timeLimit) {}

    Frame update(float dt);
    // Sets the state from outside (the screen's setPuzzleStatus).
    void setState(PuzzleState state);

    PuzzleState state() const { return state_; }
    bool isTutorial() const { return tutorial_; }
    float timeLimit() const { return timeLimit_; }
    float waitTimer() const { return waitTimer_; }
    float elapsed() const { return elapsed_; }
    // Seconds shown by the time label: the whole limit minus the whole seconds played.
    int timeLabel() const;
    // How much of the time bar has gone, 0..398 while playing.
    int fill() const { return fill_; }
    int timeBarWidth() const { return kTimeBarWidth - fill_; }
    bool hurryOn() const { return hurryOn_; }
    bool hurryShown() const { return hurryShown_; }

    // Width of the fever gauge bar for a gauge of 0..60.
    static int gaugeBarWidth(float feverGauge);

private:
    // The next state after a countdown picture, or the state itself.
    static PuzzleState after(PuzzleState state);
    void enter(PuzzleState state, Frame& frame);
    void play(float dt, Frame& frame);

    bool tutorial_ = false;
    float timeLimit_ = kTimeLimit;
    PuzzleState state_ = PuzzleState::waitStart;
    float waitTimer_ = 0.0f;
    float stateTime_ = 0.0f; // time in the current countdown state
    float elapsed_ = 0.0f;
    int fill_ = 0;
    bool hurryOn_ = false;
    bool hurryShown_ = false;
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, PuzzleState value);

} // namespace game
