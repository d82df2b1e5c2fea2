#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Preferences;
}

namespace game {

// The whole saved state as one file, to move a game to another device ("データ引き継ぎ"):
// every saved property list, the preference store among them, with the moment it was made.
//
//   MIRUMOKO-SAVE 1          the format and its version
//   size 12345               the bytes of the body
//   crc32 0123abcd           the CRC-32 of the body
//   <body>                   a property list: "made" (seconds), "files" (name -> whole text)
//
// A file is taken only whole: another format, a newer version, a short or changed body, a
// body that does not hold a save, or a save holding a value no game can reach
// (saved::holdsReachableValues) is refused before anything changes.
class SaveTransfer {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kMagic = "MIRUMOKO-SAVE";
    static constexpr std::string_view kExtension = ".mirumoko";

    // Every file that travels, in the order they are written.
    static const std::vector<std::string_view>& savedFileNames();

    enum class Problem {
        None,
        Unreadable,    // the file cannot be opened or read
        NotASave,      // not a file of ours at all
        NewerVersion,  // made by a newer version of the game
        Truncated,     // shorter than it says
        WrongChecksum, // changed since it was made
        Damaged,       // whole and ours, but it does not hold a game
        Unreachable,   // it holds values no game can reach (a negative purse, a count over
                       // its limit)
        NothingSaved,  // (export) the folder holds no game yet
        CannotWrite,   // the file, or the copy of the current game, could not be written
    };
    // What to tell the person who gave the file, in a sentence.
    static std::string describe(Problem problem);

    // What the preview shows.
    struct Summary {
        int level = 1;
        std::int64_t coins = 0;
        int catsMet = 0;
        std::int64_t made = 0; // seconds since 1970
    };

    struct Contents {
        std::int64_t made = 0;
        std::vector<std::pair<std::string, std::string>> files; // name, whole text
        Summary summary() const;
        const std::string* file(std::string_view name) const;
    };

    // The saved state of a folder (its name ends with '/'), as reads see it now.
    static std::optional<Contents> collect(const std::string& writablePath, std::int64_t now,
                                           Problem& problem);
    static std::string encode(const Contents& contents);
    static std::optional<Contents> decode(std::string_view bytes, Problem& problem);

    // Writes the saved state of the folder to `file` (the path used as given, never built into
    // a command), atomically. The summary of what was written when `summary` is given.
    static Problem exportTo(const std::string& writablePath, const std::string& file,
                            std::int64_t now, Summary* summary = nullptr);
    static std::optional<Contents> readFrom(const std::string& file, Problem& problem);

    // Replaces the saved state of the folder with `contents` in one commit. The current game is
    // first written beside it as "mirumoko-before-import-…" (its path in `keptAs`); when that
    // cannot be written nothing changes. `prefs` is the running store of the folder.
    static Problem importInto(const std::string& writablePath, const Contents& contents,
                              engine::Preferences& prefs, std::int64_t now,
                              std::string* keptAs = nullptr);

    // "STEM-YYYYMMDD-HHMMSS.mirumoko" for a moment, in local time.
    static std::string fileNameFor(std::string_view stem, std::int64_t second);
    // "YYYY年M月D日 H:MM", local time.
    static std::string madeText(std::int64_t second);
};

} // namespace game
