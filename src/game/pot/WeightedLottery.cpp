#include "game/pot/WeightedLottery.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// Lotteries stay far below this; it keeps the running sums from overflowing on odd data.
constexpr std::int64_t kMostChances = std::int64_t{1} << 62;

} // namespace

void WeightedLottery::add(int id, std::int64_t weight) {
    if (weight <= 0 || total_ >= kMostChances) {
        return;
    }
    total_ += std::min(weight, kMostChances - total_);
    ids_.push_back(id);
    runningTotals_.push_back(total_);
}

std::int64_t WeightedLottery::weightOf(int id) const {
    std::int64_t weight = 0;
    std::int64_t before = 0;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id) {
            weight += runningTotals_[i] - before;
        }
        before = runningTotals_[i];
    }
    return weight;
}

int WeightedLottery::idForTicket(std::int64_t ticket) const {
    // The first entry whose running total is above the ticket.
    const auto it = std::upper_bound(runningTotals_.begin(), runningTotals_.end(), ticket);
    if (it == runningTotals_.end()) {
        return ids_.empty() ? 0 : ids_.back();
    }
    return ids_[static_cast<std::size_t>(it - runningTotals_.begin())];
}

int WeightedLottery::draw(engine::Random& random) const {
    if (total_ <= INT_MAX) {
        return idForTicket(random.below(static_cast<int>(total_)));
    }
    // Only odd data gets here: a 64-bit draw from the same source.
    return idForTicket(
        static_cast<std::int64_t>(random.nextRaw() % static_cast<std::uint64_t>(total_)));
}

} // namespace game
