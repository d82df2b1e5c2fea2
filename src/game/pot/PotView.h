#pragma once

#include <iosfwd>

namespace game {

// The pot screen's two views, as stored under "viewMode".
enum class PotView : int {
    Front = 0, // inside the shop: the pots, where cats come
    Back = 1,  // outside: foods lying about
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, PotView value);

} // namespace game
