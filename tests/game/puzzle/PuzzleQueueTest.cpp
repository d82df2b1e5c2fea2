/*
 * Checks the three-slot jewel queue of held, next and third. advance() moves the jewels up and
 * draws the new third from a Random, so fixed seeds make the results repeatable; advanceTutorial()
 * draws nothing and puts in set jewels at certain steps.
 */
#include "game/puzzle/PuzzleQueue.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using game::PuzzleQueue;

TEST(PuzzleQueue, FirstAdvanceDrawsAllThree) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        PuzzleQueue queue;
        EXPECT_FALSE(queue.hasJewelInHand());
        queue.advance(random);
        for (int kind : {queue.heldKind(), queue.nextKind(), queue.thirdKind()}) {
            EXPECT_GE(kind, 1);
            EXPECT_LE(kind, 6);
        }
    }
}

TEST(PuzzleQueue, AdvanceMovesTheQueueUpAndDrawsTheThird) {
    engine::Random random(7);
    PuzzleQueue queue;
    queue.set(4, 2, 6);
    queue.releaseHeld();
    EXPECT_FALSE(queue.hasJewelInHand());
    queue.advance(random);
    EXPECT_EQ(queue.heldKind(), 2);
    EXPECT_EQ(queue.nextKind(), 6);
    EXPECT_GE(queue.thirdKind(), 1);
    EXPECT_LE(queue.thirdKind(), 6);
}

TEST(PuzzleQueue, AdvanceDrawsEveryKindUniformly) {
    engine::Random random(3);
    PuzzleQueue queue;
    // Indexed by kind, 1 to 6; slot 0 would show a third jewel that was not drawn.
    int counts[7] = {};
    for (int i = 0; i < 6000; ++i) {
        queue.releaseHeld();
        queue.advance(random);
        ++counts[queue.thirdKind()];
    }
    EXPECT_EQ(counts[0], 0);
    for (int kind = 1; kind <= 6; ++kind) {
        // 6000 draws over six kinds average 1000 each, and 150 either way is about five standard
        // deviations.
        EXPECT_GT(counts[kind], 850) << "kind " << kind;
        EXPECT_LT(counts[kind], 1150) << "kind " << kind;
    }
}

TEST(PuzzleQueue, TutorialStepsSetTheQueue) {
    struct Case {
        int step;
        int held, next, third;
    };
    const Case cases[] = {
        {0, 5, 2, 1},
        {9, 2, 1, 1},
        {12, 1, 1, 1},
        {3, 6, 3, 3}, // any other step only moves up; the third stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        PuzzleQueue queue;
        // Starts with 6 and 3 waiting, so step 3 shows a plain move up to 6, 3, while steps 0, 9
        // and 12 replace all three.
        queue.set(0, 6, 3);
        queue.advanceTutorial(c.step);
        EXPECT_EQ(queue.heldKind(), c.held);
        EXPECT_EQ(queue.nextKind(), c.next);
        EXPECT_EQ(queue.thirdKind(), c.third);
    }
}
