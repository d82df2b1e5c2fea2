/*
 * Checks actions that call back or change their node at once, above all those whose call-back
 * alters the actions being ticked: adding one, stopping the running sequence, or removing the
 * node. The simple cases tick a lone node by hand. The removal cases run a scene under a real
 * director with silent services, since there the frame loop has to keep the node alive while its
 * own action drops it. In both, an action's first tick is its time zero.
 */
#include "ActionTicking.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncND.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

using namespace engine;
using actions_test::runningNode;
using actions_test::tick;

namespace {

// A node that says when it is destroyed.
class Probe : public Node {
public:
    // The flag is kept by reference and written on destruction, so it has to outlive the node's
    // last owner.
    explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

} // namespace

TEST(CallbackTest, CallFuncNAndNDGetTheTargetAndTheNumber) {
    RefPtr<Node> node = runningNode();
    Node* seen = nullptr;
    Node* seenWithData = nullptr;
    int data = 0;
    node->runAction(
        Sequence::create({CallFuncN::create([&](Node* n) { seen = n; }), CallFuncND::create(
                                                                             [&](Node* n, int d) {
                                                                                 seenWithData = n;
                                                                                 data = d;
                                                                             },
                                                                             17)}));
    // One tick is enough: neither action takes time, so the sequence runs through both.
    tick(node.get(), 0.1f);
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(seenWithData, node.get());
    EXPECT_EQ(data, 17);
}

TEST(CallbackTest, InstantsChangeTheNode) {
    RefPtr<Node> node = runningNode();
    node->runAction(Sequence::create({Place::create({40, 50}), Hide::create()}));
    tick(node.get(), 0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(40, 50));
    EXPECT_FALSE(node->isVisible());
}

TEST(CallbackTest, ACallBackMayRunANewActionOnItsNode) {
    RefPtr<Node> node = runningNode();
    node->runAction(Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFuncN::create([](Node* n) {
                                          n->runAction(MoveBy::create(0.5f, {0, 10}));
                                      })}));
    // The ticks stand at 0, 0.25 and 0.5 s: the third ends the move and fires the call-back. The
    // finished sequence is gone, so the one action counted is the new move.
    tick(node.get(), 0.25f, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Three more ticks cover the new move's 0.5 s even when its first tick, at time zero, comes
    // only in the next frame.
    tick(node.get(), 0.25f, 3);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(CallbackTest, ACallBackMayStopItsOwnSequenceAndReplaceIt) {
    RefPtr<Node> node = runningNode();
    int after = 0;
    auto sequence = Sequence::create({CallFuncN::create([](Node* n) {
                                          // This stops the sequence that is calling, and the
                                          // repeat around it, while both are still being ticked.
                                          // The new move is added after the stop, so it must
                                          // survive.
                                          n->stopAllActions();
                                          n->runAction(MoveBy::create(0.25f, {5, 0}));
                                      }),
                                      CallFunc::create([&after] { ++after; })});
    node->runAction(RepeatForever::create(sequence));
    tick(node.get(), 0.25f, 3);
    // The stopped sequence does not go on to its next child in the same tick.
    EXPECT_EQ(after, 0);
    // A repeat that kept going would stop the move again in each frame, and x would not settle at
    // 5. The first tick runs the call-back, the next two take the move from 0 to 0.25 s.
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Removals of a node by its own actions, ticked by a real director: the parent is the node's
// only owner, so the director's hold on it during the frame is what keeps the step safe.
namespace {

// One way for a node to be removed by its own action. The remover gets the node because one case
// binds it directly; the others ignore the argument and use the target the action is given.
struct RemovalCase {
    std::string name;
    std::function<RefPtr<FiniteTimeAction>(Node*)> remover;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it the failure
// message would show raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {
protected:
    // The case name is part of the folder's name, so the cases do not share one. The file services
    // are built from folder_, so it has to be declared before them.
    RemovalTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("mirumoko-actions-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   GetParam().name)),
          files_({}, folder_.string()), preferences_((folder_ / "preferences.plist").string()),
          director_(Director::Services{renderer_, audio_, files_, preferences_, clock_, random_}) {}
    ~RemovalTest() override {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    NullRenderer renderer_;
    SilentAudio audio_;
    FileUtils files_;
    Preferences preferences_;
    ManualWallClock clock_;
    Random random_;
    // Declared last because it is given references to the services above: it is built after them
    // and destroyed before them.
    Director director_;
};

} // namespace

TEST_P(RemovalTest, TheNodeGoesAndTheRestOfTheSequenceDoesNotRun) {
    RefPtr<Scene> scene = Scene::create();
    director_.runWithScene(scene);
    bool destroyed = false;
    int after = 0;
    {
        // The inner block drops this reference before the first frame, which leaves the scene as
        // the node's owner.
        RefPtr<Node> node = makeRef<Probe>(destroyed);
        scene->addChild(node);
        node->runAction(Sequence::create({DelayTime::create(0.25f), GetParam().remover(node.get()),
                                          CallFunc::create([&after] { ++after; }),
                                          MoveBy::create(1, {10, 0})}));
        // Another action of the same node, ticked after the removal in the same frame.
        node->runAction(
            Spawn::create({DelayTime::create(0.25f), CallFunc::create([&after] { ++after; })}));
    }
    // The first frame is time zero for both actions: the delays start and the spawn's call-back
    // fires. The second reaches 0.25 s, where the sequence's delay ends and the remover runs.
    director_.mainLoop(0.25f);
    director_.mainLoop(0.25f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The director's hold must be released by the end of the frame; a leftover reference would
    // leave the flag false.
    EXPECT_TRUE(destroyed);
    // The spawn's call-back fired on the first frame; nothing after the removal ran.
    EXPECT_EQ(after, 1);
    // One more frame shows that no action of the removed node is still scheduled.
    director_.mainLoop(0.25f);
    EXPECT_EQ(after, 1);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, RemovalTest,
    ::testing::Values(RemovalCase{"RemoveSelf", [](Node*) { return RemoveSelf::create(); }},
                      RemovalCase{"CallFuncN",
                                  [](Node*) {
                                      return CallFuncN::create(
                                          [](Node* n) { n->removeFromParent(); });
                                  }},
                      RemovalCase{"CallFuncOnItsOwnNode",
                                  [](Node* node) {
                                      // The raw pointer adds no owner, so the node can still be
                                      // destroyed once its parent lets it go.
                                      return CallFunc::create([node] { node->removeFromParent(); });
                                  }},
                      RemovalCase{"ParentRemovesAllChildren",
                                  [](Node*) {
                                      // Here the node goes as part of clearing the parent's whole
                                      // child list, not by a removal aimed at it.
                                      return CallFuncN::create(
                                          [](Node* n) { n->getParent()->removeAllChildren(); });
                                  }}),
    [](const auto& param) { return param.param.name; });
