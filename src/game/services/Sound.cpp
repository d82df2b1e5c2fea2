/*
 * Plays looping music and effects through the director's audio engine, taking the sound switch and
 * the track from the preferences. Starting music sets both volumes from the switch first, then
 * leaves a track that is already playing alone, so a change of track has to stop the old one
 * before it starts the new. The switch sets volumes only: a muted track still runs.
 */
#include "game/services/Sound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"

#include <cstdio>

namespace game::sound {

using engine::Director;

namespace {

void applyVolumes() {
    Director* director = Director::get();
    bool on = director->preferences().getIntegerForKey(keys::kSoundFlag, 1) == 1;
    director->audio().setEffectsVolume(on ? 0.5f : 0.0f);
    director->audio().setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

} // namespace

void playMusic(int track) {
    Director* director = Director::get();
    if (!director) {
        return;
    }
    applyVolumes();
    // A screen can call this on entry without restarting the tune, as the track number counts only
    // when nothing is playing. Track 2 gives "sounds/bgm02.mp3".
    if (!director->audio().isBackgroundMusicPlaying()) {
        char name[32];
        std::snprintf(name, sizeof name, "sounds/bgm%02d.mp3", track);
        director->audio().playBackgroundMusic(name, true);
    }
}

void playMusic() {
    Director* director = Director::get();
    if (!director) {
        return;
    }
    playMusic(director->preferences().getIntegerForKey(keys::kBgm, 1));
}

void restartMusic() {
    Director::get()->audio().stopBackgroundMusic(true);
    playMusic();
}

void changeMusic(int track) {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kBgm, track);
    prefs.flush();
    Director::get()->audio().stopBackgroundMusic(true);
    playMusic(track);
}

void preload() {
    Director* director = Director::get();
    applyVolumes();
    auto& audio = director->audio();
    audio.preloadBackgroundMusic("sounds/bgm01.mp3");
    audio.preloadBackgroundMusic("sounds/bgm02.mp3");
    for (const char* effect : {kButton, kCat, kCoin, kEnter, kMenu, kGet}) {
        audio.preloadEffect(effect);
    }
}

void playEffect(const std::string& name) {
    if (Director* director = Director::get()) {
        director->audio().playEffect(name);
    }
}

} // namespace game::sound
