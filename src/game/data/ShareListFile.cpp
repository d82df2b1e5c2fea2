/*
 * Ties the list of shared cats to its one key and leaves the work to ListFile, so that reading and
 * writing agree on where the ids are.
 */
#include "game/data/ShareListFile.h"

#include "game/data/ListFile.h"
#include "game/data/SavedFiles.h"

namespace game {

std::optional<std::vector<int>> ShareListFile::fromSaved(const engine::plist::Value& root) {
    return ListFile::valuesOf(root, saved::kTweetKey);
}

std::vector<int> ShareListFile::read(const std::string& path) {
    return ListFile::readValues(path, saved::kTweetKey);
}

bool ShareListFile::write(const std::string& path, const std::vector<int>& charaIds) {
    return ListFile::writeValues(path, saved::kTweetKey, charaIds);
}

} // namespace game
