#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace game {

// Every screen the game can switch to.
enum class Screen {
    Splash,
    Pot,        // front or back view, by "viewMode"
    Shop,       // the item shop
    ShopFood,   // the food shop
    ShopGoods,  // the goods shop
    Letters,    // the letters list
    CharaAlbum, // the character album
    FoodAlbum,  // the food album
    Settings,
    Puzzle,
    Stroll, // the stroll mini game, from the signpost outside the shop
};

// Builds the scene of a screen, ready to run.
engine::RefPtr<engine::Scene> createScene(Screen screen);

} // namespace game
