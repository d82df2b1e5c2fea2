#pragma once

#include <string>
#include <vector>

namespace game {

// "tweetchara.plist": the ids of the cats whose card was shared, key "tweet".
class ShareListFile {
public:
    // Entries that are not decimal texts are dropped.
    static std::vector<int> read(const std::string& path);
    static bool write(const std::string& path, const std::vector<int>& charaIds);
};

} // namespace game
