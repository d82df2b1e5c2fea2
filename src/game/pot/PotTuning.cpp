/*
 * Adds the cells of every owned item row to the first start row, giving one set of gaps, limits,
 * coin rate and outside foods. SimmerStart passes these numbers on to the rolls. The result is a
 * snapshot: an item bought later has no effect until it is built again.
 */
#include "game/pot/PotTuning.h"

#include "game/data/TableColumns.h"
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
    // The negated comparisons also catch NaN, which ends up as 0. Casting a double outside the
    // range of int would be undefined, so 1e10 becomes INT_MAX before any cast.
    if (!(value > INT_MIN) || !(value < INT_MAX)) {
        return value > 0 ? INT_MAX : (value < 0 ? INT_MIN : 0);
    }
    return static_cast<int>(value);
}

} // namespace

PotTuning PotTuning::fromTables(const Table& start, const Table& item,
                                const OwnedList& ownedItems) {
    PotTuning tuning;
    static const TableRow kNoRow;
    const TableRow& first = start.empty() ? kNoRow : start.front();
    tuning.minGap = cellInt(first, col::start::kMinGap);
    tuning.maxGap = cellInt(first, col::start::kMaxGap);
    tuning.maxCharaOut = cellInt(first, col::start::kMaxCharaOut);
    tuning.coinRate = truncated(cellDecimal(first, col::start::kCoinRate));
    tuning.minSubGap = cellInt(first, col::start::kMinSubGap);
    tuning.maxSubGap = cellInt(first, col::start::kMaxSubGap);
    tuning.maxSubOut = cellInt(first, col::start::kMaxSubOut);
    if (cellInt(first, col::start::kSubFood) > 0) {
        tuning.subPool.push_back(cellInt(first, col::start::kSubFood));
    }

    for (const TableRow& row : item) {
        const int id = cellInt(row, col::item::kId);
        if (id < 1 || !potOwned(id, ownedItems)) {
            continue;
        }
        // Item cells are added, not substituted, so a negative cell shortens a gap or lowers a
        // limit.
        tuning.minGap = addSaturated(tuning.minGap, cellInt(row, col::item::kMinGap));
        tuning.maxGap = addSaturated(tuning.maxGap, cellInt(row, col::item::kMaxGap));
        tuning.maxCharaOut =
            addSaturated(tuning.maxCharaOut, cellInt(row, col::item::kMaxCharaOut));
        // Starting from 1, two items of 0.5 each leave the rate at 1: 1.5 is cut to 1 both times.
        tuning.coinRate = truncated(static_cast<double>(tuning.coinRate) +
                                    cellDecimal(row, col::item::kCoinRate));
        tuning.minSubGap = addSaturated(tuning.minSubGap, cellInt(row, col::item::kMinSubGap));
        tuning.maxSubGap = addSaturated(tuning.maxSubGap, cellInt(row, col::item::kMaxSubGap));
        tuning.maxSubOut = addSaturated(tuning.maxSubOut, cellInt(row, col::item::kMaxSubOut));
        // A cell of 0 or less adds no food. Repeated ids are kept, since subLottery enters each
        // one separately.
        if (cellInt(row, col::item::kSubFood) > 0) {
            tuning.subPool.push_back(cellInt(row, col::item::kSubFood));
        }
    }
    return tuning;
}

} // namespace game
