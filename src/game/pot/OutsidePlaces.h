#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {
class Random;
}

namespace game {

// Where the foods outside the shop lie. A food lies in its band (0 on the street in front of
// the shop, 1 on its roof), wholly inside the visible area, clear of every button and of the
// foods laid out before it: each band is cut into cells a food wide, a food takes a free cell
// of its band (of the other band when its own is full) and lies at a random spot inside it.
class OutsidePlaces {
public:
    static constexpr float kPicture = 200; // the side of a food's picture
    // What of the picture is drawn (the food and its shadow), centred in it; the rest is a
    // transparent rim that neither hides nor takes touches meant for a neighbour.
    static constexpr float kFootprint = 170;
    static constexpr float kGap = 4; // between two footprints, and to a button

    // keepClear: the buttons, in the same coordinates as the visible area.
    OutsidePlaces(engine::Rect visible, std::vector<engine::Rect> keepClear);

    // The centre of the next food's picture; its spot is taken from then on. When every cell
    // is taken (more foods than the content ever lays out) a food shares a cell of its band,
    // still inside the screen and clear of the buttons.
    engine::Vec2 take(int band, engine::Random& random);

    // What a touch on a food lying at centre hits: its footprint.
    static engine::Rect touchArea(engine::Vec2 centre);

    // The street and the roof, where footprints may lie (before buttons are kept clear).
    static engine::Rect bandArea(engine::Rect visible, int band);

private:
    struct Cell {
        engine::Rect area;
        int band = 0;
        bool taken = false;
    };

    engine::Vec2 spotIn(const Cell& cell, engine::Random& random) const;

    engine::Rect visible_;
    std::vector<Cell> cells_; // only cells clear of every button
};

} // namespace game
