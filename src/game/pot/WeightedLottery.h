#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

namespace game {

// A lottery of ids, each entered with a weight: an id entered with weight w has w chances in
// the total. It holds one running sum per entry, so a draw is one uniform number below the
// total and a binary search, however large the weights.
class WeightedLottery {
public:
    // Adds `weight` chances for id; a weight of 0 or less adds nothing.
    void add(int id, std::int64_t weight);

    bool empty() const { return total_ == 0; }
    std::int64_t total() const { return total_; }
    std::size_t entryCount() const { return ids_.size(); }

    // The chances of one id in the total (all its entries together).
    std::int64_t weightOf(int id) const;

    // One id, each chance equally likely. Must not be called on an empty lottery.
    int draw(engine::Random& random) const;

    // The id that the draw `ticket` (0 <= ticket < total) falls on.
    int idForTicket(std::int64_t ticket) const;

private:
    std::vector<int> ids_;
    std::vector<std::int64_t> runningTotals_; // chances up to and including each entry
    std::int64_t total_ = 0;
};

} // namespace game
