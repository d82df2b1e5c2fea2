/*
 * Walks PuzzleTutorialScript from its first page to its end without a screen. A page is marked
 * pending when it opens, and next() accepts it, returning the shot to fire, if there is one, and
 * whether the tutorial is over. The last test hands those shots to the tutorial board and queue,
 * to show that script, board and queue fit together.
 */
#include "game/puzzle/PuzzleTutorialScript.h"

#include "engine/core/Random.h"
#include "game/puzzle/PuzzleBoard.h"
#include "game/puzzle/PuzzleQueue.h"

#include <gtest/gtest.h>

#include <vector>

using game::PuzzleEntry;
using game::PuzzleTutorialScript;

namespace {

// One line of the script as a player meets it: the page shown and what accepting it did.
struct Page {
    int step;
    bool opensInPlay;
    bool opensAfterRefill;
    bool firesShot;
    PuzzleEntry shot;
    bool finishes;

    friend bool operator==(const Page&, const Page&) = default;
};

} // namespace

TEST(PuzzleTutorialFlow, PagesZeroToFifteenWithTwoScriptedShots) {
    PuzzleTutorialScript script;
    std::vector<Page> pages;
    // The bound of 40 keeps a script that never finishes from hanging the test; the page list
    // would then fail the comparison.
    for (int guard = 0; guard < 40; ++guard) {
        // The due flags have to be read before markPagePending(), because a pending page no longer
        // counts as due.
        Page page{script.step(), script.pageDueInPlay(), script.pageDueAfterRefill(), false, {},
                  false};
        script.markPagePending();
        auto turn = script.next();
        page.firesShot = turn.shot.has_value();
        page.shot = turn.shot.value_or(PuzzleEntry{});
        page.finishes = turn.finished;
        pages.push_back(page);
        if (turn.finished) {
            break;
        }
    }
    std::vector<Page> expected;
    for (int step = 0; step <= 6; ++step) {
        expected.push_back({step, true, false, false, {}, false});
    }
    // Steps 8 and 11 have no page: accepting page 7 fires a shot, and the next page is 9, which
    // waits for the refill instead of opening in play. Pages 10 and 12 repeat the pattern.
    expected.push_back({7, true, false, true, {2, 0}, false});
    expected.push_back({9, false, true, false, {}, false});
    expected.push_back({10, true, false, true, {6, 5}, false});
    expected.push_back({12, false, true, false, {}, false});
    expected.push_back({13, true, false, false, {}, false});
    expected.push_back({14, true, false, false, {}, false});
    expected.push_back({15, true, false, false, {}, true});
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(script.step(), PuzzleTutorialScript::kEndStep);
}

TEST(PuzzleTutorialFlow, APendingPageIsNotOpenedTwice) {
    PuzzleTutorialScript script;
    EXPECT_TRUE(script.pageDueInPlay());
    script.markPagePending();
    EXPECT_FALSE(script.pageDueInPlay());
    script.next();
    EXPECT_TRUE(script.pageDueInPlay());
    EXPECT_FALSE(script.isPagePending());
}

TEST(PuzzleTutorialFlow, TheScriptedShotsClearJewelsOnTheTutorialBoard) {
    // The pages promise that both shots the script fires take jewels off the board.
    engine::Random random(3);
    game::PuzzleBoard board = game::PuzzleBoard::tutorial();
    game::PuzzleQueue queue;
    PuzzleTutorialScript script;
    // The queue follows the script's step, so it is advanced here for the first shot and again
    // after each shot, once the held jewel is released.
    queue.advanceTutorial(script.step());
    std::vector<int> heldKinds;
    for (int guard = 0; guard < 40; ++guard) {
        script.markPagePending();
        auto turn = script.next();
        if (turn.shot) {
            // Noted before releaseHeld(), which gives up the jewel being fired.
            heldKinds.push_back(queue.heldKind());
            auto shot =
                board.shoot(*turn.shot, queue.heldKind(), random, game::PuzzleRefill::tutorial);
            EXPECT_TRUE(shot.valid);
            EXPECT_GE(shot.clearList.size(), 2u);
            queue.releaseHeld();
            queue.advanceTutorial(script.step());
        }
        if (turn.finished) {
            break;
        }
    }
    // The two shots fire kinds 5 and 2, and a jewel of kind 1 is left in hand for the play that
    // follows.
    EXPECT_EQ(heldKinds, (std::vector<int>{5, 2}));
    EXPECT_EQ(queue.heldKind(), 1);
}
