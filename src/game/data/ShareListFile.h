#pragma once

#include "engine/storage/PlistValue.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// "tweetchara.plist": the ids of the cats whose card was shared, key "tweet".
class ShareListFile {
public:
    // The ids of a saved dictionary; nullopt when one is not a saved number fitting an int
    // (the file cannot be read).
    static std::optional<std::vector<int>> fromSaved(const engine::plist::Value& root);
    // A missing file gives an empty list, as does an unreadable one without a good copy
    // (saved::readSavedFile).
    static std::vector<int> read(const std::string& path);
    static bool write(const std::string& path, const std::vector<int>& charaIds);
};

} // namespace game
