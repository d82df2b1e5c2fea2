#pragma once

#include <string>

namespace engine {

// Music (one track, looped) and cached effects, by resource name. Implementations stay silent
// and report no error when the machine has no audio device.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& name) = 0;
    virtual void playBackgroundMusic(const std::string& name, bool loop) = 0;
    // Stops the music; with `release` the decoded track is dropped as well.
    virtual void stopBackgroundMusic(bool release) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& name) = 0;
    virtual unsigned playEffect(const std::string& name) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

} // namespace engine
