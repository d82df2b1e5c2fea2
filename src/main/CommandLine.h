#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runtime {

// The desktop executable's flags.
class CommandLine {
public:
    struct Options {
        bool headless = false;
        std::string resources; // the packed content folder
        std::string data;      // the writable folder (saved state)
        std::optional<std::uint64_t> seed;
        std::optional<std::int64_t> clock; // the wall clock's first second
        std::string script;                // empty: no script
        float scale = 0; // pixels per design point; 0: fit the display (window) or 1
        std::optional<std::uint64_t> frames; // stop after this many frames
        // The lowest level the terminal shows; nothing given: $MIRUMOKO_LOG, else info.
        std::optional<engine::LogLevel> logLevel;
        bool dev = false;       // the developer's keys (F5) work in the window
        std::string frameTimes; // empty: no log of frame times
        std::string exportSave; // write the saved game to this file and end (no game)
        std::string importSave; // offer the saved game of this file at start
        std::string record;     // write every input of the session to this script file
        bool help = false;
        bool version = false;
    };

    struct Result {
        Options options;
        std::string error; // empty when the flags were understood
    };

    // Reads the arguments after the program name. `defaultResources` and `defaultData` fill in
    // what was not given.
    static Result parse(const std::vector<std::string>& arguments,
                        const std::string& defaultResources, const std::string& defaultData);

    // The writable folder when none is given: $XDG_DATA_HOME/mirumoko, else
    // ~/.local/share/mirumoko; empty when neither variable is set.
    static std::string defaultDataFolder();

    // The packed content when --resources is not given: `besideProgram` (a relative path such
    // as "../share/mirumoko") taken from the folder of `program` when that is a folder, which
    // is where an installed game keeps it, wherever it was installed; else `buildTree`.
    static std::string defaultResourcesFolder(const std::string& program,
                                              const std::string& besideProgram,
                                              const std::string& buildTree);

    // The running program's own file (/proc/self/exe); empty when the system does not say.
    static std::string programPath();

    // The terminal's level: the flag's, else the environment variable's (`environment`, the
    // value of MIRUMOKO_LOG, may be null), else info. A name the variable gives that is not a
    // level is reported in `warning` and ignored.
    static engine::LogLevel logLevel(const Options& options, const char* environment,
                                     std::string& warning);

    static std::string usage(const std::string& program);
};

} // namespace runtime
