/*
 * Forwards music and effect calls to the page's JavaScript audio object, through small EM_JS
 * bridges that turn C strings and ints into JavaScript strings and booleans. File names are
 * resolved to full paths on the way. The track's name, its paused state and the volumes are also
 * kept here, so questions about them are answered without asking the page.
 */
#include "engine/backend/web/WebAudio.h"

#include "engine/storage/FileUtils.h"

#include <emscripten.h>

#include <algorithm>

namespace {

EM_JS(void, mirumoko_audio_preload, (const char* path),
      { Mirumoko.audio.preload(UTF8ToString(path)); });
EM_JS(void, mirumoko_audio_music, (const char* path, int loop),
      { Mirumoko.audio.playMusic(UTF8ToString(path), loop != 0); });
EM_JS(void, mirumoko_audio_stop_music, (const char* path, int release),
      { Mirumoko.audio.stopMusic(UTF8ToString(path), release != 0); });
EM_JS(void, mirumoko_audio_pause_music, (int paused), { Mirumoko.audio.pauseMusic(paused != 0); });
EM_JS(void, mirumoko_audio_music_volume, (double volume),
      { Mirumoko.audio.setMusicVolume(volume); });
EM_JS(void, mirumoko_audio_effect, (const char* path),
      { Mirumoko.audio.playEffect(UTF8ToString(path)); });
EM_JS(void, mirumoko_audio_effects_volume, (double volume),
      { Mirumoko.audio.setEffectsVolume(volume); });
EM_JS(void, mirumoko_audio_effects, (int what), { Mirumoko.audio.effects(what); });
EM_JS(void, mirumoko_audio_suspend, (int suspended), { Mirumoko.audio.suspend(suspended != 0); });

// These cross into JavaScript as plain numbers, so they must agree with what the page's effects()
// expects.
constexpr int kPauseEffects = 0;
constexpr int kResumeEffects = 1;
constexpr int kStopEffects = 2;

} // namespace

namespace engine {

WebAudio::WebAudio(const FileUtils& files) : files_(files) {}

// Resolves the track's path once more, so the FileUtils passed in must outlive this object.
WebAudio::~WebAudio() {
    if (!musicName_.empty()) {
        mirumoko_audio_stop_music(path(musicName_).c_str(), 1);
    }
    mirumoko_audio_effects(kStopEffects);
}

std::string WebAudio::path(const std::string& name) const {
    return files_.fullPathForFilename(name);
}

void WebAudio::preloadBackgroundMusic(const std::string& name) {
    mirumoko_audio_preload(path(name).c_str());
}

// A track already playing is not stopped from here; the page just receives the new path. Starting
// one also clears an earlier pause.
void WebAudio::playBackgroundMusic(const std::string& name, bool loop) {
    musicName_ = name;
    musicPaused_ = false;
    mirumoko_audio_music(path(name).c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic(bool release) {
    if (!musicName_.empty()) {
        // The page is told which track to stop, so the name is cleared only afterwards.
        mirumoko_audio_stop_music(path(musicName_).c_str(), release ? 1 : 0);
    }
    musicName_.clear();
    musicPaused_ = false;
}

void WebAudio::pauseBackgroundMusic() {
    if (!musicName_.empty()) {
        musicPaused_ = true;
        mirumoko_audio_pause_music(1);
    }
}

void WebAudio::resumeBackgroundMusic() {
    // Does nothing unless pauseBackgroundMusic() came first, so a running track is not resumed
    // again.
    if (!musicName_.empty() && musicPaused_) {
        musicPaused_ = false;
        mirumoko_audio_pause_music(0);
    }
}

// Tells what was asked for, not what is heard: it is true as soon as a track is started, even if
// the browser still holds the sound back.
bool WebAudio::isBackgroundMusicPlaying() const {
    return !musicName_.empty() && !musicPaused_;
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    // A volume of 1.5 is kept and sent as 1, and the getter returns that too.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mirumoko_audio_music_volume(musicVolume_);
}

void WebAudio::preloadEffect(const std::string& name) {
    mirumoko_audio_preload(path(name).c_str());
}

unsigned WebAudio::playEffect(const std::string& name) {
    mirumoko_audio_effect(path(name).c_str());
    // The number is only counted here, from 1 upwards; the page never receives it.
    return nextEffectId_++;
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mirumoko_audio_effects_volume(effectsVolume_);
}

void WebAudio::pauseAllEffects() {
    mirumoko_audio_effects(kPauseEffects);
}

void WebAudio::resumeAllEffects() {
    mirumoko_audio_effects(kResumeEffects);
}

void WebAudio::stopAllEffects() {
    mirumoko_audio_effects(kStopEffects);
}

// Leaves the kept music state alone, so a track the game paused still counts as paused after
// resumeAll().
void WebAudio::suspendAll() {
    mirumoko_audio_suspend(1);
}

void WebAudio::resumeAll() {
    mirumoko_audio_suspend(0);
}

} // namespace engine
