/*
 * Runs the sound service against a TestApp and reads the results back from the app's audio and
 * preferences, so the stored switch, the volumes and the track are checked together.
 */
#include "game/services/Sound.h"
#include "game/data/PreferenceKeys.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace sound = game::sound;
using testing_support::TestApp;

TEST(Sound, FollowsTheSoundSwitch) {
    struct Case {
        int soundFlag;
        float effects, music;
    };
    // A stored 2 has to be as silent as 0, so a test for non-zero would fail the last case.
    for (const Case& c : {Case{1, 0.5f, 1.0f}, Case{0, 0.0f, 0.0f}, Case{2, 0.0f, 0.0f}}) {
        TestApp app;
        app.prefs().setIntegerForKey(game::keys::kSoundFlag, c.soundFlag);
        sound::playMusic();
        // The music starts either way; with the switch off it is silent.
        EXPECT_EQ(app.audio().currentMusic(), "sounds/bgm01.mp3");
        EXPECT_TRUE(app.audio().musicLooping());
        EXPECT_FLOAT_EQ(app.audio().getEffectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(app.audio().getBackgroundMusicVolume(), c.music);
    }
}

TEST(Sound, KeepsThePlayingTrackAndChangesOnRequest) {
    TestApp app;
    sound::playMusic(2);
    sound::playMusic(1); // already playing: the track goes on
    EXPECT_EQ(app.audio().currentMusic(), "sounds/bgm02.mp3");
    sound::changeMusic(1);
    EXPECT_EQ(app.audio().currentMusic(), "sounds/bgm01.mp3");
    // The fallback 0 differs from the expected 1, so an unwritten key fails here.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kBgm, 0), 1);
    sound::preload();
    EXPECT_EQ(app.audio().preloaded().size(), 8u);
}
