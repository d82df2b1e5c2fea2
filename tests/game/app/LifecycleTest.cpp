/*
 * Sends the app to the background, back to the foreground and through launch, and checks the
 * effects on the director, the sound, the preferences and the calls to the host. A probe layer
 * takes the place of a real screen and records which life-cycle handlers reach it. Its tag decides
 * that, so the same probe can act as a screen the handlers know or as one they must leave alone.
 */
#include "engine/nodes/Layer.h"
#include "game/app/AppDelegate.h"
#include "game/data/PreferenceKeys.h"
#include "game/pot/PotScreen.h"
#include "game/services/ScreenLifecycle.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using testing_support::TestApp;

namespace {

// A screen standing in for the pot screen: it counts what the life-cycle handlers ask of it.
class LifecycleProbe : public engine::Layer, public game::ScreenLifecycle {
public:
    // Calls init itself, because makeRef only runs the constructor.
    explicit LifecycleProbe(int tag) {
        init();
        setTag(tag);
    }
    void saveBeforeBackground() override { ++saves; }
    // Hands back the old flag and clears it in one step, so a second call reports false.
    bool clearShareInProgress() override { return std::exchange(sharing, false); }
    // Keeps one entry per call, so an empty list means the handler was never called, which differs
    // from a call with false.
    void returnedFromBackground(bool shareCleared) override { returns.push_back(shareCleared); }

    bool sharing = false;
    int saves = 0;
    std::vector<bool> returns;
};

// The returned reference keeps the probe alive for the caller, whatever happens to the scene.
engine::RefPtr<LifecycleProbe> runProbe(TestApp& app, int tag) {
    auto probe = engine::makeRef<LifecycleProbe>(tag);
    auto scene = engine::Scene::create();
    scene->addChild(probe);
    app.run(scene);
    return probe;
}

} // namespace

// Only the probe with the pot screen's tag, 9123, is asked to save. The checks below the save
// count hold for both tags, since pausing the app doesn't depend on the screen.
TEST(Lifecycle, BackgroundSavesThePotScreenAtOnce) {
    for (int tag : {9123, 4242}) {
        TestApp app;
        auto probe = runProbe(app, tag);
        app.background();
        EXPECT_EQ(probe->saves, tag == 9123 ? 1 : 0) << "tag " << tag;
        EXPECT_FALSE(app.director().isAnimating());
        EXPECT_TRUE(app.prefs().getBoolForKey(game::keys::kPause, false));
        // The probe starts no tune, so having no current music is accepted as well as paused
        // music.
        EXPECT_TRUE(app.audio().musicPaused() || app.audio().currentMusic().empty());
        EXPECT_FLOAT_EQ(app.audio().getEffectsVolume(), 0);
        EXPECT_EQ(app.host().callsNamed("showLocalNotification").size(), 3u);
    }
}

TEST(Lifecycle, BackgroundStoresTheOfferWallBalanceWhenThereIsOne) {
    TestApp app;
    runProbe(app, 1);
    app.host().setResult("getTapJoyCoin", 120);
    app.background();
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kGetTapJoyCoin, 0), 120);
}

// The animation is stopped by hand, so that a restart can be seen without going through the
// background. The probe then hears nothing and the refresh key is not even created.
TEST(Lifecycle, ForegroundWithoutABackgroundOnlyRestarts) {
    TestApp app;
    auto probe = runProbe(app, 9123);
    app.director().stopAnimation();
    app.foreground();
    EXPECT_TRUE(app.director().isAnimating());
    EXPECT_EQ(app.host().callsNamed("cancelLocalNotification").size(), 5u);
    EXPECT_EQ(app.host().callsNamed("getCurrentTapJoyCoin").size(), 1u);
    EXPECT_TRUE(probe->returns.empty());
    EXPECT_FALSE(app.prefs().hasKey(game::keys::kRefresh));
}

TEST(Lifecycle, ForegroundAfterBackgroundTellsTheScreenWhetherAShareWasCleared) {
    struct Case {
        int tag;
        bool sharing;
        // One entry for the single return expected, or empty where the screen must not be told.
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {9123, false, {false}}, // pot screen: rebuild
        {9123, true, {true}},   // pot screen with a card being shared
        {9124, true, {true}},   // character album
        {9125, false, {false}}, // food album
        {4242, true, {}},       // any other screen is left alone
    };
    for (const Case& c : cases) {
        TestApp app;
        auto probe = runProbe(app, c.tag);
        // Has to be set before the app goes to the background, as the share in progress is what
        // the return reports on.
        probe->sharing = c.sharing;
        app.background();
        app.foreground();
        EXPECT_EQ(probe->returns, c.expected) << "tag " << c.tag;
        // The fallback values are the opposite of what is expected, here and in the next check, so
        // a key that was never written fails.
        EXPECT_FALSE(app.prefs().getBoolForKey(game::keys::kPause, true));
        EXPECT_TRUE(app.prefs().getBoolForKey(game::keys::kRefresh, false));
    }
}

// Going to the background sets the effects volume to zero in both cases, and only a sound flag of
// 1 raises it again. The music is resumed either way.
TEST(Lifecycle, EffectsComeBackOnlyWhenSoundIsOn) {
    for (int soundFlag : {1, 0}) {
        TestApp app;
        runProbe(app, 1);
        app.prefs().setIntegerForKey(game::keys::kSoundFlag, soundFlag);
        app.background();
        app.foreground();
        EXPECT_FLOAT_EQ(app.audio().getEffectsVolume(), soundFlag == 1 ? 1.0f : 0.0f);
        EXPECT_FALSE(app.audio().musicPaused());
    }
}

TEST(Lifecycle, LaunchCancelsRemindersAndRunsTheFirstScene) {
    TestApp app;
    app.launch();
    EXPECT_EQ(app.host().callsNamed("cancelLocalNotification").size(), 5u);
    ASSERT_NE(app.screen(), nullptr);
    EXPECT_EQ(app.director().getWinSize(), engine::Size(640, 1136));
    EXPECT_DOUBLE_EQ(app.director().getAnimationInterval(), 1.0 / 60);
}

// Launch must turn the stored 2 back into 1; the pot screen run afterwards then plays the first
// tune.
TEST(Lifecycle, LaunchPutsBackThePotScreensTuneAfterAPuzzleGameWasKilled) {
    TestApp app;
    app.prefs().setIntegerForKey(game::keys::kBgm,
                                 2); // a timed game was running when the app was killed
    app.prefs().flush();
    app.launch();
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kBgm, 0), 1);
    app.run(game::PotScreen::scene());
    EXPECT_EQ(app.audio().currentMusic(), "sounds/bgm01.mp3");
}
