#pragma once

#include "game/data/GameNumbers.h"
#include "game/data/Table.h"
#include "game/pot/WeightedLottery.h"

#include <cstdint>
#include <vector>

namespace game {

// One line of a simmer's pool: a cat that enters it `count` times.
struct PoolEntry {
    int charaId = 0;
    int count = 0;
    friend bool operator==(const PoolEntry&, const PoolEntry&) = default;
};
using ArrivalPool = std::vector<PoolEntry>;

// Which cat knocks: the pool of a simmer and the lottery drawn from it at every arrival.
class ArrivalLottery {
public:
    // Cats with this many collections and more bring the first and the second special cat of
    // the time option (ids 50 + option and 55 + option, options 1 to 5).
    static constexpr int kFirstSpecialAbove = numbers::kFirstSpecialAbove;
    static constexpr int kSecondSpecialAbove = numbers::kSecondSpecialAbove;
    static constexpr int kSpecialCount = numbers::kSpecialCopies;

    // The rare rows (id >= 1) for this time option (c1 0 or timeId) and food (c2 0 or foodId),
    // in table order, then the special cats of the option.
    static ArrivalPool pool(const Table& rare, int timeId, int foodId, int collectedTotal);

    // Chances one pool occurrence of this cat adds: c5 + (foodRate * c4) / 5, whole division.
    static std::int64_t occurrenceWeight(const TableRow& charaRow, int foodRate);

    // The lottery the arrivals of one roll draw from, built once per roll: each occurrence of a
    // cat adds its weight, so every cat has exactly the chance it has in the expanded list.
    // Cats the chara table does not know add nothing.
    static WeightedLottery build(const ArrivalPool& pool, const Table& chara, int foodRate);

    // Reference only (statistics test, benchmark): the literal list with every pool
    // occurrence entered weight times, from which one element is drawn uniformly.
    static std::vector<int> expandedList(const ArrivalPool& pool, const Table& chara, int foodRate);
};

} // namespace game
