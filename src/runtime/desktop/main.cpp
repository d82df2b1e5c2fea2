#include "runtime/desktop/Application.h"
#include "runtime/desktop/CommandLine.h"
#include "runtime/desktop/WriteFault.h"

#include "engine/core/Log.h"

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

#if defined(__GLIBC__)
constexpr int kOwnMappingBytes = 128 * 1024; // glibc's first threshold
#endif

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are a few hundred kilobytes to a few megabytes each and come and go with the
    // screens. glibc's own threshold rises to the largest block freed, after which they are
    // carved out of the heap, which keeps the pages once they are freed; a fixed threshold
    // gives each its own mapping, back to the system as the picture goes.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    // A file-size limit then fails the write (EFBIG) instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string program = argc > 0 ? argv[0] : "mirumoko";
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The content folder is found once, here: beside the program when it is installed, else
    // the build tree's.
    std::string resources = runtime::CommandLine::defaultResourcesFolder(
        runtime::CommandLine::programPath(), MIRUMOKO_RESOURCES_BESIDE_PROGRAM,
        MIRUMOKO_DEFAULT_RESOURCES);
    runtime::CommandLine::Result parsed = runtime::CommandLine::parse(
        arguments, resources, runtime::CommandLine::defaultDataFolder());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "mirumoko: %s\n(see %s --help)\n", parsed.error.c_str(),
                     program.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(runtime::CommandLine::usage(program).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("mirumoko %s\n", MIRUMOKO_VERSION);
        return 0;
    }
    std::string warning;
    engine::setLogLevel(
        runtime::CommandLine::logLevel(parsed.options, std::getenv("MIRUMOKO_LOG"), warning));
    if (!warning.empty()) {
        engine::logTagged(engine::LogLevel::Warning, "runtime", "%s", warning.c_str());
    }
    const char* fault = std::getenv("MIRUMOKO_WRITE_FAULT");
    std::string faultError;
    if (!runtime::installWriteFault(fault != nullptr ? fault : "", faultError)) {
        std::fprintf(stderr, "mirumoko: %s\n", faultError.c_str());
        return 2;
    }
    runtime::Application application(parsed.options);
    return application.run();
}
