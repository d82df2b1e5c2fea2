#pragma once

#include "game/data/OwnedListFile.h"
#include "game/data/Table.h"

#include <vector>

namespace game {

// What the owned pots make of the start row: how often and how many cats come, what they pay,
// and what turns up outside. Built once when the pot screen is built.
struct PotTuning {
    int minGap = 0;           // shortest seconds between cat arrivals
    int maxGap = 0;           // upper bound (exclusive) of those seconds
    int maxCharaOut = 0;      // most cats on screen
    int coinRate = 0;         // whole multiplier of a cat's coin value
    int minSubGap = 0;        // shortest seconds between foods outside
    int maxSubGap = 0;        // upper bound (exclusive) of those seconds
    int maxSubOut = 0;        // most foods outside at once
    std::vector<int> subPool; // food ids that can turn up outside, repeats count again

    // The first row of the start table plus every owned item row (item 1 always counts as
    // owned, another when its stock is above 0). The coin rate is truncated after each
    // addition, so a half added by one pot is lost. Sums stay within int.
    static PotTuning fromTables(const Table& start, const Table& item, const OwnedList& ownedItems);
};

} // namespace game
