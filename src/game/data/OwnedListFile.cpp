/*
 * Turns saved [id, count] pairs into an OwnedList and back, with the given kind naming the file,
 * the key and the range of counts. read hands the parsed dictionary to fromSaved, which shares
 * savedPairs with holdsReachableCounts, so both accept the same shapes. They differ only on a
 * count out of range: fromSaved pulls it into range, while holdsReachableCounts answers false.
 */
#include "game/data/OwnedListFile.h"

#include "game/data/GameNumbers.h"
#include "game/data/ListFile.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedNumber.h"
#include "game/data/TableColumns.h"

#include <algorithm>

namespace game {

namespace {

constexpr std::size_t kPairWidth = 2;

// The pairs as they are saved, counts not yet held in range.
std::optional<OwnedList> savedPairs(const engine::plist::Value& root,
                                    const saved::OwnedFile& kind) {
    const std::optional<std::vector<ListFile::Row>> rows =
        ListFile::rowsOf(root, kind.key, kPairWidth, kPairWidth);
    if (!rows) {
        return std::nullopt;
    }
    OwnedList list;
    list.reserve(rows->size());
    for (const ListFile::Row& row : *rows) {
        // Cells arrive 64 bits wide, and a plain cast would turn 4294967297 into 1. One cell that
        // does not fit refuses the whole list, so no pair is dropped unnoticed.
        if (!fitsInt(row[0]) || !fitsInt(row[1])) {
            return std::nullopt;
        }
        list.push_back({static_cast<int>(row[0]), static_cast<int>(row[1])});
    }
    return list;
}

} // namespace

std::optional<OwnedList> OwnedListFile::fromSaved(const engine::plist::Value& root,
                                                  const saved::OwnedFile& kind) {
    std::optional<OwnedList> list = savedPairs(root, kind);
    if (list) {
        for (OwnedEntry& entry : *list) {
            entry.count = kind.counts.clamp(entry.count);
        }
    }
    return list;
}

bool OwnedListFile::holdsReachableCounts(const engine::plist::Value& root,
                                         const saved::OwnedFile& kind) {
    const std::optional<OwnedList> list = savedPairs(root, kind);
    // An unreadable list answers false, but an empty one answers true, since all_of holds over no
    // entries.
    return list && std::all_of(list->begin(), list->end(), [&kind](const OwnedEntry& entry) {
               return kind.counts.holds(entry.count);
           });
}

OwnedList OwnedListFile::read(const std::string& writablePath, const saved::OwnedFile& kind) {
    return saved::readSavedFile(
               saved::pathIn(writablePath, kind.file),
               [&kind](const engine::plist::Value& root) { return fromSaved(root, kind); })
        .value_or(OwnedList{});
}

bool OwnedListFile::write(const std::string& writablePath, const saved::OwnedFile& kind,
                          const OwnedList& list) {
    std::vector<ListFile::Row> rows;
    rows.reserve(list.size());
    // Counts go out as they are; the clamp to the kind's range happens when the file is read
    // again.
    for (const OwnedEntry& entry : list) {
        rows.push_back({entry.id, entry.count});
    }
    return ListFile::writeRows(saved::pathIn(writablePath, kind.file), kind.key, rows);
}

int ownedCount(const OwnedList& list, int id) {
    for (const OwnedEntry& entry : list) {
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
        // An id missing from the saved list starts at 0 and is clamped too, so a low limit of 1
        // would give it 1. With limits 0 to 3, table ids 1 and 2 and saved pairs [2, 5] and [9,
        // 1], the result is [1, 0] and [2, 3].
        int count = ownedCount(saved, id);
        if (limits) {
            count = std::clamp(count, limits->low, limits->high);
        }
        list.push_back({id, count});
    }
    return list;
}

} // namespace game
