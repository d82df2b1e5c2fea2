#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>

namespace engine {

class FileUtils;

// Music and effects through the page's Web Audio (Mirumoko.audio in
// src/runtime/web/page/mirumoko-page.js). Names are resolved through the file utilities; the page
// decodes each file once. A browser lets sound start only after the player's first touch: until
// then the state a caller asks about (the track, paused, volumes) is kept and the music starts with
// that touch. Without Web Audio nothing is heard and nothing fails.
class WebAudio final : public AudioEngine {
public:
    explicit WebAudio(const FileUtils& files);
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio() override;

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

    // The whole page's sound stops in the background and comes back in the foreground.
    static void suspendAll();
    static void resumeAll();

    const std::string& currentMusic() const { return musicName_; }

private:
    std::string path(const std::string& name) const;

    const FileUtils& files_;
    std::string musicName_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
