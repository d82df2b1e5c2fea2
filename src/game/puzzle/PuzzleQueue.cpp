/*
 * Moves the three jewel kinds up by one place, with the new third one drawn at random in a normal
 * game or set by step in the tutorial.
 */
#include "game/puzzle/PuzzleQueue.h"

#include "engine/core/Random.h"
#include "game/puzzle/PuzzleBoard.h"

namespace game {

namespace {

// The + 1 keeps 0 free for its meaning of "to be drawn".
int drawKind(engine::Random& random) {
    return random.below(PuzzleBoard::kKindCount) + 1;
}

} // namespace

void PuzzleQueue::set(int heldKind, int nextKind, int thirdKind) {
    heldKind_ = heldKind;
    nextKind_ = nextKind;
    thirdKind_ = thirdKind;
}

// Leaves thirdKind_ as it was, so next and third are equal until the caller sets a new third.
void PuzzleQueue::shift() {
    heldKind_ = nextKind_;
    nextKind_ = thirdKind_;
}

// An empty queue takes three draws; later calls take one, as 0, 2, 5 becomes 2, 5 and a new kind.
void PuzzleQueue::advance(engine::Random& random) {
    if (nextKind_ == 0) {
        nextKind_ = drawKind(random);
    }
    if (thirdKind_ == 0) {
        thirdKind_ = drawKind(random);
    }
    shift();
    thirdKind_ = drawKind(random);
}

// Step 0 ends with 5 in hand, then 2 and 1; a default step then gives 2, 1, 1.
void PuzzleQueue::advanceTutorial(int tutorialStep) {
    switch (tutorialStep) {
    case 0: // the first shot is a kind 5, then a kind 2 for the second
        nextKind_ = 5;
        thirdKind_ = 2;
        shift();
        thirdKind_ = 1;
        break;
    case 9:
        nextKind_ = 2;
        thirdKind_ = 1;
        shift();
        thirdKind_ = 1;
        break;
    case 12:
        nextKind_ = 1;
        thirdKind_ = 1;
        shift();
        thirdKind_ = 1;
        break;
    default:
        shift();
        break;
    }
}

} // namespace game
