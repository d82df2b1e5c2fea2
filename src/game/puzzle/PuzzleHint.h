#pragma once

namespace game {

// The idle clock of the hint: once a jewel has been in hand for 2.2 s without a shot, the
// arrows that would take it light up, once per jewel.
class PuzzleHint {
public:
    static constexpr float kDelaySeconds = 2.2f;

    // A new jewel came into hand.
    void reset();
    // One frame of play. Returns true on the frame the hint is due.
    bool update(float dt, bool jewelInHand);

    bool shown() const { return shown_; }
    float timer() const { return timer_; }

private:
    float timer_ = 0.0f;
    bool shown_ = false;
};

} // namespace game
