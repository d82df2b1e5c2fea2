/*
 * Checks how sequences, spawns and repeats share out time among their children: what fires in
 * which frame, what a long frame covers, and what is left running. The tests tick a lone node by
 * hand and look at its position, rotation or opacity, at a count of calls, or at a log that stamps
 * each call-back with its frame. An action's first tick counts as time zero whatever its dt, so
 * the expected values lag one tick behind the sum of the frame lengths.
 */
#include "ActionTicking.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using actions_test::runningNode;
using actions_test::tick;

namespace {

// Records call-backs with the frame they fired in.
class CallLog {
public:
    // The frame number is read when the call-back fires, not when it is made, so "b" made before
    // the first tick but fired in the third gives "b@3". The action keeps a pointer to this log,
    // which must outlive it.
    RefPtr<CallFunc> mark(std::string name) {
        return CallFunc::create(
            [this, name] { entries_.push_back(name + "@" + std::to_string(frame_)); });
    }
    // Called after the tick, so everything fired within one tick carries the same number.
    void nextFrame() { ++frame_; }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    int frame_ = 1;
};

class CompositeTest : public ::testing::Test {
protected:
    // Ticks one frame and moves the log on to the next.
    void frame(float dt) {
        tick(node.get(), dt);
        log.nextFrame();
    }

    RefPtr<Node> node = runningNode();
    CallLog log;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(CompositeTest, SequenceRunsInOrderWithCallBacksAtTheBoundaries) {
    auto sequence = Sequence::create({log.mark("a"), DelayTime::create(0.5f), log.mark("b"),
                                      MoveBy::create(0.5f, {10, 0}), log.mark("c")});
    // The length is the sum of the children, 0.5 + 0.5; the call-backs add nothing.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1);
    node->runAction(sequence);

    frame(0.25f); // t 0: the leading call-back fires at once
    frame(0.25f);
    EXPECT_EQ(log.entries(), Strings({"a@1"}));
    frame(0.25f); // t 0.5: the delay ends, "b" fires, the move starts
    EXPECT_EQ(log.entries(), Strings({"a@1", "b@3"}));
    // The move starts exactly at 0.5 s with no overshoot to use up, so x is still 0.
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    frame(0.25f); // t 1: the move ends and "c" fires in the same frame
    EXPECT_EQ(log.entries(), Strings({"a@1", "b@3", "c@5"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, ABigFrameFinishesEveryChildItJumpsOverExactlyOnce) {
    node->runAction(Sequence::create({log.mark("a"), DelayTime::create(0.5f), log.mark("b"),
                                      MoveBy::create(0.5f, {10, 0}), log.mark("c"),
                                      DelayTime::create(1), log.mark("d")}));
    frame(0.25f);
    // The time reaches 1.25 s: the delay ends at 0.5 and the move at 1, which leaves 0.25 s for
    // the last delay. The move is skipped over in one step but must still land on its full 10.
    frame(1.25f); // past the first delay, the move and "c", into the last delay
    EXPECT_EQ(log.entries(), Strings({"a@1", "b@2", "c@2"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    frame(10);
    // The sequence ended in the frame before; this one shows that "d" does not fire again.
    frame(10);
    EXPECT_EQ(log.entries(), Strings({"a@1", "b@2", "c@2", "d@3"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, ASequenceOfInstantsRunsWhollyOnTheFirstFrame) {
    // Hidden first, so that Show has a visible effect to check.
    node->setVisible(false);
    auto sequence = Sequence::create({log.mark("a"), Show::create(), log.mark("b")});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0);
    node->runAction(sequence);
    frame(0.016f);
    // A sequence of no length must be finished by now; a second run would add more entries to the
    // log.
    frame(0.016f);
    EXPECT_EQ(log.entries(), Strings({"a@1", "b@1"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, NestedSequencesAndRepeatsKeepTheirOrder) {
    auto inner = Sequence::create({log.mark("x"), DelayTime::create(0.25f)});
    node->runAction(Sequence::create({Repeat::create(inner, 3), log.mark("end")}));
    frame(0.25f);
    frame(0.25f);
    frame(0.25f);
    frame(0.25f);
    // The passes start at 0, 0.25 and 0.5 s, each in the same frame in which the one before it
    // ends. The last ends at 0.75 s, the fourth frame, and "end" follows there at once.
    EXPECT_EQ(log.entries(), Strings({"x@1", "x@2", "x@3", "end@4"}));
}

TEST_F(CompositeTest, SpawnRunsTogetherForTheLongestChild) {
    auto spawn =
        Spawn::create({MoveBy::create(1, {100, 0}), FadeTo::create(0.5f, 0), log.mark("now")});
    // The longest child sets the length: 1 s for the move, against 0.5 s for the fade and none for
    // the call-back.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    frame(0.25f);
    EXPECT_EQ(log.entries(), Strings({"now@1"}));
    frame(0.25f);
    frame(0.25f);
    // At 0.5 s the move is half way and the fade is done, but the spawn keeps running until the
    // move ends.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.25f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The call-back fired at the start and is not fired again while the longer children run on.
    EXPECT_EQ(log.entries().size(), 1u);
}

namespace {

// The frames after the first must add up to at least 1.5 s, the length of three passes, because
// the first frame only starts the action.
struct RepeatCase {
    std::string name;
    float dt;   // frame length after the first frame
    int frames; // frames after the first
};

void PrintTo(const RepeatCase& c, std::ostream* out) {
    *out << c.name;
}

// Parameterised tests get the instantiation's prefix, as Actions/RepeatTest, so the plain tests
// named RepeatTest further down form a suite of their own.
class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

} // namespace

TEST_P(RepeatTest, RunsTheInnerActionTheGivenNumberOfTimes) {
    const RepeatCase& c = GetParam();
    RefPtr<Node> node = runningNode();
    int calls = 0;
    auto pass =
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&calls] { ++calls; })});
    auto repeat = Repeat::create(pass, 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    node->runAction(repeat);
    tick(node.get(), 0.25f);
    tick(node.get(), c.dt, c.frames);
    EXPECT_EQ(calls, 3);
    // MoveBy is relative: each pass starts where the last one ended, so three passes of 10 give 30
    // however the frames are cut.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The uneven frames stand at 0.4, 0.8, 1.2 and 1.6 s, so no pass ends on a frame. At 0.8 s, for
// example, the first pass is over and 0.3 s belongs to the second. The big frame covers all three
// passes in a single tick.
INSTANTIATE_TEST_SUITE_P(Actions, RepeatTest,
                         ::testing::Values(RepeatCase{"FrameByFrame", 0.25f, 6},
                                           RepeatCase{"OneBigFrame", 5, 1},
                                           RepeatCase{"UnevenFrames", 0.4f, 4}),
                         [](const auto& param) { return param.param.name; });

TEST(RepeatTest, AnInstantInsideFiresOncePerPass) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), 4));
    tick(node.get(), 0.1f, 3);
    // Four calls within three ticks: passes of no length do not each wait for a frame of their
    // own, as they do under RepeatForever.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(RepeatTest, CountsPassesAsTheyEnd) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })}), 3));
    tick(node.get(), 0.25f);
    // These ticks stand at 0.25, 0.5, 0.75 s and so on to 1.75 s. The count rises at 0.5, 1 and
    // 1.5 s, and the last entry shows that no fourth pass begins.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3};
    for (int i = 0; i < 7; ++i) {
        tick(node.get(), 0.25f);
        EXPECT_EQ(calls, expected[i]) << "frame " << i;
    }
}

TEST(RepeatForeverTest, KeepsGoingAndCarriesTheOvershootIntoTheNextPass) {
    RefPtr<Node> node = runningNode();
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    tick(node.get(), 0.75f);
    // Even a first tick of 0.75 s only starts the turn.
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    tick(node.get(), 0.75f);
    EXPECT_FLOAT_EQ(node->getRotation(), 67.5f);
    tick(node.get(), 0.75f); // 0.5 s past the end of the first pass
    // One full pass of 90 plus half of the next, 45. Dropping the overshoot at the end of a pass
    // would lose those 45 degrees.
    EXPECT_FLOAT_EQ(node->getRotation(), 135);
    tick(node.get(), 0.25f, 400);
    // 400 ticks of 0.25 s are 100 s at 90 degrees each; the wider tolerance allows for rounding
    // added up over the passes.
    EXPECT_NEAR(node->getRotation(), 135 + 9000, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(RepeatForeverTest, ABigFrameRunsEveryPassItCovers) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })})));
    tick(node.get(), 0.25f);
    tick(node.get(), 2);
    // The 2 s frame ends passes at 0.5, 1, 1.5 and 2 s, and each of them must make its call.
    EXPECT_EQ(calls, 4);
    tick(node.get(), 0.25f, 2);
    EXPECT_EQ(calls, 5);
}

TEST(RepeatForeverTest, APassOfNoLengthRunsOncePerFrame) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({CallFunc::create([&calls] { ++calls; })})));
    tick(node.get(), 0.25f, 5);
    // A pass of no length uses up no time, so repeating until the frame's time is spent would
    // never finish; one pass per tick keeps the loop bounded.
    EXPECT_EQ(calls, 5);
}

TEST(StopByTagTest, StopsOnlyTheActionWithThatTag) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    auto move = MoveBy::create(1, {100, 0});
    move->setTag(1);
    auto turn = RotateBy::create(1, 90);
    turn->setTag(2);
    auto later =
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })});
    later->setTag(3);
    node->runAction(move);
    node->runAction(turn);
    node->runAction(later);
    // Has no tag, so stopping the others by tag must leave it running.
    node->runAction(FadeTo::create(1, 0));
    tick(node.get(), 0.25f, 2);

    // The actions stand at 0.25 s here, before the delayed call at 0.5 s, so that call must never
    // come.
    node->stopActionByTag(2);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    EXPECT_EQ(node->getActionByTag(1), move.get());
    tick(node.get(), 0.25f, 3);
    // A stopped turn stays where it was, a quarter of 90 degrees; it is neither undone nor
    // finished.
    EXPECT_FLOAT_EQ(node->getRotation(), 22.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST(RestartTest, ASequenceRunAgainStartsItsChildrenAfresh) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    auto sequence =
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&calls] { ++calls; })});
    node->runAction(sequence);
    tick(node.get(), 0.25f, 2); // stopped half way
    node->stopAction(sequence.get());
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    // The same object is run again: it must begin at time zero and take the node's present x of 5
    // as its start. Time kept from the first run would end it early, and the old start would put
    // the node at 10, not 15.
    node->runAction(sequence);
    tick(node.get(), 0.25f, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    // The first run was stopped before its call-back, so the one call comes from the second.
    EXPECT_EQ(calls, 1);
}
