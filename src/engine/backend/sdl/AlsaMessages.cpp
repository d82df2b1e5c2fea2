#include "engine/backend/sdl/AlsaMessages.h"

#include "engine/core/Log.h"

#if defined(__linux__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace engine {

#if defined(__linux__)
namespace {

// The shapes of libasound's snd_lib_error_handler_t and snd_lib_error_set_handler. The library
// is reached at run time: the game does not link it, SDL loads it when it looks for ALSA.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void alsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) __attribute__((format(printf, 5, 6)));

void alsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (error != 0) {
        logTagged(LogLevel::Debug, "alsa", "%s:%d (%s): %s (error %d)", file ? file : "?", line,
                  function ? function : "?", text, error);
    } else {
        logTagged(LogLevel::Debug, "alsa", "%s:%d (%s): %s", file ? file : "?", line,
                  function ? function : "?", text);
    }
}

} // namespace

void routeAlsaMessagesToLog() {
    static bool routed = false;
    if (routed) {
        return;
    }
    routed = true;
    // Kept loaded for the process's life: the handler stays installed in it.
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        return;
    }
    auto setHandler = reinterpret_cast<AlsaSetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler) {
        setHandler(&alsaMessage);
    }
}

#else

void routeAlsaMessagesToLog() {}

#endif

} // namespace engine
