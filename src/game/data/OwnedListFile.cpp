/*
 * Loads and saves lists of id and count pairs, and answers questions about them. The file access
 * goes through ListFile as rows of two cells, with the kind choosing file and key. Normalizing
 * rebuilds a loaded list against a table, so that it has one pair for each usable row.
 */
#include "game/data/OwnedListFile.h"

#include "game/data/GameNumbers.h"
#include "game/data/ListFile.h"
#include "game/data/SavedNumber.h"
#include "game/data/TableColumns.h"

#include <algorithm>

namespace game {

OwnedList OwnedListFile::read(const std::string& writablePath, const saved::OwnedFile& kind) {
    OwnedList list;
    for (const ListFile::Row& row :
         ListFile::readRows(saved::pathIn(writablePath, kind.file), kind.key, 2, 2)) {
        // Cells are 64 bits wide, so the range is checked before narrowing. A count of 5000000000
        // drops its pair instead of turning into another number.
        if (fitsInt(row[0]) && fitsInt(row[1])) {
            list.push_back({static_cast<int>(row[0]), static_cast<int>(row[1])});
        }
    }
    return list;
}

bool OwnedListFile::write(const std::string& writablePath, const saved::OwnedFile& kind,
                          const OwnedList& list) {
    std::vector<ListFile::Row> rows;
    rows.reserve(list.size());
    for (const OwnedEntry& entry : list) {
        rows.push_back({entry.id, entry.count});
    }
    return ListFile::writeRows(saved::pathIn(writablePath, kind.file), kind.key, rows);
}

int ownedCount(const OwnedList& list, int id) {
    for (const OwnedEntry& entry : list) {
        // The first match wins, so a later pair with the same id has no effect.
        if (entry.id == id) {
            return entry.count;
        }
    }
    return 0;
}

bool potOwned(int itemId, const OwnedList& ownedItems) {
    return itemId == numbers::kFirstPot || ownedCount(ownedItems, itemId) > 0;
}

OwnedList normalizeOwnedList(const OwnedList& saved, const Table& table,
                             std::optional<CountRange> limits) {
    OwnedList list;
    list.reserve(table.size());
    for (const TableRow& row : table) {
        const int id = cellInt(row, col::kId);
        if (id < 1) {
            continue;
        }
        int count = ownedCount(saved, id);
        if (limits) {
            // With limits 0 to 10, a saved 15 becomes 10 and a saved -2 becomes 0. std::clamp
            // needs low to be no greater than high.
            count = std::clamp(count, limits->low, limits->high);
        }
        list.push_back({id, count});
    }
    return list;
}

} // namespace game
