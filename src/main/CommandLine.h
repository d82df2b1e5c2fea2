#pragma once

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
        std::string frameTimes;              // empty: no log of frame times
        bool help = false;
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

    static std::string usage(const std::string& program);
};

} // namespace runtime
