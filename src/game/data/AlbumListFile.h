#pragma once

#include "engine/storage/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One entry of an album list: [id, second first collected, flag ("0")].
struct AlbumEntry {
    int id = 0;
    std::int64_t firstTime = 0;
    int flag = 0;
    friend bool operator==(const AlbumEntry&, const AlbumEntry&) = default;
};
using AlbumList = std::vector<AlbumEntry>;

// "albch.plist" (cats met) and "albsub.plist" (foods met), both under the key "chara".
class AlbumListFile {
public:
    // The entries of a saved dictionary. An entry needs an id in column 0; the time and flag
    // are 0 when absent. nullopt when an entry is of another shape or a cell is not a saved
    // number (id and flag fitting an int): the file cannot be read.
    static std::optional<AlbumList> fromSaved(const engine::plist::Value& root);
    // A missing file gives an empty list, as does an unreadable one without a good copy
    // (saved::readSavedFile).
    static AlbumList read(const std::string& path);
    static bool write(const std::string& path, const AlbumList& list);
};

// True when some entry has this id.
bool albumContains(const AlbumList& list, int id);

} // namespace game
