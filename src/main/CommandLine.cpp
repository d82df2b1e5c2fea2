/*
 * Turns the program's arguments and a few environment variables into the settings a run starts
 * with. Parsing walks the arguments once from left to right, beginning from the default folders
 * its caller passes in, and stops at the first problem with a message in the result's error.
 * Checks that involve more than one flag wait until every argument has been read. The default
 * folders, the program's own path and the log level come from separate functions that parse does
 * not call, so the caller has to join them up. Nothing here prints or ends the program.
 */
#include "main/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace runtime {
namespace {

// Reads the whole text as one decimal number or fails. Trailing characters, leading spaces and
// values too large for Number are refused, so "12x" and " 12" both fail. With an unsigned Number,
// "-1" fails instead of wrapping round to a huge value.
template <class Number> bool parseInteger(const std::string& text, Number& out) {
    std::string_view digits = text;
    // std::from_chars does not accept a leading plus, so it is dropped here and "+5" reads as 5. A
    // lone "+" leaves nothing and fails below.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // Success alone is not enough: from_chars also succeeds on "12x" and stops at the x, which is
    // why the end must be reached too.
    return error == std::errc() && end == digits.data() + digits.size();
}

// Unlike parseInteger this takes no leading plus, so "+1.5" fails. The decimal separator is a
// point whatever the locale.
bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars reads "inf" and "nan" as valid numbers. The finite check keeps them out, which
    // matters for range checks because NaN compares false with every bound.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

} // namespace

// A variable that is set but empty counts as unset. With neither variable usable the result is
// empty, which parse reports as an error unless --data supplies a folder.
std::string CommandLine::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/mirumoko";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.local/share/mirumoko";
    }
    return {};
}

// Prefers an installed folder, found relative to the program's own folder: "/usr/bin/game" with
// "../share/game" gives "/usr/share/game". The build tree is the fallback and is returned without
// checking that it exists.
std::string CommandLine::defaultResourcesFolder(const std::string& program,
                                                const std::string& besideProgram,
                                                const std::string& buildTree) {
    if (!program.empty()) {
        std::filesystem::path installed =
            (std::filesystem::path(program).parent_path() / besideProgram).lexically_normal();
        // With an error code, a folder that is missing or cannot be examined gives false instead
        // of an exception, and the fallback is used.
        std::error_code failure;
        if (std::filesystem::is_directory(installed, failure)) {
            return installed.string();
        }
    }
    return buildTree;
}

// Linux keeps a link to the running executable at this path, so the result does not depend on how
// the program was called. If it cannot be read the result is empty, and defaultResourcesFolder
// then goes straight to the build tree.
std::string CommandLine::programPath() {
    std::error_code failure;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string() : program.string();
}

// On an error the options hold whatever was read before it, so check error before using them. A
// flag given twice keeps its last value.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& arguments,
                                       const std::string& defaultResources,
                                       const std::string& defaultData) {
    Result result;
    Options& options = result.options;
    options.resources = defaultResources;
    options.data = defaultData;

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument and moves the loop's index past it, so it is not read again as a
        // flag. It is taken as it stands, even when it starts with dashes: "--data --dev" names a
        // folder "--dev".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Parsing goes on after this flag, so a bad argument later on still ends in an error.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--dev") {
            options.dev = true;
        } else if (flag == "--log-level") {
            if (!value(text)) {
                return result;
            }
            options.logLevel = engine::parseLogLevel(text);
            if (!options.logLevel) {
                result.error =
                    "--log-level needs debug, info, warning or error, not \"" + text + "\"";
                return result;
            }
        } else if (flag == "--resources") {
            if (!value(options.resources)) {
                return result;
            }
        } else if (flag == "--data") {
            if (!value(options.data)) {
                return result;
            }
        } else if (flag == "--script") {
            if (!value(options.script)) {
                return result;
            }
        } else if (flag == "--export-save") {
            if (!value(options.exportSave)) {
                return result;
            }
        } else if (flag == "--import-save") {
            if (!value(options.importSave)) {
                return result;
            }
        } else if (flag == "--record") {
            if (!value(options.record)) {
                return result;
            }
        } else if (flag == "--frame-times") {
            if (!value(options.frameTimes)) {
                return result;
            }
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text)) {
                return result;
            }
            if (!parseInteger(text, seed)) {
                result.error = "--seed needs a whole number of 0 or more, not \"" + text + "\"";
                return result;
            }
            options.seed = seed;
        } else if (flag == "--clock") {
            std::int64_t clock = 0;
            if (!value(text)) {
                return result;
            }
            // The type is signed, so "-5" parses and has to be refused by the range check; 0 is
            // allowed.
            if (!parseInteger(text, clock) || clock < 0) {
                result.error = "--clock needs seconds since 1970, not \"" + text + "\"";
                return result;
            }
            options.clock = clock;
        } else if (flag == "--scale") {
            float scale = 0;
            if (!value(text)) {
                return result;
            }
            // Both bounds are included: "0.05" reads as the same float as 0.05f and passes.
            if (!parseFloat(text, scale) || scale < 0.05f || scale > 8) {
                result.error = "--scale needs a number from 0.05 to 8, not \"" + text + "\"";
                return result;
            }
            options.scale = scale;
        } else if (flag == "--frames") {
            std::uint64_t frames = 0;
            if (!value(text)) {
                return result;
            }
            if (!parseInteger(text, frames) || frames == 0) {
                result.error = "--frames needs a whole number above 0, not \"" + text + "\"";
                return result;
            }
            options.frames = frames;
        } else {
            result.error = "unknown argument \"" + flag + "\"";
            return result;
        }
    }
    if (!options.exportSave.empty() && !options.importSave.empty()) {
        result.error = "--export-save and --import-save cannot be given together";
        return result;
    }
    // Both are empty when not given and would compare equal, hence the test for an empty record
    // first.
    if (!options.record.empty() && options.record == options.script) {
        result.error = "--record would overwrite the --script it plays";
        return result;
    }
    // Checked last because --data may come anywhere among the arguments. Help and version are let
    // through, so they work without a writable folder.
    if (options.data.empty() && !options.help && !options.version) {
        result.error = "no writable folder: set XDG_DATA_HOME or HOME, or give --data DIR";
    }
    return result;
}

// The flag wins over the environment, which is then not even looked at. A bad environment value
// only fills warning and falls back to info, whereas a bad --log-level is an error in parse. In
// the other cases warning is left untouched.
engine::LogLevel CommandLine::logLevel(const Options& options, const char* environment,
                                       std::string& warning) {
    if (options.logLevel) {
        return *options.logLevel;
    }
    if (environment && *environment) {
        if (std::optional<engine::LogLevel> level = engine::parseLogLevel(environment)) {
            return *level;
        }
        warning = std::string("MIRUMOKO_LOG needs debug, info, warning or error, not \"") +
                  environment + "\"; showing info";
    }
    return engine::LogLevel::Info;
}

// The flags, defaults and limits in this text are written out by hand, so a change in parse or the
// default folders needs the same change here.
std::string CommandLine::usage(const std::string& program) {
    return "Usage: " + program +
           " [flags]\n"
           "Plays Mirumoko in a window, or without one.\n"
           "\n"
           "  --headless        no window: software drawing, frames of 1/60 s as fast as\n"
           "                    possible, the wall clock moving one second per 60 frames\n"
           "  --resources DIR   the packed content (default: ../share/mirumoko beside the\n"
           "                    program when installed, else the built resources)\n"
           "  --data DIR        the writable folder for the saved state\n"
           "                    (default: $XDG_DATA_HOME/mirumoko or ~/.local/share/mirumoko)\n"
           "  --seed N          seed of the random source (default: a fresh one, logged)\n"
           "  --clock EPOCH     the wall clock's first second (default: the system time)\n"
           "  --script FILE     play the timed inputs of FILE (at most 16 MiB), then end the\n"
           "                    game\n"
           "  --scale F         pixels per design point (default: fit the display; 1 headless)\n"
           "  --frames N        end the game after N frames at the latest\n"
           "  --log-level L     debug, info, warning or error (default: $MIRUMOKO_LOG, else\n"
           "                    info)\n"
           "  --dev             the developer's keys: F5 moves the wall clock 10 minutes ahead\n"
           "  --frame-times FILE  write each frame's CPU time and time since start to FILE\n"
           "  --export-save FILE  write the whole saved game to FILE and end (no game runs)\n"
           "  --import-save FILE  start by showing what the saved game in FILE holds and\n"
           "                    asking whether it should replace this one (kept beside it)\n"
           "  --record FILE     write every input of the session to FILE as a script;\n"
           "                    --script FILE with the same flags plays the session again\n"
           "  --version         the game's version\n"
           "  --help            this text\n"
           "\n"
           "In the window: the mouse is the finger and its wheel scrolls lists, Backspace the\n"
           "back key, Escape closes the topmost dialog (else the back key), Enter presses the\n"
           "topmost dialog's OK button, F1 the menu key, F11 or Alt+Enter switches\n"
           "fullscreen; with --dev, F5 moves the wall clock 10 minutes ahead.\n"
           "\n"
           "Script lines: wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | wheel X Y LINES |\n"
           "key back | key escape | key enter | key menu | background | foreground |\n"
           "clock +SECONDS | screenshot FILE.png | quit | press X Y | move X Y | release X Y\n"
           "(design points of the 640 x 1136 screen, y up from the bottom; # starts a comment)\n";
}

} // namespace runtime
