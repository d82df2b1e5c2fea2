#pragma once

#include "game/puzzle/PuzzleEntry.h"

#include <optional>

namespace game {

// The script of the first puzzle game: pages 0 to 15, one after the other, with two shots the
// script fires itself (after page 7 into column 2 from below, after page 10 into the top row
// from the right). Pages 9 and 12 wait for the board to refill after a shot. It knows nothing
// of the pages' pictures; the screen opens them when the script says so.
class PuzzleTutorialScript {
public:
    static constexpr int kEndStep = 16; // the tutorial ends once the step reaches it
    static constexpr float kPageDelaySeconds = 0.5f;

    // What accepting a page leads to.
    struct Turn {
        std::optional<PuzzleEntry> shot; // the shot to fire now
        bool finished = false;           // the last page was accepted
    };

    int step() const { return step_; }
    bool isPagePending() const { return pagePending_; }

    // Whether the page of the current step opens while the game is playing (one is not already
    // scheduled or shown).
    bool pageDueInPlay() const;
    // Whether the page of the current step opens with the jewel that comes after a shot.
    bool pageDueAfterRefill() const;
    // A page is scheduled or shown.
    void markPagePending() { pagePending_ = true; }
    // The page of the current step was accepted.
    Turn next();

private:
    int step_ = 0;
    bool pagePending_ = false;
};

} // namespace game
