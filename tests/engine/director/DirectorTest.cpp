#include "engine/actions/Action.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Layer;
using engine::makeRef;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using testing_support::EngineHarness;

namespace {

// A layer that records what reaches it and claims touches when told to.
class Probe : public Layer {
public:
    Probe(std::string name, std::vector<std::string>& log, int priority, bool claims)
        : name_(std::move(name)), log_(log), claims_(claims) {
        init();
        setTouchPriority(priority);
        setTouchEnabled(true);
    }
    bool onTouchBegan(engine::Touch&) override {
        log_.push_back(name_ + ":began");
        return claims_;
    }
    void onTouchMoved(engine::Touch&) override { log_.push_back(name_ + ":moved"); }
    void onTouchEnded(engine::Touch&) override { log_.push_back(name_ + ":ended"); }
    void onTouchCancelled(engine::Touch&) override { log_.push_back(name_ + ":cancelled"); }
    void onExitTransitionDidStart() override {
        if (recordExitStart) {
            log_.push_back(name_ + ":exit starts");
        }
        Layer::onExitTransitionDidStart();
    }
    void onExit() override {
        log_.push_back(name_ + ":exit");
        Layer::onExit();
    }
    void onEnterTransitionDidFinish() override {
        if (recordEntry) {
            log_.push_back(name_ + ":entered");
        }
        Layer::onEnterTransitionDidFinish();
    }
    bool recordEntry = false;
    bool recordExitStart = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool claims_;
};

// Moves a node's x from 0 to 100 over its duration.
class Slide : public engine::ActionInterval {
public:
    explicit Slide(float duration) : ActionInterval(duration) {}
    void update(float t) override { getTarget()->setPosition(100 * t, 0); }
};

RefPtr<Scene> sceneWith(const RefPtr<Node>& child) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(child);
    return scene;
}

} // namespace

TEST(TouchDispatch, ChildOfEqualPriorityDialogSeesTheTapFirst) {
    struct Case {
        bool childClaims;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The dialog's own button takes the tap: the dialog never hears of it.
        {true, {"button:began", "button:ended"}},
        // A tap beside the button: the dialog swallows it, the menu beneath gets nothing.
        {false, {"button:began", "dialog:began", "dialog:ended"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log; // outlives the app, whose shutdown still reports exits
        EngineHarness app;
        auto screen = makeRef<Layer>();
        screen->init();
        auto below = makeRef<Probe>("below", log, -128, true);
        auto dialog = makeRef<Probe>("dialog", log, -128, true);
        auto button = makeRef<Probe>("button", log, -128, c.childClaims);
        screen->addChild(below, 1);
        dialog->addChild(button, 1);
        screen->addChild(dialog, 10);
        app.run(sceneWith(screen));
        app.tap(100, 100);
        EXPECT_EQ(log, c.expected) << "child claims: " << c.childClaims;
    }
}

TEST(TouchDispatch, LowerPriorityFirstAndUnclaimedTouchGetsNothingMore) {
    std::vector<std::string> log; // outlives the app, whose shutdown still reports exits
    EngineHarness app;
    auto screen = makeRef<Layer>();
    screen->init();
    auto passive = makeRef<Probe>("passive", log, -200, false);
    auto late = makeRef<Probe>("late", log, 0, true);
    screen->addChild(late, 100); // drawn on top, but its priority is later
    screen->addChild(passive, 1);
    app.run(sceneWith(screen));
    app.drag(10, 10, 50, 50, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"passive:began", "late:began", "late:moved",
                                             "late:moved", "late:ended"}));
}

TEST(TouchDispatch, LayerRemovingItselfInItsOwnCallbackStaysAliveUntilItReturns) {
    // Only its parent holds the layer; the dispatcher must hold it through the call.
    class SelfRemoving : public Layer {
    public:
        explicit SelfRemoving(int& after) : after_(after) {
            init();
            setTouchEnabled(true);
        }
        bool onTouchBegan(engine::Touch&) override { return true; }
        void onTouchEnded(engine::Touch&) override {
            removeFromParent();
            ++after_; // still running code of the removed layer
            setPosition(1, 1);
        }

    private:
        int& after_;
    };
    EngineHarness app;
    int after = 0;
    auto screen = makeRef<Layer>();
    screen->init();
    screen->addChild(makeRef<SelfRemoving>(after));
    app.run(sceneWith(screen));
    app.tap(5, 5);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    app.tap(5, 5); // the removed layer no longer takes touches
    EXPECT_EQ(after, 1);
}

TEST(Timers, IntervalRepeatAndOnceFollowFrameTime) {
    EngineHarness app;
    auto screen = makeRef<Layer>();
    screen->init();
    int everyHalfSecond = 0;
    int repeatedTwice = 0;
    int once = 0;
    screen->schedule(
        "half", [&](float) { ++everyHalfSecond; }, 0.5f);
    screen->schedule(
        "twice", [&](float) { ++repeatedTwice; }, 0.1f, 2);
    screen->scheduleOnce(
        "once", [&](float) { ++once; }, 1.0f);
    app.run(sceneWith(screen));
    app.frames(170); // 2.83 s after the frame the timers were met
    EXPECT_EQ(everyHalfSecond, 5);
    EXPECT_EQ(repeatedTwice, 3); // the first call and two repeats
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(screen->isScheduled("once"));
}

TEST(Timers, CallbackMayUnscheduleAndRescheduleItselfAndRemoveItsNode) {
    EngineHarness app;
    auto screen = makeRef<Layer>();
    screen->init();
    RefPtr<Node> child = Node::create();
    screen->addChild(child);
    int calls = 0;
    Node* raw = child.get();
    child->schedule(
        "tick",
        [&, raw](float) {
            ++calls;
            raw->schedule(
                "tick", [&](float) { ++calls; }, 0); // replaces itself
            raw->removeFromParent();                 // last owner gone
        },
        0);
    child.reset();
    app.run(sceneWith(screen));
    app.frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

TEST(DirectorPause, StopsTimersAndActionsButNotInput) {
    std::vector<std::string> log; // outlives the app, whose shutdown still reports exits
    EngineHarness app;
    auto screen = makeRef<Probe>("screen", log, 0, true);
    int ticks = 0;
    screen->schedule(
        "tick", [&](float) { ++ticks; }, 0);
    RefPtr<Node> mover = Node::create();
    screen->addChild(mover);
    mover->runAction(makeRef<Slide>(1.0f));
    app.run(sceneWith(screen));
    app.frames(30);
    int ticksBefore = ticks;
    float xBefore = mover->getPositionX();
    app.director().pause();
    app.frames(30);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_FLOAT_EQ(mover->getPositionX(), xBefore);
    app.tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"screen:began", "screen:ended"}));
    app.director().resume();
    app.frames(60);
    EXPECT_GT(ticks, ticksBefore);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 100);
}

TEST(DirectorActions, StopByTagStopsOnlyThatTag) {
    EngineHarness app;
    auto screen = makeRef<Layer>();
    screen->init();
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    screen->addChild(a);
    screen->addChild(b);
    RefPtr<Slide> first = makeRef<Slide>(1.0f);
    first->setTag(7);
    a->runAction(first);
    RefPtr<Slide> second = makeRef<Slide>(1.0f);
    second->setTag(8);
    b->runAction(second);
    app.run(sceneWith(screen));
    app.frames(10);
    a->stopActionByTag(8); // another node's tag: nothing happens to a
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    a->stopActionByTag(7);
    float stoppedAt = a->getPositionX();
    app.frames(70);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(a->getPositionX(), stoppedAt);
    EXPECT_FLOAT_EQ(b->getPositionX(), 100);
}

TEST(DirectorTransition, FadeReplacesTheSceneAfterItsLength) {
    std::vector<std::string> log; // outlives the app, whose shutdown still reports exits
    EngineHarness app;
    app.run(sceneWith(makeRef<Probe>("old", log, 0, true)));
    log.clear();
    auto incoming = makeRef<Probe>("new", log, 0, true);
    incoming->recordEntry = true;
    RefPtr<Scene> next = sceneWith(incoming);
    app.director().replaceScene(next, 1.0f, engine::colors::black);
    app.frames(1);
    EXPECT_EQ(app.director().getRunningScene(), next.get());
    EXPECT_TRUE(app.director().isInTransition());
    app.tap(20, 20); // nothing can be touched during the fade
    app.frames(50);  // 0.88 s in
    EXPECT_TRUE(log.empty()) << log.front();
    app.frames(10);
    EXPECT_FALSE(app.director().isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"old:exit", "new:entered"}));
    app.tap(20, 20);
    EXPECT_EQ(log.back(), "new:ended");
}

// The running scene's name is the one its maker gave, whatever class its layer is: the screen
// a fade moves to is named from the fade's first frame, and a scene without a name gives none.
TEST(DirectorTransition, TheRunningSceneIsKnownByTheNameItsMakerGave) {
    EngineHarness app;
    EXPECT_EQ(app.director().runningSceneName(), "");
    RefPtr<Scene> first = sceneWith(Layer::create());
    first->setName("first");
    app.run(first);
    EXPECT_EQ(app.director().runningSceneName(), "first");
    RefPtr<Scene> second = sceneWith(Layer::create());
    second->setName("second");
    app.director().replaceScene(second, 1.0f, engine::colors::black);
    app.frames(1);
    EXPECT_EQ(app.director().runningSceneName(), "second");
    app.director().replaceScene(sceneWith(Layer::create()));
    app.frames(1);
    EXPECT_EQ(app.director().runningSceneName(), "");
}

TEST(DirectorTransition, FadeDrawsTheColourOverTheScenes) {
    EngineHarness app;
    app.run(sceneWith(Node::create()));
    app.director().replaceScene(sceneWith(Node::create()), 1.0f, engine::colors::black);
    auto overlayAlpha = [&] {
        const auto& commands = app.director().lastDrawList().commands();
        EXPECT_FALSE(commands.empty());
        EXPECT_EQ(commands.back().colors[0].r, 0);
        return commands.empty() ? -1 : commands.back().colors[0].a;
    };
    app.frames(6); // a tenth of a second: the old screen starts to darken
    EXPECT_NEAR(overlayAlpha(), 51, 3);
    app.frames(24); // half way: the screen is black
    EXPECT_NEAR(overlayAlpha(), 255, 3);
}

TEST(DirectorTransition, ChildAddedDuringTheFadeHearsItsEndOnce) {
    // Counts how often it is told that the entry transition is over.
    class EntryCounter : public Node {
    public:
        void onEnterTransitionDidFinish() override {
            ++entries;
            Node::onEnterTransitionDidFinish();
        }
        int entries = 0;
    };
    struct Case {
        const char* when;
        int framesBeforeAdding; // after the replace was asked for
        int entriesRightAfterAdding;
    };
    const Case cases[] = {
        {"half way through the fade", 30, 0},
        {"after the fade", 70, 1},
    };
    for (const Case& c : cases) {
        EngineHarness app;
        app.run(sceneWith(Node::create()));
        RefPtr<Node> screen = Node::create();
        app.director().replaceScene(sceneWith(screen), 1.0f, engine::colors::black);
        app.frames(c.framesBeforeAdding);
        auto child = makeRef<EntryCounter>();
        screen->addChild(child);
        EXPECT_EQ(child->entries, c.entriesRightAfterAdding) << c.when;
        app.frames(40);
        EXPECT_FALSE(app.director().isInTransition());
        EXPECT_EQ(child->entries, 1) << c.when;
    }
}

TEST(TouchDispatch, ANewTouchBeforeTheLastEndedCancelsTheLastForItsClaimant) {
    std::vector<std::string> log; // outlives the app, whose shutdown still reports exits
    EngineHarness app;
    app.run(sceneWith(makeRef<Probe>("screen", log, 0, true)));
    app.press(10, 10);
    app.press(20, 20); // the end of the first touch never came
    app.release(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"screen:began", "screen:cancelled", "screen:began",
                                             "screen:ended"}));
}

TEST(DirectorTransition, ShuttingDownDuringAFadeEndsTheOutgoingScreenOnce) {
    std::vector<std::string> log; // outlives the app
    {
        EngineHarness app;
        auto outgoing = makeRef<Probe>("old", log, 0, true);
        outgoing->recordExitStart = true;
        app.run(sceneWith(outgoing));
        app.director().replaceScene(sceneWith(makeRef<Probe>("new", log, 0, true)), 1.0f,
                                    engine::colors::black);
        app.frames(10);
        EXPECT_EQ(log, (std::vector<std::string>{"old:exit starts"}));
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "old:exit starts"), 1) << log.size();
    EXPECT_EQ(std::count(log.begin(), log.end(), "old:exit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "new:exit"), 1);
}

TEST(DirectorFrames, AFrameLikeTheOneShownIsNotDrawnAgain) {
    EngineHarness app;
    auto& output = static_cast<engine::NullRenderer&>(app.renderer());
    auto square = engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}, 100, 100);
    app.run(sceneWith(square));
    int drawn = output.framesRendered();
    EXPECT_EQ(drawn, 1);

    // Nothing moves: the output keeps what it shows.
    app.frames(30);
    EXPECT_EQ(output.framesRendered(), drawn);
    EXPECT_EQ(app.director().getUnchangedFrames(), 30u);

    // A moving square is drawn every frame while it moves, and no more once it stands.
    square->runAction(engine::MoveBy::create(0.5f, {60, 0}));
    app.frames(45);
    EXPECT_GE(output.framesRendered(), drawn + 29);
    EXPECT_LE(output.framesRendered(), drawn + 31);
    drawn = output.framesRendered();
    app.frames(10);
    EXPECT_EQ(output.framesRendered(), drawn);

    // A colour change, an output that lost its pixels, a new graphics context, a screenshot
    // drawn over the output: each brings one more frame.
    square->setColor(engine::Color3B{0, 0, 255});
    app.frames(5);
    EXPECT_EQ(output.framesRendered(), ++drawn);
    app.director().requestRedraw();
    app.frames(5);
    EXPECT_EQ(output.framesRendered(), ++drawn);
    app.director().reloadGraphics();
    app.frames(5);
    EXPECT_EQ(output.framesRendered(), ++drawn);
    app.director().saveScreenshot(app.dataDir() + "shot.png", engine::Rect(0, 0, 10, 10),
                                  engine::ImageFormat::Png);
    app.frames(5);
    EXPECT_EQ(output.framesRendered(), ++drawn);
    EXPECT_EQ(app.director().getDrawnFrames(), static_cast<std::uint64_t>(drawn));
}

TEST(DirectorFrames, AmbientAnimationSlowsWhileNothingElseMovesAndKeepsItsTime) {
    // Where the drifting square is after 62 frames when stepped every frame.
    float everyFrame = 0;
    {
        EngineHarness reference;
        auto square = engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}, 10, 10);
        reference.run(sceneWith(square));
        square->runAction(engine::MoveBy::create(10.0f, {600, 0}));
        reference.frames(62);
        everyFrame = square->getPosition().x;
    }
    EngineHarness app;
    app.director().setAmbientInterval(1.0 / 20);
    auto& output = static_cast<engine::NullRenderer&>(app.renderer());
    auto drifting = engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}, 10, 10);
    auto mover = engine::LayerColor::create(engine::Color4B{0, 0, 255, 255}, 10, 10);
    auto scene = makeRef<Scene>();
    scene->init();
    scene->addChild(drifting);
    scene->addChild(mover);
    app.run(scene);
    RefPtr<engine::Action> drift = engine::MoveBy::create(10.0f, {600, 0});
    drift->setAmbient(true);
    drifting->runAction(drift);

    // Alone it steps (and is drawn) every third frame, and lags by at most the frames it
    // holds back.
    app.frames(2);
    int drawn = output.framesRendered();
    app.frames(60);
    EXPECT_NEAR(output.framesRendered() - drawn, 20, 1);
    EXPECT_LE(drifting->getPosition().x, everyFrame);
    EXPECT_GE(drifting->getPosition().x, everyFrame - 3.01f);

    // Another action moving: every frame again.
    mover->runAction(engine::MoveBy::create(1.0f, {100, 0}));
    app.frames(1);
    drawn = output.framesRendered();
    app.frames(30);
    EXPECT_EQ(output.framesRendered() - drawn, 30);

    // A touch held down: every frame too.
    app.frames(40);
    app.director().touchBegan({300, 300});
    app.frames(1);
    drawn = output.framesRendered();
    app.frames(15);
    EXPECT_EQ(output.framesRendered() - drawn, 15);
    app.director().touchEnded({300, 300});
    app.frames(5);
    drawn = output.framesRendered();
    app.frames(30);
    EXPECT_NEAR(output.framesRendered() - drawn, 10, 1);
}

TEST(DirectorFrames, TheFrameHookSeesEachFrameOnceItsSceneIsInPlace) {
    std::vector<std::string> log;
    EngineHarness app;
    RefPtr<Scene> first = sceneWith(makeRef<Probe>("first", log, 0, true));
    RefPtr<Scene> second = sceneWith(makeRef<Probe>("second", log, 0, true));
    app.run(first);
    std::vector<std::string> seen;
    app.director().setFrameHook([&](float dt) {
        engine::Scene* scene = app.director().getRunningScene();
        seen.push_back(std::to_string(dt) + (scene == second.get() ? " second" : " other"));
    });
    // A switch asked for between frames is in place when the hook runs.
    app.director().replaceScene(second);
    app.frames(2, 0.5f);
    app.director().stopAnimation(); // in the background no frame runs
    app.frames(3, 0.5f);
    app.director().startAnimation();
    app.director().setFrameHook({});
    app.frames(1, 0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"0.500000 second", "0.500000 second"}));
}

TEST(DirectorFrames, AStillScreenTellsHowLongUntilItsNextChange) {
    EngineHarness app;
    app.director().setAmbientInterval(1.0 / 20);
    auto& output = static_cast<engine::NullRenderer&>(app.renderer());
    auto screen = makeRef<Layer>();
    screen->init();
    app.run(sceneWith(screen));
    app.frames(1);
    constexpr double kNothing = engine::Director::kNothingDue;
    constexpr double kFrameSlack = 1e-4;

    // Nothing runs: nothing is due.
    EXPECT_EQ(app.director().secondsUntilDue(), kNothing);

    // A timer: due when it fires, counted from the frame after it was scheduled.
    int fired = 0;
    screen->schedule(
        "tick", [&](float) { ++fired; }, 1.0f);
    EXPECT_EQ(app.director().secondsUntilDue(), 0); // it starts counting in the next frame
    app.frames(1);
    EXPECT_NEAR(app.director().secondsUntilDue(), 1.0, kFrameSlack);
    app.frames(30);
    EXPECT_NEAR(app.director().secondsUntilDue(), 0.5, kFrameSlack);
    screen->unschedule("tick");

    // A blinking node (ambient): it wakes the screen exactly on the ambient beat, and the
    // frames between the beats, run untouched, build nothing and draw nothing.
    auto blinker = engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}, 10, 10);
    screen->addChild(blinker);
    RefPtr<engine::Action> blink = engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.2f), engine::FadeIn::create(0.2f)}));
    blink->setAmbient(true);
    blinker->runAction(blink);
    EXPECT_EQ(app.director().secondsUntilDue(), 0); // its first step
    app.frames(1);
    EXPECT_NEAR(app.director().secondsUntilDue(), 1.0 / 20, kFrameSlack);
    const int drawn = output.framesRendered();
    const std::uint8_t opacity = blinker->getOpacity();
    app.director().mainLoopUntouched(EngineHarness::kFrame);
    EXPECT_NEAR(app.director().secondsUntilDue(), 1.0 / 20 - 1.0 / 60, kFrameSlack);
    app.director().mainLoopUntouched(EngineHarness::kFrame);
    EXPECT_EQ(output.framesRendered(), drawn);
    EXPECT_EQ(blinker->getOpacity(), opacity);
    app.director().mainLoopUntouched(EngineHarness::kFrame); // the beat
    EXPECT_EQ(output.framesRendered(), drawn + 1);
    EXPECT_NE(blinker->getOpacity(), opacity);
    EXPECT_NEAR(app.director().secondsUntilDue(), 1.0 / 20, kFrameSlack);

    // Input waiting, a finger held down (ambient steps every frame then), an action that is
    // not ambient, a frame hook: due at once; a hook that tells its own time: that time.
    app.director().touchBegan({300, 300});
    EXPECT_EQ(app.director().secondsUntilDue(), 0);
    app.frames(1);
    EXPECT_EQ(app.director().secondsUntilDue(), 0);
    app.director().touchEnded({300, 300});
    app.frames(1);
    blinker->stopAllActions();
    blinker->runAction(engine::MoveBy::create(1.0f, {10, 0}));
    app.frames(1);
    EXPECT_EQ(app.director().secondsUntilDue(), 0);
    blinker->stopAllActions();
    app.frames(1);
    app.director().setFrameHook([](float) {});
    EXPECT_EQ(app.director().secondsUntilDue(), 0);
    app.director().setFrameHook([](float) {}, [] { return 2.5; });
    EXPECT_EQ(app.director().secondsUntilDue(), 2.5);
    app.director().setFrameHook({});
    EXPECT_EQ(app.director().secondsUntilDue(), kNothing);
    EXPECT_EQ(fired, 0);
}
