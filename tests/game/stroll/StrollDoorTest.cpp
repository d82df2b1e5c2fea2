// The signpost outside the shop: where it stands, the question it asks, the way to the stroll,
// and that a swipe starting on it leaves the street alone.
#include "game/pot/StrollDoor.h"
#include "game/data/PreferenceKeys.h"
#include "game/pot/PotScreenFixture.h"
#include "game/stroll/StrollScreen.h"
#include "game/stroll/StrollStartLayer.h"

#include <gtest/gtest.h>

using game::PotScreen;
using game::PotView;
using game::StrollDoor;
using pot_test::PotApp;

namespace {

PotScreen* outsideWith(PotApp& pot, const std::vector<int>& foodIds) {
    return pot.startOutsideWith(foodIds);
}

// Only the corner passes through the node's transform. Width and height are the raw content size,
// so the box is exact for nodes that are neither scaled nor turned.
engine::Rect worldBounds(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    return {low.x, low.y, size.width, size.height};
}

} // namespace

TEST(StrollDoor, StandsOutsideOnlyAndCoversNeitherFoodsNorButtons) {
    {
        // The inner block ends this app before the one for the back view is built.
        PotApp front;
        front.start(PotView::Front);
        EXPECT_TRUE(front.allTagged(StrollDoor::kTag).empty());
    }

    PotApp pot;
    outsideWith(pot, {});
    const auto doors = pot.allTagged(StrollDoor::kTag);
    // Stops the test here, because front() on an empty list would be undefined.
    ASSERT_EQ(doors.size(), 1u);
    const engine::Rect door = worldBounds(doors.front());
    EXPECT_GE(door.minX(), 0);
    EXPECT_LE(door.maxX(), 640);
    // Foods lie at x 70..320 (200 wide) in two bands: 186..436 and 716..966 from the bottom.
    for (const engine::Rect& foods :
         {engine::Rect{-30, 186, 450, 250}, engine::Rect{-30, 716, 450, 250}}) {
        EXPECT_FALSE(door.intersects(foods));
    }
    // Every other button of the back view: the poster, the header's row and the tabs.
    for (int tag :
         {PotScreen::kPromoButtonTag, PotScreen::kEndButtonTag, PotScreen::kAppliButtonTag,
          PotScreen::kTweetButtonTag, PotScreen::kRewardButtonTag, 1101, 1102, 1103, 1104, 1105}) {
        // A tag that the back view doesn't show gives an empty list and passes, so this loop
        // compares the door only with buttons that are present.
        for (engine::Node* other : pot.allTagged(tag)) {
            SCOPED_TRACE(tag);
            EXPECT_FALSE(door.intersects(worldBounds(other)));
        }
    }
}

TEST(StrollDoor, AsksFirstAndGoesForAStrollOnlyOnYes) {
    PotApp pot;
    PotScreen* game = outsideWith(pot, {});
    const engine::Vec2 at = StrollDoor::position({0, 0}, {640, 1136});
    pot.app().tap(at.x, at.y);
    // The result is null both when nothing carries the tag and when a dialog of another type does,
    // so the assert below covers both cases.
    auto* ask = dynamic_cast<game::StrollStartLayer*>(pot.app().find({PotScreen::kConfirmTag}));
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(game->isPopupOpen());

    pot.tapIn(ask, game::DialogLayer::kDeclineTag);
    EXPECT_EQ(pot.app().find({PotScreen::kConfirmTag}), nullptr);
    EXPECT_FALSE(game->isPopupOpen());
    // Long enough for a scene change to finish, had declining started one. Accepting below is
    // given the same time.
    pot.app().seconds(1.5f);
    EXPECT_EQ(pot.screen(), game);

    // The second tap also shows that declining leaves the door usable.
    pot.app().tap(at.x, at.y);
    ask = dynamic_cast<game::StrollStartLayer*>(pot.app().find({PotScreen::kConfirmTag}));
    ASSERT_NE(ask, nullptr);
    pot.tapIn(ask, game::DialogLayer::kAcceptTag);
    // Read before time passes: once the stroll has taken over, the old screen isn't touched
    // through this pointer again.
    EXPECT_TRUE(game->isLeaving());
    pot.app().seconds(1.5f);
    EXPECT_NE(dynamic_cast<game::StrollScreen*>(pot.app().screen()), nullptr);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kViewMode, 0), 1)
        << "back outside afterwards";
}

TEST(StrollDoor, ASwipeThatStartsOnItCollectsNothingAndOpensNothing) {
    PotApp pot;
    PotScreen* game = outsideWith(pot, {1, 2});
    engine::Sprite* coin = pot.food(0);
    engine::Sprite* food = pot.food(1);
    ASSERT_TRUE(coin && food);
    const engine::Vec2 at = StrollDoor::position({0, 0}, {640, 1136});
    // Both drags begin on the door and end on a food. If the street took the touch, the end point
    // would collect that food.
    pot.app().drag(at.x, at.y, coin->getPositionX(), coin->getPositionY(), 30);
    pot.app().drag(at.x, at.y, food->getPositionX(), food->getPositionY(), 30);
    pot.app().seconds(1);
    EXPECT_EQ(pot.app().find({PotScreen::kConfirmTag}), nullptr);
    EXPECT_EQ(game->userInfo().haveCoin, 0);
    EXPECT_NE(pot.food(0), nullptr);
    EXPECT_NE(pot.food(1), nullptr);
    EXPECT_EQ(pot.screen(), game);
}
