#pragma once

#include "engine/core/WallClock.h"
#include "game/data/GameNumbers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// The values a saved file can hold because the game can reach them. The readers of the saved
// files hold a value outside its range at its nearest end (a hand-edited purse of -500 is an
// empty purse); an imported save holding one is refused whole. Both take the ranges from here.
namespace game::saved {

template <typename Number> struct RangeOf {
    Number low;
    Number high;
    constexpr bool holds(std::int64_t value) const { return value >= low && value <= high; }
    constexpr Number clamp(Number value) const { return std::clamp(value, low, high); }
};
using Range = RangeOf<std::int64_t>;
using CountRange = RangeOf<int>;

// "userinfo.plist". A moment is a second of the wall clock, or -1 for none (a screen built
// before the first start holds -1 for every moment); coins are never negative (a purchase
// leaves 0 at the least). Puzzle, reward and stroll coins go to the purse only, so a purse
// above the coins ever earned is a game like any other. No simmer is time option -1, no food
// in it 0; no letter read yet is 0 (-1 before the first start).
inline constexpr Range kMoments{-1, engine::kLastKeptSecond};
inline constexpr Range kCoins{0, INT_MAX};
inline constexpr Range kTimeOptions{-1, INT_MAX};
inline constexpr Range kLettersRead{-1, INT_MAX};
inline constexpr Range kSimmerFoods{0, INT_MAX};

// Counts of the owned lists: each pot and each goods once, up to ten of a food, a cat as often
// as it was collected.
inline constexpr CountRange kItemCounts{0, numbers::kMostOfAPot};
inline constexpr CountRange kFoodCounts{0, numbers::kMostOfAFood};
inline constexpr CountRange kGoodsCounts{0, numbers::kMostOfAGoods};
inline constexpr CountRange kCharaCounts{0, INT_MAX};

} // namespace game::saved
