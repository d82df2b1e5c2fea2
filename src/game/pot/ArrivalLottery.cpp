/*
 * Works out which cats can arrive and how likely each one is. A pool is first filtered from the
 * rare table, then combined with the chara table into a weighted lottery. The expanded list spells
 * out the same odds entry by entry, so a change to the weighting has to keep both in step.
 */
#include "game/pot/ArrivalLottery.h"

#include "game/data/GameNumbers.h"
#include "game/data/TableColumns.h"
#include <cstdint>

namespace game {

ArrivalPool ArrivalLottery::pool(const Table& rare, int timeId, int foodId, int collectedTotal) {
    ArrivalPool pool;
    for (const TableRow& row : rare) {
        if (cellInt(row, col::rare::kId) < 1) {
            continue;
        }
        const int rowTime = cellInt(row, col::rare::kTimeId);
        const int rowFood = cellInt(row, col::rare::kFoodId);
        // A 0 in either column matches everything. For time 2 and food 3, a row with 0 and 3
        // enters the pool, while one with 2 and 4 does not.
        if ((rowTime == 0 || rowTime == timeId) && (rowFood == 0 || rowFood == foodId) &&
            cellInt(row, col::rare::kCopies) > 0) {
            pool.push_back({cellInt(row, col::rare::kCharaId), cellInt(row, col::rare::kCopies)});
        }
    }
    // The two limits are tested separately, so a total above both adds both cats: option 3 then
    // brings ids 53 and 58. An option outside the range adds neither.
    if (timeId >= 1 && timeId <= numbers::kSpecialTimeOptions) {
        if (collectedTotal > kFirstSpecialAbove) {
            pool.push_back({numbers::kFirstSpecialOffset + timeId, kSpecialCount});
        }
        if (collectedTotal > kSecondSpecialAbove) {
            pool.push_back({numbers::kSecondSpecialOffset + timeId, kSpecialCount});
        }
    }
    return pool;
}

// The cast makes the product 64 bits wide before it can overflow an int. Multiplying comes before
// dividing: weight 10, foodRate 3 and rarity 4 give 10 + 12 / 5 = 12, while 3 / 5 first would lose
// the bonus.
std::int64_t ArrivalLottery::occurrenceWeight(const TableRow& charaRow, int foodRate) {
    return cellInt(charaRow, col::chara::kWeight) +
           static_cast<std::int64_t>(foodRate) * cellInt(charaRow, col::chara::kRarity) / 5;
}

WeightedLottery ArrivalLottery::build(const ArrivalPool& pool, const Table& chara, int foodRate) {
    WeightedLottery lottery;
    for (const PoolEntry& entry : pool) {
        const TableRow* row = findRow(chara, entry.charaId);
        // Skipping counts of zero or less also protects the division by entry.count below.
        if (row == nullptr || entry.count <= 0) {
            continue;
        }
        const std::int64_t weight = occurrenceWeight(*row, foodRate);
        if (weight > 0) {
            // Saturates on odd data instead of overflowing; the lottery caps its total anyway.
            const bool fits = weight <= INT64_MAX / entry.count;
            // Weight 12 with count 3 goes in as 36, the number of entries expandedList pushes for
            // it.
            lottery.add(entry.charaId, fits ? weight * entry.count : INT64_MAX);
        }
    }
    return lottery;
}

// The length is the sum of weight times count, so memory grows with the weights, whereas build()
// makes at most one add per pool entry.
std::vector<int> ArrivalLottery::expandedList(const ArrivalPool& pool, const Table& chara,
                                              int foodRate) {
    std::vector<int> list;
    for (const PoolEntry& entry : pool) {
        for (int occurrence = 0; occurrence < entry.count; ++occurrence) {
            const TableRow* row = findRow(chara, entry.charaId);
            if (row == nullptr) {
                continue;
            }
            const std::int64_t weight = occurrenceWeight(*row, foodRate);
            for (std::int64_t k = 0; k < weight; ++k) {
                list.push_back(entry.charaId);
            }
        }
    }
    return list;
}

} // namespace game
