#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>
#include <unordered_map>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class FileUtils;
struct SdlMixer;

// Music and effects through SDL2_mixer. Names are resolved through the file utilities. When
// the machine has no audio device (or the runtime is headless) nothing is played, but the
// state a caller can ask about (playing, paused, volumes) is kept all the same. The mixer
// library is opened with the device, so a run that never opens one never loads it.
class SdlAudio final : public AudioEngine {
public:
    // With `useDevice` false no device is opened until openDevice().
    SdlAudio(const FileUtils& files, bool useDevice);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the device once (a later call only answers); music asked for until then starts
    // playing. Effects played before are not heard. False when there is no device.
    bool openDevice();
    // Whether sound really reaches a device.
    bool hasDevice() const { return open_; }

    void preloadBackgroundMusic(const std::string& name) override;
    void playBackgroundMusic(const std::string& name, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& name) override;
    unsigned playEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    const std::string& currentMusic() const { return musicName_; }
    bool effectsPaused() const { return effectsPaused_; }

private:
    _Mix_Music* music(const std::string& name);
    Mix_Chunk* effect(const std::string& name);
    void freeMusic();

    const FileUtils& files_;
    const SdlMixer* mix_ = nullptr; // set once the device opens
    bool open_ = false;
    bool triedDevice_ = false;
    bool subsystemStarted_ = false;
    bool musicLoops_ = true;
    std::string musicName_;
    std::string loadedMusicName_;
    _Mix_Music* loadedMusic_ = nullptr;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
