#include "game/pot/OutsidePlaces.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::OutsidePlaces;

const engine::Rect kScreen{0, 0, 640, 1136};

// The back view's buttons as the screen lays them out: quit, more apps, share, the reward
// wall, the promotion and the footer's row of tabs.
const std::vector<engine::Rect> kButtons = {
    {16.5f, 926.5f, 157, 59}, {20, 868.5f, 120, 45},   {202, 927.5f, 56, 57},
    {401, 874.5f, 232, 53},   {360, 118.5f, 260, 315}, {0, 1020, 640, 116},
};

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// Lays out foods of the given bands; the touch areas in order.
std::vector<engine::Rect> layOut(const std::vector<int>& bands, std::uint64_t seed,
                                 const std::vector<engine::Rect>& buttons = kButtons) {
    engine::Random random(seed);
    OutsidePlaces places(kScreen, buttons);
    std::vector<engine::Rect> areas;
    for (int band : bands) {
        areas.push_back(OutsidePlaces::touchArea(places.take(band, random)));
    }
    return areas;
}

} // namespace

TEST(OutsidePlaces, EveryFoodLiesOnScreenClearOfButtonsAndOfTheOthers) {
    // Up to seven foods (more than the shipped pots ever let lie outside), any mix of bands.
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        engine::Random draw(seed * 7919);
        const int count = 1 + draw.below(7);
        std::vector<int> bands;
        for (int i = 0; i < count; ++i) {
            bands.push_back(draw.below(2));
        }
        const std::vector<engine::Rect> areas = layOut(bands, seed);
        int street = 0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", food " << i);
            EXPECT_TRUE(inside(areas[i], kScreen));
            for (const engine::Rect& button : kButtons) {
                EXPECT_FALSE(overlaps(areas[i], button));
            }
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlaps(areas[i], areas[j])) << "with food " << j;
            }
            // While its band has room a food lies in it: the street low, the roof high.
            const bool onStreet = areas[i].maxY() <= 460;
            if (bands[i] == 0 && street < 4) {
                EXPECT_TRUE(onStreet);
            }
            if (bands[i] == 0) {
                ++street;
            }
        }
    }
}

TEST(OutsidePlaces, TheRoomOfBothBandsIsUsedBeforeAnyFoodSharesASpot) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Seven street foods: four on the street, three overflow to the roof.
        const std::vector<engine::Rect> areas = layOut(std::vector<int>(7, 0), seed);
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlaps(areas[i], areas[j])) << i << " with " << j;
            }
        }
    }
}

TEST(OutsidePlaces, MoreFoodsThanRoomStillLieOnScreenAndClearOfButtons) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        std::vector<int> bands;
        for (int i = 0; i < 30; ++i) {
            bands.push_back(i % 2);
        }
        for (const engine::Rect& area : layOut(bands, seed)) {
            EXPECT_TRUE(inside(area, kScreen));
            for (const engine::Rect& button : kButtons) {
                EXPECT_FALSE(overlaps(area, button));
            }
        }
    }
}

TEST(OutsidePlaces, AButtonOverABandKeepsFoodsOffIt) {
    // A button across the whole street: street foods go up to the roof.
    std::vector<engine::Rect> buttons = kButtons;
    buttons.push_back({0, 0, 640, 470});
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        for (const engine::Rect& area : layOut({0, 0, 1}, seed, buttons)) {
            EXPECT_GE(area.minY(), 470);
            for (const engine::Rect& button : buttons) {
                EXPECT_FALSE(overlaps(area, button));
            }
        }
    }
}
