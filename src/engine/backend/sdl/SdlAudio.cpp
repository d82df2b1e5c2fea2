/*
 * Plays music and effects through SDL_mixer and keeps the requested state (track name, pause
 * flags, volumes) in fields whether or not a device is open. The state calls update those fields
 * first and touch the mixer only while open_ is set, so openDevice() can apply them later. One
 * decoded track is held at a time, while effects stay cached by name until the destructor.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include "engine/backend/sdl/AlsaMessages.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps to 0..1 before scaling; with a maximum of 128, 0.5 gives 64.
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
    // Set before the attempt, so a failed open is not tried again and later calls just return
    // false.
    triedDevice_ = true;
    routeAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTagged(LogLevel::Info, "audio", "no audio device, playing silently: %s", SDL_GetError());
        return false;
    }
    // Shutting the subsystem down again can take a tenth of a second; that waits for the end.
    subsystemStarted_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTagged(LogLevel::Info, "audio", "no audio device, playing silently: %s", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(16);
    // Has to be set before the music is replayed below, since music() returns null while open_ is
    // false.
    open_ = true;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    // Music asked for before the device was there starts now.
    if (!musicName_.empty()) {
        // playBackgroundMusic() clears musicPaused_, so the flag is saved here and applied again
        // afterwards.
        bool paused = musicPaused_;
        playBackgroundMusic(musicName_, musicLoops_);
        if (paused) {
            pauseBackgroundMusic();
        }
    }
    return true;
}

SdlAudio::~SdlAudio() {
    // Playback halts before anything is freed, and the chunks go before the device closes. Entries
    // for failed loads are null, which Mix_FreeChunk() accepts.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        freeMusic();
        for (auto& [name, chunk] : effects_) {
            Mix_FreeChunk(chunk);
        }
        effects_.clear();
        Mix_CloseAudio();
    }
    // Also needed when Mix_OpenAudio() failed after the subsystem had started.
    if (subsystemStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Music* SdlAudio::music(const std::string& name) {
    if (!open_) {
        return nullptr;
    }
    if (loadedMusic_ && loadedMusicName_ == name) {
        return loadedMusic_;
    }
    std::string path = files_.fullPathForFilename(name);
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        logTagged(LogLevel::Warning, "audio", "cannot load music %s: %s", path.c_str(),
                  Mix_GetError());
        return nullptr;
    }
    // The old track goes only once the new one has loaded, and is halted before it is freed.
    Mix_HaltMusic();
    freeMusic();
    loadedMusic_ = loaded;
    loadedMusicName_ = name;
    return loadedMusic_;
}

void SdlAudio::freeMusic() {
    if (loadedMusic_) {
        Mix_FreeMusic(loadedMusic_);
        loadedMusic_ = nullptr;
        loadedMusicName_.clear();
    }
}

// Returns null while no device is open and caches nothing then, so the name is still loaded once
// there is one.
Mix_Chunk* SdlAudio::effect(const std::string& name) {
    if (!open_) {
        return nullptr;
    }
    auto found = effects_.find(name);
    if (found != effects_.end()) {
        return found->second;
    }
    std::string path = files_.fullPathForFilename(name);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logTagged(LogLevel::Warning, "audio", "cannot load effect %s: %s", path.c_str(),
                  Mix_GetError());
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
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        // The mixer takes -1 for endless repeats and 1 for a single play.
        Mix_PlayMusic(track, loop ? -1 : 1);
    }
}

// Forgetting the name also keeps openDevice() from starting this track later. Without `release`
// the decoded track stays, so playing it again needs no reload.
void SdlAudio::stopBackgroundMusic(bool release) {
    musicName_.clear();
    musicPaused_ = false;
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    if (release) {
        freeMusic();
    }
}

void SdlAudio::pauseBackgroundMusic() {
    musicPaused_ = true;
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (open_) {
        Mix_ResumeMusic();
    }
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    if (musicName_.empty() || musicPaused_) {
        return false;
    }
    // A track played once stops by itself; a silent run keeps what it was told.
    return !open_ || Mix_PlayingMusic() != 0;
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

void SdlAudio::preloadEffect(const std::string& name) {
    effect(name);
}

unsigned SdlAudio::playEffect(const std::string& name) {
    // A running count, not the mixer channel; it advances even when nothing is heard.
    unsigned id = nextEffectId_++;
    if (Mix_Chunk* chunk = effect(name)) {
        // -1 asks for a free channel; with all 16 busy the result is negative and the effect is
        // dropped.
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            Mix_Volume(channel, mixerVolume(effectsVolume_));
            // An effect started during a pause waits on its channel until resumeAllEffects().
            if (effectsPaused_) {
                Mix_Pause(channel);
            }
        }
    }
    return id;
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_Volume(-1, mixerVolume(effectsVolume_));
    }
}

void SdlAudio::pauseAllEffects() {
    effectsPaused_ = true;
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudio::resumeAllEffects() {
    effectsPaused_ = false;
    if (open_) {
        Mix_Resume(-1);
    }
}

void SdlAudio::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

} // namespace engine
