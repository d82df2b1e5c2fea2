/*
 * Checks which picture a sprite shows while an Animate action runs, after it ends, when it is
 * stopped and when it is repeated. The fixture gives the sprite a texture of its own and builds a
 * three-frame walk, and the tests tick by hand and read the frame back by its x. An action's first
 * tick counts as time zero, so n ticks of 0.25 s bring it to (n - 1) * 0.25 s.
 */
#include "ActionTicking.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using actions_test::tick;

namespace {

class AnimateTest : public ::testing::Test {
protected:
    AnimateTest() {
        sprite = Sprite::createWithTexture(own, ownRect);
        // No scene enters the sprite here, so it is set running by hand.
        sprite->onEnter();
    }

    // Three frames of two sheets, a quarter of a second each.
    RefPtr<Animation> walk(unsigned loops, bool restore) {
        auto animation = Animation::create(
            {{sheetA, {0, 0, 10, 10}}, {sheetB, {10, 0, 10, 10}}, {sheetA, {20, 0, 12, 10}}}, 0.25f,
            loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }

    // The x of the frame shown, or -1 for the sprite's own picture.
    float shown() const {
        // The texture decides, not the x: the first walk frame and the sprite's own picture both
        // start at x 0.
        if (sprite->getTexture() == own) {
            return -1;
        }
        return sprite->getTextureRect().origin.x;
    }

    RefPtr<Texture> own = makeRef<Texture>("own.png", "own.png");
    RefPtr<Texture> sheetA = makeRef<Texture>("a.png", "a.png");
    RefPtr<Texture> sheetB = makeRef<Texture>("b.png", "b.png");
    Rect ownRect{0, 0, 40, 40};
    RefPtr<Sprite> sprite;
};

} // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThroughEveryLoopThenRestores) {
    auto animate = Animate::create(walk(2, true));
    // Two loops of three frames at 0.25 s each.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    sprite->runAction(animate);
    std::vector<float> frames;
    for (int i = 0; i < 6; ++i) {
        tick(sprite.get(), 0.25f);
        frames.push_back(shown());
    }
    EXPECT_EQ(frames, std::vector<float>({0, 10, 20, 0, 10, 20}));
    EXPECT_EQ(sprite->getTexture(), sheetA);
    // The third frame is 12 wide, the others 10, so this shows that the sprite takes its size from
    // the frame.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 10));
    // The seventh tick reaches 1.5 s, the end, and only then does the own picture return.
    tick(sprite.get(), 0.25f);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sprite->getTextureRect(), ownRect);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, WithoutRestoringTheLastFrameStays) {
    sprite->runAction(Animate::create(walk(1, false)));
    tick(sprite.get(), 0.25f, 2);
    EXPECT_EQ(sprite->getTexture(), sheetB);
    // Well past the end at 0.75 s: the animation holds its last frame and does not wrap.
    tick(sprite.get(), 0.25f, 5);
    EXPECT_EQ(shown(), 20);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, StoppingByTagRestoresTheOwnPicture) {
    auto animate = RepeatForever::create(Animate::create(walk(1, true)));
    // The tag is on the wrapper, so stopping it has to reach the Animate inside, which does the
    // restoring.
    animate->setTag(150);
    sprite->runAction(animate);
    tick(sprite.get(), 0.25f, 2);
    EXPECT_EQ(shown(), 10);
    sprite->stopActionByTag(150);
    EXPECT_EQ(shown(), -1);
}

TEST_F(AnimateTest, RepeatedForeverItCyclesWithoutAPause) {
    sprite->runAction(RepeatForever::create(Animate::create(walk(1, false))));
    std::vector<float> frames;
    for (int i = 0; i < 7; ++i) {
        tick(sprite.get(), 0.25f);
        frames.push_back(shown());
    }
    // The fourth tick, at 0.75 s, ends a pass and already shows the first frame of the next.
    EXPECT_EQ(frames, std::vector<float>({0, 10, 20, 0, 10, 20, 0}));
}

TEST_F(AnimateTest, OnAPlainNodeItOnlyTakesItsTime) {
    RefPtr<Node> node = Node::create();
    node->onEnter();
    bool done = false;
    node->runAction(Sequence::create(
        {Animate::create(walk(1, true)), CallFunc::create([&done] { done = true; })}));
    // Three ticks reach only 0.5 s; the fourth reaches 0.75 s, where the animation ends and the
    // call-back follows in the same tick.
    tick(node.get(), 0.25f, 3);
    EXPECT_FALSE(done);
    tick(node.get(), 0.25f);
    EXPECT_TRUE(done);
}
