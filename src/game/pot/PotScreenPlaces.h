#pragma once

#include "game/data/GameNumbers.h"
#include "game/services/Links.h"

#include <array>

namespace game {

// Where pot k stands in the shop: its centre (x from the left edge, y down from the top), its
// scale, the z-order added to its sprites, and the offsets of its sprites, which grow with the
// scale (the back is v above the centre, the lid w, the open pot u right and q up, the steam
// r right and w + p up).
struct PotPlace {
    float x, y, scale;
    int zo;
    float p, q, r, u, v, w;
};

inline constexpr std::array<PotPlace, numbers::kPotPlaces> kPotPlaces{{
    {320, 820, 1.0f, 20, 80, 90, 30, 22, 24, 27},
    {320, 530, 0.6f, 0, 52, 56, 22, 16, 15, 17},
    {150, 660, 0.8f, 10, 65, 71, 26, 19, 20, 22},
    {490, 660, 0.8f, 10, 65, 71, 26, 19, 20, 22},
    {120, 820, 1.0f, 20, 80, 90, 30, 22, 24, 27},
    {460, 530, 0.6f, 0, 52, 56, 22, 16, 15, 17},
    {520, 820, 1.0f, 20, 80, 90, 30, 22, 24, 27},
    {180, 530, 0.6f, 0, 52, 56, 22, 16, 15, 17},
    {320, 660, 0.8f, 10, 65, 71, 26, 19, 20, 22},
}};

// How a cat sits in the pot of its slot: offset from the pot's back, scale, and the z-order
// added to 403 (between the pot's back and front).
struct CatSeat {
    float dx, dy, scale;
    int dz;
};

inline constexpr CatSeat catSeat(int slot) {
    switch (slot) {
    case 0:
    case 4:
    case 6:
        return {7, 28, 1.0f, 20};
    case 1:
    case 5:
    case 7:
        return {4, 17, 0.6f, 0};
    case 2:
    case 3:
    case 8:
        return {5, 22, 0.8f, 10};
    default:
        return {0, 0, 1.0f, 2};
    }
}

// The promotional button outside: one of four pictures, each leading to its own page.
struct PromoPage {
    const char* picture;
    const char* url;
};

inline constexpr std::array<PromoPage, 4> kPromoPages{{
    {"gotoPuzzle.png", links::kPuzzlePage},
    {"gotoStamp.png", links::kStampPage},
    {"gotoStamp2.png", links::kStamp2Page},
    {"gotoStamp3.png", links::kStamp3Page},
}};

} // namespace game
