// A web page starts no programs. The desktop host's records (shared by the web host) name
// posix_spawnp for its URL opener, which the web host never uses: its addresses go to the
// browser's tabs. Emscripten's C library has no posix_spawnp, so it fails here as it would on a
// system without one.
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t* /*pid*/, const char* /*file*/,
                            const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const* /*argv*/,
                            char* const* /*environment*/) {
    return ENOSYS;
}
