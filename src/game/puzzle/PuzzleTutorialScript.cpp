/*
 * Walks through the tutorial by a single step number: the screen asks whether a page is due, marks
 * it pending, and next() clears that mark and moves on.
 */
#include "game/puzzle/PuzzleTutorialScript.h"

namespace game {

bool PuzzleTutorialScript::pageDueInPlay() const {
    if (pagePending_) {
        return false;
    }
    return (step_ >= 0 && step_ <= 7) || step_ == 10 || (step_ >= 13 && step_ <= 18) ||
           (step_ >= 21 && step_ <= 26);
}

bool PuzzleTutorialScript::pageDueAfterRefill() const {
    return !pagePending_ && (step_ == 9 || step_ == 12);
}

PuzzleTutorialScript::Turn PuzzleTutorialScript::next() {
    Turn turn;
    pagePending_ = false;
    const int accepted = step_;
    step_ += 1;
    // A scripted shot uses up a step of its own: accepting page 7 leads to step 9, and accepting
    // page 10 leads to 12.
    if (accepted == 7) {
        turn.shot = PuzzleEntry{2, 0}; // from below into the second column
        step_ += 1;
    }
    if (step_ == 11) {
        turn.shot = PuzzleEntry{6, 5}; // from the right into the top row
        step_ += 1;
    }
    turn.finished = step_ >= kEndStep;
    return turn;
}

} // namespace game
