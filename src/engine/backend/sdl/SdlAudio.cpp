/*
 * Plays one music track and named effects through SDL2_mixer, keeping the wanted state apart from
 * the device. Calls that set a volume, a pause or the track to play record the wish first and
 * reach the mixer only while `open_` is set, so they also work in a silent run. openDevice() later
 * applies that state: the volumes, the track, its looping and its pause. Sound files load on first
 * use through music() and effect(); the preload calls are the same lookups without playback.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include "engine/backend/sdl/AlsaMessages.h"
#include "engine/backend/sdl/SdlMixer.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Input is clamped before scaling, so the result stays within 0..MIX_MAX_VOLUME (128): 0.3 gives
// 38.4, rounded to 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudio::SdlAudio(const FileUtils& files, bool useDevice) : files_(files) {
    if (useDevice) {
        openDevice();
    }
}

bool SdlAudio::openDevice() {
    if (open_ || triedDevice_) {
        return open_;
    }
    // Set before the attempt, so a failed one counts too and later calls return false without
    // trying again.
    triedDevice_ = true;
    routeAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTagged(LogLevel::Info, "audio", "no audio device, playing silently: %s", SDL_GetError());
        return false;
    }
    // Shutting the subsystem down again can take a tenth of a second; that waits for the end.
    subsystemStarted_ = true;
    // A failure from here on leaves `open_` false but `subsystemStarted_` true, which tells the
    // destructor to shut the subsystem down.
    mix_ = SdlMixer::load();
    if (!mix_) {
        return false;
    }
    mix_->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTagged(LogLevel::Info, "audio", "no audio device, playing silently: %s", SDL_GetError());
        return false;
    }
    mix_->allocateChannels(16);
    open_ = true;
    mix_->volumeMusic(mixerVolume(musicVolume_));
    mix_->volume(-1, mixerVolume(effectsVolume_));
    // Music asked for before the device was there starts now.
    if (!musicName_.empty()) {
        // playBackgroundMusic() clears the pause flag, so it is saved first and put back by
        // pausing the started track.
        bool paused = musicPaused_;
        playBackgroundMusic(musicName_, musicLoops_);
        if (paused) {
            pauseBackgroundMusic();
        }
    }
    return true;
}

SdlAudio::~SdlAudio() {
    // Playback halts before the track and chunks it reads are freed, and the device closes after
    // them.
    if (open_) {
        mix_->haltChannel(-1);
        mix_->haltMusic();
        freeMusic();
        for (auto& [name, chunk] : effects_) {
            mix_->freeEffect(chunk);
        }
        effects_.clear();
        mix_->closeAudio();
    }
    if (subsystemStarted_) {
        if (mix_) {
            mix_->quit();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// One track is held at a time. The new file is loaded before the old track is halted and freed, so
// a failed load leaves the old one in place. Null means no device or an unreadable file.
Mix_Music* SdlAudio::music(const std::string& name) {
    if (!open_) {
        return nullptr;
    }
    if (loadedMusic_ && loadedMusicName_ == name) {
        return loadedMusic_;
    }
    std::string path = files_.fullPathForFilename(name);
    Mix_Music* loaded = mix_->loadMusic(path.c_str());
    if (!loaded) {
        logTagged(LogLevel::Warning, "audio", "cannot load music %s: %s", path.c_str(),
                  SDL_GetError());
        return nullptr;
    }
    mix_->haltMusic();
    freeMusic();
    loadedMusic_ = loaded;
    loadedMusicName_ = name;
    return loadedMusic_;
}

void SdlAudio::freeMusic() {
    if (loadedMusic_) {
        mix_->freeMusic(loadedMusic_);
        loadedMusic_ = nullptr;
        loadedMusicName_.clear();
    }
}

Mix_Chunk* SdlAudio::effect(const std::string& name) {
    if (!open_) {
        return nullptr;
    }
    auto found = effects_.find(name);
    if (found != effects_.end()) {
        return found->second;
    }
    std::string path = files_.fullPathForFilename(name);
    Mix_Chunk* chunk = mix_->loadEffect(path.c_str());
    if (!chunk) {
        logTagged(LogLevel::Warning, "audio", "cannot load effect %s: %s", path.c_str(),
                  SDL_GetError());
    }
    // A sound that cannot be read is remembered too, so it is reported once.
    effects_.emplace(name, chunk);
    return chunk;
}

void SdlAudio::preloadBackgroundMusic(const std::string& name) {
    music(name);
}

void SdlAudio::playBackgroundMusic(const std::string& name, bool loop) {
    musicName_ = name;
    musicLoops_ = loop;
    musicPaused_ = false;
    if (Mix_Music* track = music(name)) {
        mix_->volumeMusic(mixerVolume(musicVolume_));
        mix_->playMusic(track, loop ? -1 : 1);
    }
}

void SdlAudio::stopBackgroundMusic(bool release) {
    // With the name empty, opening the device later starts no music. Without `release` a loaded
    // track stays for the next play of the same name.
    musicName_.clear();
    musicPaused_ = false;
    if (!open_) {
        return;
    }
    mix_->haltMusic();
    if (release) {
        freeMusic();
    }
}

void SdlAudio::pauseBackgroundMusic() {
    musicPaused_ = true;
    if (open_) {
        mix_->pauseMusic();
    }
}

void SdlAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (open_) {
        mix_->resumeMusic();
    }
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    if (musicName_.empty() || musicPaused_) {
        return false;
    }
    // A track played once stops by itself; a silent run keeps what it was told.
    return !open_ || mix_->playingMusic() != 0;
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        mix_->volumeMusic(mixerVolume(musicVolume_));
    }
}

void SdlAudio::preloadEffect(const std::string& name) {
    effect(name);
}

unsigned SdlAudio::playEffect(const std::string& name) {
    // The id is taken even when nothing is heard; it is a running count from 1, not a mixer
    // channel.
    unsigned id = nextEffectId_++;
    if (Mix_Chunk* chunk = effect(name)) {
        int channel = mix_->playChannel(-1, chunk, 0);
        if (channel >= 0) {
            mix_->volume(channel, mixerVolume(effectsVolume_));
            // A sound started during a pause gets its channel but is held at once, until
            // resumeAllEffects().
            if (effectsPaused_) {
                mix_->pause(channel);
            }
        }
    }
    return id;
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        mix_->volume(-1, mixerVolume(effectsVolume_));
    }
}

void SdlAudio::pauseAllEffects() {
    effectsPaused_ = true;
    if (open_) {
        mix_->pause(-1);
    }
}

void SdlAudio::resumeAllEffects() {
    effectsPaused_ = false;
    if (open_) {
        mix_->resume(-1);
    }
}

void SdlAudio::stopAllEffects() {
    if (open_) {
        mix_->haltChannel(-1);
    }
}

} // namespace engine
