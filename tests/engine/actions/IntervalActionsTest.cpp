/*
 * Runs timed actions (move, jump, rotate, scale, fade) on a node and checks its state frame by
 * frame. A table pairs an action with the node's starting state, a reader and the values due half
 * way and at the end; two parameterised tests put that table through quarter-second frames and
 * through one oversized frame. Further tests cover the shape of hops, actions running together,
 * the direction of turns, zero length and reuse. For an action with a length, the first tick after
 * runAction only starts the clock, so n ticks advance it by n - 1 steps.
 */
#include "ActionTicking.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

using namespace engine;
using actions_test::runningNode;
using actions_test::tick;

namespace {

// Every case lasts one second and is read as two numbers (x and y, or one value and 0).
struct TweenCase {
    std::string name;
    std::function<void(Node&)> prepare;
    // A factory rather than a ready action, so the two tests that share a case do not share an
    // action.
    std::function<RefPtr<Action>()> make;
    std::function<Vec2(const Node&)> read;
    Vec2 middle;
    Vec2 end;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TweenCase.
void PrintTo(const TweenCase& c, std::ostream* out) {
    *out << c.name;
}

Vec2 position(const Node& n) {
    return n.getPosition();
}
Vec2 rotation(const Node& n) {
    return {n.getRotation(), 0};
}
Vec2 scale(const Node& n) {
    return {n.getScaleX(), n.getScaleY()};
}
// Opacity is compared as a whole number: half of 255 is 127.5, which the FadeIn and FadeOut rows
// expect as 128.
Vec2 opacity(const Node& n) {
    return {static_cast<float>(n.getOpacity()), 0};
}

// Off the origin on both axes, so that moving to a point and moving by an offset differ: MoveBy
// {100, -40} must end at 120, -30.
void placeAt(Node& n) {
    n.setPosition(20, 10);
}

// The names become gtest case names, so they must be unique and hold no spaces or punctuation.
const TweenCase kTweens[] = {
    {"MoveTo",
     placeAt,
     [] {
         return MoveTo::create(1, {100, 50});
     },
     position,
     {60, 30},
     {100, 50}},
    {"MoveBy",
     placeAt,
     [] {
         return MoveBy::create(1, {100, -40});
     },
     position,
     {70, -10},
     {120, -30}},
    // Half way through a single hop is its top.
    {"JumpTo",
     placeAt,
     [] {
         // The hop is added to the straight path: x is half way from 20 to 100, and y is 10 + 40 =
         // 50.
         return JumpTo::create(1, {100, 10}, 40, 1);
     },
     position,
     {60, 50},
     {100, 10}},
    {"JumpByBelowThePath",
     placeAt,
     [] {
         // A negative height hops downwards: the path is still at 10 half way, and 10 - 100 gives
         // -90.
         return JumpBy::create(1, {-60, 0}, -100, 1);
     },
     position,
     {-10, -90},
     {-40, 10}},
    // Half way through two hops the node touches the path between them.
    {"JumpByTwoHops",
     placeAt,
     [] {
         return JumpBy::create(1, {40, 20}, 30, 2);
     },
     position,
     {40, 20},
     {60, 30}},
    {"RotateBy",
     [](Node& n) { n.setRotation(30); },
     [] { return RotateBy::create(1, 360); },
     rotation,
     {210, 0},
     {390, 0}},
    {"RotateTo", [](Node&) {}, [] { return RotateTo::create(1, 90); }, rotation, {45, 0}, {90, 0}},
    {"ScaleToUniform",
     [](Node&) {},
     [] { return ScaleTo::create(1, 2); },
     scale,
     {1.5f, 1.5f},
     {2, 2}},
    {"ScaleToPerAxis",
     [](Node& n) { n.setScale(2); },
     [] { return ScaleTo::create(1, 0.5f, 3); },
     scale,
     {1.25f, 2.5f},
     {0.5f, 3}},
    {"FadeTo", [](Node&) {}, [] { return FadeTo::create(1, 55); }, opacity, {155, 0}, {55, 0}},
    {"FadeIn",
     [](Node& n) { n.setOpacity(0); },
     [] { return FadeIn::create(1); },
     opacity,
     {128, 0},
     {255, 0}},
    {"FadeOut", [](Node&) {}, [] { return FadeOut::create(1); }, opacity, {128, 0}, {0, 0}},
    // A fade starts from the opacity the node has, not from an end of the range.
    {"FadeInFromHalf",
     [](Node& n) { n.setOpacity(155); },
     [] { return FadeIn::create(1); },
     opacity,
     {205, 0},
     {255, 0}},
};

class TweenTest : public ::testing::TestWithParam<TweenCase> {};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_P(TweenTest, StartsOnTheFirstFramePassesTheMiddleAndEndsExactly) {
    const TweenCase& c = GetParam();
    RefPtr<Node> node = runningNode();
    c.prepare(*node);
    // Read after prepare and before the action starts, because the first frame must leave this
    // value unchanged.
    Vec2 start = c.read(*node);
    node->runAction(c.make());

    tick(node.get(), 0.25f); // the first frame only starts the clock
    expectNear(c.read(*node), start);
    // Two quarters make the middle of the one second; the next two reach the end, where the action
    // must also leave the node.
    tick(node.get(), 0.25f, 2);
    expectNear(c.read(*node), c.middle);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(node.get(), 0.25f, 2);
    expectNear(c.read(*node), c.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tick(node.get(), 0.25f, 3);
    expectNear(c.read(*node), c.end);
}

TEST_P(TweenTest, AFrameLongerThanTheActionLandsOnTheEnd) {
    const TweenCase& c = GetParam();
    RefPtr<Node> node = runningNode();
    c.prepare(*node);
    node->runAction(c.make());
    tick(node.get(), 0.25f);
    // Progress has to stop at the end: carried on for 7 seconds, MoveTo would take x from 20 to 20
    // + 7 x 80 = 580.
    tick(node.get(), 7);
    expectNear(c.read(*node), c.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, TweenTest, ::testing::ValuesIn(kTweens),
                         [](const auto& param) { return param.param.name; });

TEST(JumpTest, HopsFollowAParabolaAboveThePath) {
    RefPtr<Node> node = runningNode();
    node->runAction(JumpBy::create(2, {80, 0}, 50, 2));
    tick(node.get(), 0.25f);
    // Each hop lasts a second: its top is at its middle, three quarters of the height at a
    // quarter of it.
    const float expectedY[] = {37.5f, 50, 37.5f, 0, 37.5f, 50, 37.5f, 0};
    // The height is 4 x 50 x f x (1 - f), with f the part of the hop done: f = 0.25 gives 37.5 and
    // f = 0.5 gives 50. Meanwhile x covers 80 points in 8 frames, 10 a frame.
    for (int i = 0; i < 8; ++i) {
        tick(node.get(), 0.25f);
        EXPECT_NEAR(node->getPositionY(), expectedY[i], 1e-3f) << "frame " << i;
        EXPECT_NEAR(node->getPositionX(), 10.0f * static_cast<float>(i + 1), 1e-3f);
    }
}

TEST(MoveTest, MovesStackWithWhateverElseShiftsTheNode) {
    // The stroll scrolls a box left while it jumps to a point: it lands on the point shifted
    // by the scroll.
    RefPtr<Node> node = runningNode();
    node->setPosition(300, 200);
    node->runAction(JumpTo::create(1, {100, 100}, 20, 1));
    tick(node.get(), 0.25f);
    for (int i = 0; i < 4; ++i) {
        // Four shifts of 5 move the landing point from 100 to 80. This holds only if the jump adds
        // its progress to the node's current position; writing absolute positions would wipe out
        // the scroll.
        node->setPosition(node->getPosition() - Vec2(5, 0));
        tick(node.get(), 0.25f);
    }
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3f);
}

TEST(MoveTest, TwoMovesAtOnceAddUp) {
    RefPtr<Node> node = runningNode();
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 40}));
    // One starting tick and two quarters: both moves are half done, and neither may overwrite the
    // other's share.
    tick(node.get(), 0.25f, 3);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f);
    tick(node.get(), 0.25f, 2);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3f);
}

namespace {

// Rotations are not brought back into one turn: going from 350 to 10 passes 360 and ends at 370.
struct TurnCase {
    float from;
    float to;
    float middle; // proves the way it turns
    float end;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.from << " to " << c.to;
}

class RotateToTest : public ::testing::TestWithParam<TurnCase> {};

} // namespace

TEST_P(RotateToTest, TurnsTheShortWay) {
    const TurnCase& c = GetParam();
    RefPtr<Node> node = runningNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1, c.to));
    // The first tick starts the clock and the second reaches the middle, where the short and the
    // long way round give different angles.
    tick(node.get(), 0.5f, 2);
    EXPECT_NEAR(node->getRotation(), c.middle, 1e-3f);
    tick(node.get(), 0.5f);
    EXPECT_NEAR(node->getRotation(), c.end, 1e-3f);
    // Whatever the way, the node ends facing the target.
    EXPECT_NEAR(std::remainder(node->getRotation() - c.to, 360.0f), 0, 1e-3f);
}

// From -30 to 200 is 230 forwards, so the node turns 130 back: -95 half way, -160 at the end. A
// start of 725 counts as 5, so the middle is 5 + 85 / 2 = 47.5. From 0 to 720 a single turn is
// taken off, which leaves 360 to spin.
INSTANTIATE_TEST_SUITE_P(
    Actions, RotateToTest,
    ::testing::Values(TurnCase{0, 90, 45, 90}, TurnCase{0, -90, -45, -90},
                      TurnCase{350, 10, 360, 370}, TurnCase{10, 350, 0, -10},
                      TurnCase{-30, 200, -95, -160}, TurnCase{725, 90, 47.5f, 90},
                      // A target beyond a whole turn still spins.
                      TurnCase{0, 720, 180, 360}),
    [](const auto& testCase) {
        // gtest case names cannot hold a minus sign, so the angles go through caseNumber instead
        // of being printed directly.
        return "From" + testing_support::caseNumber(static_cast<long long>(testCase.param.from)) +
               "To" + testing_support::caseNumber(static_cast<long long>(testCase.param.to));
    });

TEST(IntervalTest, ALengthOfZeroAppliesTheEndOnTheFirstFrame) {
    RefPtr<Node> node = runningNode();
    node->runAction(RotateTo::create(0, 45));
    node->runAction(MoveTo::create(0, {7, 8}));
    node->runAction(FadeTo::create(0, 10));
    node->runAction(ScaleTo::create(0, 3));
    // A single tick has to do here, unlike for actions with a length, and all four must be
    // finished after it.
    tick(node.get(), 0.1f);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(IntervalTest, RunningAgainStartsFromTheNewState) {
    RefPtr<Node> node = runningNode();
    RefPtr<MoveBy> move = MoveBy::create(0.5f, {10, 0});
    for (int pass = 1; pass <= 3; ++pass) {
        // The same object is reused once its last run is over. Three ticks cover its half second,
        // and each pass must take its start from where the node now stands: 10, 20, then 30.
        node->runAction(move);
        tick(node.get(), 0.25f, 3);
        EXPECT_NEAR(node->getPositionX(), 10.0f * static_cast<float>(pass), 1e-3f);
    }
}
