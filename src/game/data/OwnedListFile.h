#pragma once

#include "game/data/SavedFiles.h"
#include "game/data/Table.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// One [id, count] pair of an owned list.
struct OwnedEntry {
    int id = 0;
    int count = 0;
    friend bool operator==(const OwnedEntry&, const OwnedEntry&) = default;
};
using OwnedList = std::vector<OwnedEntry>;

// The counts a list may hold.
struct CountRange {
    int low;
    int high;
};
inline constexpr CountRange kFoodCounts{0, 10};
inline constexpr CountRange kItemCounts{0, 1};
inline constexpr CountRange kGoodsCounts{0, 1};

// "haveitem.plist", "havefood.plist", "havegoods.plist" and "havechara.plist".
class OwnedListFile {
public:
    // writablePath is the writable folder (ending with '/'); the kind names file and key.
    // Entries that are not a pair of decimal texts are dropped.
    static OwnedList read(const std::string& writablePath, const saved::OwnedFile& kind);
    static bool write(const std::string& writablePath, const saved::OwnedFile& kind,
                      const OwnedList& list);
};

// The count of the first pair with this id; 0 when there is none.
int ownedCount(const OwnedList& list, int id);

// True when the pot of this item row counts as owned: the first pot always does, another when
// its stock is above 0.
bool potOwned(int itemId, const OwnedList& ownedItems);

// One pair per table row whose id (column 0) is at least 1, in table order, with the count of
// the saved list (0 where missing), clamped into limits when given. Pairs of ids the table does
// not know are left out.
OwnedList normalizeOwnedList(const OwnedList& saved, const Table& table,
                             std::optional<CountRange> limits = std::nullopt);

} // namespace game
