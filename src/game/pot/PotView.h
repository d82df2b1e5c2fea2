#pragma once

namespace game {

// The pot screen's two views, as stored under "viewMode".
enum class PotView : int {
    Front = 0, // inside the shop: the pots, where cats come
    Back = 1,  // outside: foods lying about
};

} // namespace game
