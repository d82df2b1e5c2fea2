/*
 * Turns the arguments and two environment variables into a configured run of the application,
 * whose result becomes the exit status. Parsing comes first, so a flag error, --help or --version
 * ends the program before the log level, the write fault or the application is touched.
 */
#include "main/Application.h"
#include "main/CommandLine.h"
#include "main/WriteFault.h"

#include "engine/core/Log.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A file-size limit then fails the write (EFBIG) instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string program = argc > 0 ? argv[0] : "mirumoko";
    // The program name is skipped only when there is one: with argc 0 both ends of the range are
    // argv and the list is empty.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The content folder is found once, here: beside the program when it is installed, else
    // the build tree's.
    std::string resources = runtime::CommandLine::defaultResourcesFolder(
        runtime::CommandLine::programPath(), MIRUMOKO_RESOURCES_BESIDE_PROGRAM,
        MIRUMOKO_DEFAULT_RESOURCES);
    runtime::CommandLine::Result parsed = runtime::CommandLine::parse(
        arguments, resources, runtime::CommandLine::defaultDataFolder());
    // Tested before help and version, so a reported error wins over both and gives status 2.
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
    // The level is set before the warning is logged, so the warning itself is already subject to
    // the chosen level.
    engine::setLogLevel(
        runtime::CommandLine::logLevel(parsed.options, std::getenv("MIRUMOKO_LOG"), warning));
    if (!warning.empty()) {
        engine::logTagged(engine::LogLevel::Warning, "runtime", "%s", warning.c_str());
    }
    const char* fault = std::getenv("MIRUMOKO_WRITE_FAULT");
    std::string faultError;
    // An unset variable is passed as an empty string, never as null.
    if (!runtime::installWriteFault(fault != nullptr ? fault : "", faultError)) {
        std::fprintf(stderr, "mirumoko: %s\n", faultError.c_str());
        return 2;
    }
    runtime::Application application(parsed.options);
    return application.run();
}
