/*
 * Converts album lists between AlbumEntry values and the plain number rows that ListFile stores,
 * one entry to a row of id, time and flag, with read() and write() as the two directions.
 */
#include "game/data/AlbumListFile.h"

#include "game/data/ListFile.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedFiles.h"
#include "game/data/SavedNumber.h"

#include <algorithm>

namespace game {

std::optional<AlbumList> AlbumListFile::fromSaved(const engine::plist::Value& root) {
    const std::optional<std::vector<ListFile::Row>> rows =
        ListFile::rowsOf(root, saved::kAlbumKey, 1, 3);
    if (!rows) {
        return std::nullopt;
    }
    AlbumList list;
    list.reserve(rows->size());
    for (const ListFile::Row& row : *rows) {
        // Checked before the casts below, which would otherwise turn a number too large for an int
        // into a wrong id or flag. One bad row rejects the whole list instead of silently dropping
        // an entry.
        if (!fitsInt(row[0]) || !fitsInt(row[2])) {
            return std::nullopt;
        }
        list.push_back({static_cast<int>(row[0]), row[1], static_cast<int>(row[2])});
    }
    return list;
}

AlbumList AlbumListFile::read(const std::string& path) {
    return saved::readSavedFile(path, fromSaved).value_or(AlbumList{});
}

bool AlbumListFile::write(const std::string& path, const AlbumList& list) {
    std::vector<ListFile::Row> rows;
    rows.reserve(list.size());
    for (const AlbumEntry& entry : list) {
        rows.push_back({entry.id, entry.firstTime, entry.flag});
    }
    return ListFile::writeRows(path, saved::kAlbumKey, rows);
}

bool albumContains(const AlbumList& list, int id) {
    return std::any_of(list.begin(), list.end(),
                       [id](const AlbumEntry& entry) { return entry.id == id; });
}

} // namespace game
