/*
 * Opens the SDL2_mixer library at run time and fills a table of its functions. SdlMixer::load is
 * the way in: its first call runs open, which loads the library and has find look up one function
 * after another. The table is handed out only when it is complete, so a caller that gets a
 * non-null pointer can use each field without testing it. Any failure gives null, and the reason
 * is logged.
 */
#include "engine/backend/sdl/SdlMixer.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <optional>

namespace engine {
namespace {

// Finds one function of the opened library; false (logged) when it is not there.
template <typename Function> bool find(void* library, const char* name, Function& function) {
    // The type comes from the field passed in, which the header declares from SDL_mixer's own
    // prototype, so the cast gives the signature callers compile against.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        logTagged(LogLevel::Warning, "audio", "%s has no %s: playing silently", SdlMixer::kLibrary,
                  name);
        return false;
    }
    return true;
}

std::optional<SdlMixer> open() {
    // Kept loaded for the process's life: SDL's audio thread runs the mixer's code until exit.
    void* library = dlopen(SdlMixer::kLibrary, RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails at this point and
    // not in the middle of a sound.
    if (!library) {
        const char* reason = dlerror();
        logTagged(LogLevel::Warning, "audio", "cannot open the mixer, playing silently: %s",
                  reason ? reason : SdlMixer::kLibrary);
        return std::nullopt;
    }
    SdlMixer mixer;
    // The chain stops at the first function that is missing, so one warning is logged however many
    // are absent.
    bool found = find(library, "Mix_Init", mixer.init) && find(library, "Mix_Quit", mixer.quit) &&
                 find(library, "Mix_OpenAudio", mixer.openAudio) &&
                 find(library, "Mix_CloseAudio", mixer.closeAudio) &&
                 find(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
                 find(library, "Mix_LoadMUS", mixer.loadMusic) &&
                 find(library, "Mix_FreeMusic", mixer.freeMusic) &&
                 find(library, "Mix_PlayMusic", mixer.playMusic) &&
                 find(library, "Mix_HaltMusic", mixer.haltMusic) &&
                 find(library, "Mix_PauseMusic", mixer.pauseMusic) &&
                 find(library, "Mix_ResumeMusic", mixer.resumeMusic) &&
                 find(library, "Mix_PlayingMusic", mixer.playingMusic) &&
                 find(library, "Mix_VolumeMusic", mixer.volumeMusic) &&
                 find(library, "Mix_LoadWAV", mixer.loadEffect) &&
                 find(library, "Mix_FreeChunk", mixer.freeEffect) &&
                 find(library, "Mix_PlayChannel", mixer.playChannel) &&
                 find(library, "Mix_HaltChannel", mixer.haltChannel) &&
                 find(library, "Mix_Pause", mixer.pause) &&
                 find(library, "Mix_Resume", mixer.resume) &&
                 find(library, "Mix_Volume", mixer.volume);
    if (!found) {
        return std::nullopt;
    }
    return mixer;
}

} // namespace

#if defined(__APPLE__)
const char* const SdlMixer::kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
const char* const SdlMixer::kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

const SdlMixer* SdlMixer::load() {
    // A function-local static is initialised once, even with several threads calling. A failure is
    // kept as well: later calls return null without trying the library or logging again.
    static const std::optional<SdlMixer> mixer = open();
    return mixer ? &*mixer : nullptr;
}

} // namespace engine
