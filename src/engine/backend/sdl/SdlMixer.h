#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL2_mixer, opened when the game first needs a sound device rather than linked: the mixer
// brings its decoders along (FluidSynth, mpg123, Vorbis, Opus, FLAC, ModPlug and what they pull
// in: JACK, PulseAudio, GLib...), some fifteen libraries a start that plays no sound (headless,
// or before the first frame) should not load.
struct SdlMixer {
    // The mixer's file as the system's loader finds it.
    static const char* const kLibrary;

    // The mixer's functions; null when the library cannot be opened or lacks one of them
    // (logged at the first call, the game then plays silently). Opened once and kept for the
    // process's life.
    static const SdlMixer* load();

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_LoadWAV) loadEffect = nullptr;
    decltype(&Mix_FreeChunk) freeEffect = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

} // namespace engine
