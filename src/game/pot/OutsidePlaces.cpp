/*
 * Finds places for pictures outside the shop where they cover neither a button nor one another
 * while room lasts. The constructor cuts the two bands into cells and keeps those clear of the
 * given buttons. `take` then picks a cell, marks it as taken and lets `spotIn` choose a point
 * within it, so the outcome depends on the earlier calls.
 */
#include "game/pot/OutsidePlaces.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {

namespace {

// Rectangles that merely share an edge do not meet.
bool meet(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

} // namespace

engine::Rect OutsidePlaces::bandArea(engine::Rect visible, int band) {
    const float left = visible.minX();
    const float bottom = visible.minY();
    const float top = visible.maxY();
    // Measured from the top edge, the roof reaches from 486 up to 302 points below it. Every band
    // other than 1 is the street.
    if (band == 1) {
        // The roof, under the lanterns and the header row's buttons.
        return {left + 8, top - 486, visible.size.width - 16, 184};
    }
    // The street in front of the shop, left of the promotion.
    return {left + 4, bottom + 20, 352, 420};
}

OutsidePlaces::OutsidePlaces(engine::Rect visible, std::vector<engine::Rect> keepClear)
    : visible_(visible) {
    const float pitch = kFootprint + kGap;
    for (int band : {0, 1}) {
        const engine::Rect area = bandArea(visible, band);
        // The area is divided evenly, so cells are usually wider than the pitch: if the pitch were
        // 100, the street's 352 points would give 3 columns of about 117.
        const int columns = std::max(1, static_cast<int>(std::floor(area.size.width / pitch)));
        const int rows = std::max(1, static_cast<int>(std::floor(area.size.height / pitch)));
        const float width = area.size.width / static_cast<float>(columns);
        const float height = area.size.height / static_cast<float>(rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                Cell cell;
                cell.area = {area.minX() + width * static_cast<float>(column),
                             area.minY() + height * static_cast<float>(row), width, height};
                cell.band = band;
                const bool clear = std::none_of(
                    keepClear.begin(), keepClear.end(), [&cell](const engine::Rect& button) {
                        // The button is grown by the gap on all sides, so even a picture at the
                        // edge of its cell keeps that distance.
                        const engine::Rect around{button.minX() - kGap, button.minY() - kGap,
                                                  button.size.width + 2 * kGap,
                                                  button.size.height + 2 * kGap};
                        return meet(cell.area, around);
                    });
                // An area smaller than one pitch still gets a row or column from the `max` above;
                // the size test drops such cells.
                if (clear && inside(cell.area, visible) && width >= pitch && height >= pitch) {
                    cells_.push_back(cell);
                }
            }
        }
    }
}

engine::Rect OutsidePlaces::touchArea(engine::Vec2 centre) {
    return {centre.x - kFootprint / 2, centre.y - kFootprint / 2, kFootprint, kFootprint};
}

// Returns the centre of the footprint. Kept cells are at least one pitch wide and high, so the
// slack is not negative; a slack of 17 gives 18 possible offsets, 0 to 17. With half a gap left at
// each side, pictures in neighbouring cells stay a full gap apart.
engine::Vec2 OutsidePlaces::spotIn(const Cell& cell, engine::Random& random) const {
    // Whole points of slack around the footprint, half a gap kept to each side.
    const int slackX = static_cast<int>(std::floor(cell.area.size.width - kFootprint - kGap));
    const int slackY = static_cast<int>(std::floor(cell.area.size.height - kFootprint - kGap));
    const float x = cell.area.minX() + kGap / 2 + kFootprint / 2 +
                    static_cast<float>(random.below(std::max(slackX, 0) + 1));
    const float y = cell.area.minY() + kGap / 2 + kFootprint / 2 +
                    static_cast<float>(random.below(std::max(slackY, 0) + 1));
    return {x, y};
}

engine::Vec2 OutsidePlaces::take(int band, engine::Random& random) {
    const int own = band == 1 ? 1 : 0;
    // In order of preference: a free cell of the band, a free cell of the other band, any
    // cell of the band, any cell.
    const std::function<bool(const Cell&)> wishes[] = {
        [own](const Cell& cell) { return !cell.taken && cell.band == own; },
        [](const Cell& cell) { return !cell.taken; },
        [own](const Cell& cell) { return cell.band == own; },
        [](const Cell&) { return true; },
    };
    // The first wish that any cell meets decides. Once every cell is taken, the last two let
    // pictures share a cell.
    for (const auto& wish : wishes) {
        std::vector<Cell*> choice;
        for (Cell& cell : cells_) {
            if (wish(cell)) {
                choice.push_back(&cell);
            }
        }
        if (!choice.empty()) {
            Cell* cell = random.pick(choice);
            cell->taken = true;
            return spotIn(*cell, random);
        }
    }
    // Reached only when the constructor kept no cell at all.
    return {visible_.midX(), visible_.midY()};
}

} // namespace game
