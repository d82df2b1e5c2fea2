#pragma once

#include "engine/storage/PlistValue.h"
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

// The counts a list may hold (SavedRanges.h).
using saved::CountRange;
using saved::kFoodCounts;
using saved::kGoodsCounts;
using saved::kItemCounts;

// "haveitem.plist", "havefood.plist", "havegoods.plist" and "havechara.plist".
class OwnedListFile {
public:
    // The pairs of a saved dictionary, each count held within the kind's counts; nullopt when
    // an entry is not a pair of saved numbers that fit an int (the file cannot be read).
    static std::optional<OwnedList> fromSaved(const engine::plist::Value& root,
                                              const saved::OwnedFile& kind);
    // True when every count there is within the kind's counts, as an imported file must be.
    static bool holdsReachableCounts(const engine::plist::Value& root,
                                     const saved::OwnedFile& kind);

    // writablePath is the writable folder (ending with '/'); the kind names file and key. A
    // missing file gives an empty list, as does an unreadable one without a good copy
    // (saved::readSavedFile).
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
