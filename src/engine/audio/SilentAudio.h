/*
 * Stands in for an audio device by keeping each request in plain fields. Music counts as playing
 * while a name is set and the pause flag is clear, and starting or stopping a track clears that
 * flag. Effects and preloads are appended to lists a caller can read back, and volumes are stored
 * as given, without clamping.
 */
#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

namespace engine {

// Audio that plays nothing but keeps the state a real device would have, so the game's sound
// rules can be checked without hardware (and a machine without a sound card stays quiet).
class SilentAudio final : public AudioEngine {
public:
    // Music and effect preloads share one list, in call order and with repeats kept.
    void preloadBackgroundMusic(const std::string& name) override { preloaded_.push_back(name); }
    void playBackgroundMusic(const std::string& name, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override { musicPaused_ = true; }
    void resumeBackgroundMusic() override { musicPaused_ = false; }
    // A track that does not loop keeps counting as playing too, until it is paused or stopped.
    bool isBackgroundMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& name) override { preloaded_.push_back(name); }
    unsigned playEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    float getEffectsVolume() const override { return effectsVolume_; }
    void pauseAllEffects() override { effectsPaused_ = true; }
    void resumeAllEffects() override { effectsPaused_ = false; }
    void stopAllEffects() override {}

    const std::string& currentMusic() const { return music_; }
    bool musicLooping() const { return loop_; }
    bool effectsPaused() const { return effectsPaused_; }
    bool musicPaused() const { return musicPaused_; }
    const std::vector<std::string>& effectsPlayed() const { return effects_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    // Clears the effects only; preloaded names and the music state stay.
    void clearRecord() { effects_.clear(); }

private:
    std::string music_;
    bool loop_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::vector<std::string> effects_;
    std::vector<std::string> preloaded_;
};

} // namespace engine
