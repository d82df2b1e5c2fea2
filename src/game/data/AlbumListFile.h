#pragma once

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
    // An entry needs a decimal id in column 0; the time and flag are 0 when absent. Entries of
    // any other shape are dropped.
    static AlbumList read(const std::string& path);
    static bool write(const std::string& path, const AlbumList& list);
};

// True when some entry has this id.
bool albumContains(const AlbumList& list, int id);

} // namespace game
