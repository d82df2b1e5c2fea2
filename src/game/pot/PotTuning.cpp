#include "game/pot/PotTuning.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace game {

namespace {

int addSaturated(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// A decimal cell truncated towards zero, kept within int.
int truncated(double value) {
    if (!(value > INT_MIN) || !(value < INT_MAX)) {
        return value > 0 ? INT_MAX : (value < 0 ? INT_MIN : 0);
    }
    return static_cast<int>(value);
}

} // namespace

bool potOwned(int itemId, const OwnedList& ownedItems) {
    return itemId == 1 || ownedCount(ownedItems, itemId) > 0;
}

PotTuning PotTuning::fromTables(const Table& start, const Table& item,
                                const OwnedList& ownedItems) {
    PotTuning tuning;
    static const TableRow kNoRow;
    const TableRow& first = start.empty() ? kNoRow : start.front();
    tuning.minGap = cellInt(first, 0);
    tuning.maxGap = cellInt(first, 1);
    tuning.maxCharaOut = cellInt(first, 2);
    tuning.coinRate = truncated(cellDecimal(first, 3));
    tuning.minSubGap = cellInt(first, 5);
    tuning.maxSubGap = cellInt(first, 6);
    tuning.maxSubOut = cellInt(first, 7);
    if (cellInt(first, 8) > 0) {
        tuning.subPool.push_back(cellInt(first, 8));
    }

    for (const TableRow& row : item) {
        const int id = cellInt(row, 0);
        if (id < 1 || !potOwned(id, ownedItems)) {
            continue;
        }
        tuning.minGap = addSaturated(tuning.minGap, cellInt(row, 5));
        tuning.maxGap = addSaturated(tuning.maxGap, cellInt(row, 6));
        tuning.maxCharaOut = addSaturated(tuning.maxCharaOut, cellInt(row, 7));
        tuning.coinRate = truncated(static_cast<double>(tuning.coinRate) + cellDecimal(row, 8));
        tuning.minSubGap = addSaturated(tuning.minSubGap, cellInt(row, 10));
        tuning.maxSubGap = addSaturated(tuning.maxSubGap, cellInt(row, 11));
        tuning.maxSubOut = addSaturated(tuning.maxSubOut, cellInt(row, 12));
        if (cellInt(row, 13) > 0) {
            tuning.subPool.push_back(cellInt(row, 13));
        }
    }
    return tuning;
}

} // namespace game
