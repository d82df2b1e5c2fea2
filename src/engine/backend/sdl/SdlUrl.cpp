/*
 * Passes an address to SDL_OpenURL when compiled against SDL 2.0.14 or later and logs a refusal;
 * with older headers both functions are reduced to returning false.
 */
#include "engine/backend/sdl/SdlUrl.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

bool SdlUrl::available() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    return true;
#else
    return false;
#endif
}

bool SdlUrl::open(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_OpenURL(url.c_str()) != 0) {
        logTagged(LogLevel::Warning, "SdlUrl", "cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
#else
    (void)url;
    return false;
#endif
}

} // namespace engine
