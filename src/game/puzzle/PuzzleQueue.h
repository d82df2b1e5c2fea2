#pragma once

namespace engine {
class Random;
}

namespace game {

// The jewel in hand and the two after it. A kind of 0 means "to be drawn"; a held kind of 0
// also means that no jewel is in hand (between the end of a shot and the next advance).
class PuzzleQueue {
public:
    int heldKind() const { return heldKind_; }
    int nextKind() const { return nextKind_; }
    int thirdKind() const { return thirdKind_; }
    bool hasJewelInHand() const { return heldKind_ != 0; }

    void set(int heldKind, int nextKind, int thirdKind);
    // The shot has resolved: the held jewel is used up.
    void releaseHeld() { heldKind_ = 0; }

    // Normal game: fills any gap with a uniform kind, moves the queue up by one and draws a
    // new third jewel.
    void advance(engine::Random& random);
    // Tutorial: the script decides the jewels at steps 0, 9 and 12; at other steps the queue
    // moves up and the third jewel stays as it was.
    void advanceTutorial(int tutorialStep);

private:
    void shift();

    int heldKind_ = 0;
    int nextKind_ = 0;
    int thirdKind_ = 0;
};

} // namespace game
