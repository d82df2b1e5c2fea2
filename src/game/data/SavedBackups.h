#pragma once

#include "engine/storage/PlistValue.h"
#include "engine/storage/SaveBackups.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::saved {

// Generations of every saved property list kept in "backups/".
inline constexpr int kBackupGenerations = 3;

// Keeps the property lists of the writable folder. A good one parses, holds a dictionary, as
// every file the game writes does, and its reader can take every value in it (a number that is
// not a saved number makes the whole file unreadable, never a value read as missing).
engine::SaveBackups::Policy backupPolicy();
bool isGoodSavedFile(std::string_view name, std::string_view data);

// True when every value of a good file is one the game can reach (SavedRanges.h): what an
// imported file must hold. The readers hold other values at the nearest end of their range.
bool holdsReachableValues(std::string_view name, std::string_view data);

// At start, before anything is read: completes a commit cut short (and removes stale
// temporaries), keeps copies from now on and restores what cannot be read. The names restored
// (the player is told over the first screen after the splash).
std::vector<std::string> openSavedFolder(const std::string& writablePath);

// The one way a saved property list is read. `take` is called with the file's dictionary and
// answers false when it holds what its reader cannot take. A file that does not parse, holds
// no dictionary or is refused is unreadable: it is moved aside (NAME.corrupt) and its newest
// good copy is put in its place and read instead (the player is told over the next screen);
// without one it reads as missing. False when there is nothing to read.
bool readSavedRoot(const std::string& path,
                   const std::function<bool(const engine::plist::Value&)>& take);
// readSavedRoot with a quicker way for a text laid out as the game writes it: `quick` is called
// with the file's text first and answers true when it took it whole; a text it answers false
// for goes to the property-list reader and `take` as any file.
bool readSavedRoot(const std::string& path, const std::function<bool(std::string_view)>& quick,
                   const std::function<bool(const engine::plist::Value&)>& take);

// readSavedRoot for a reader that gives nullopt for what it cannot take: what it gave the
// file, or nullopt when there is none to read.
template <typename Take>
auto readSavedFile(const std::string& path, Take take)
    -> decltype(take(std::declval<const engine::plist::Value&>())) {
    decltype(take(std::declval<const engine::plist::Value&>())) result;
    readSavedRoot(path, [&](const engine::plist::Value& root) {
        result = take(root);
        return result.has_value();
    });
    return result;
}

// readSavedFile with a reader of the written text first (readSavedRoot's `quick`), which gives
// what `take` would give for that text, or nullopt for a text it does not know.
template <typename Quick, typename Take>
auto readSavedFile(const std::string& path, Quick quick, Take take)
    -> decltype(take(std::declval<const engine::plist::Value&>())) {
    decltype(take(std::declval<const engine::plist::Value&>())) result;
    readSavedRoot(
        path,
        [&](std::string_view text) {
            result = quick(text);
            return result.has_value();
        },
        [&](const engine::plist::Value& root) {
            result = take(root);
            return result.has_value();
        });
    return result;
}

} // namespace game::saved
