#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace game {

// Every screen the game can switch to. The app's screen factory (app/Screens.h) builds them;
// everything below it names them only.
enum class Screen {
    Splash,
    Pot,        // front or back view, by "viewMode"
    ItemShop,   // the shop's pots
    FoodShop,   // the shop's foods
    GoodsShop,  // the shop's goods
    Letters,    // the letters list
    CharaAlbum, // the character album
    FoodAlbum,  // the food album
    Settings,
    SaveImport, // a saved game brought in from a file, shown before it replaces this one
    Puzzle,
    Stroll, // the stroll mini game, from the signpost outside the shop
};

// The name a screen is known by outside the game while it runs: the browser page's
// data-screen, the frame-times file and the monkey's report; the browser test matches them. A
// name for the screen itself, so renaming a class changes nothing outside.
const char* screenName(Screen screen);

// What the player calls the screen, for people reading a log.
const char* screenTitle(Screen screen);

// An empty scene published under the screen's name: each screen's scene() adds its layer to it.
engine::RefPtr<engine::Scene> namedScene(Screen screen);

} // namespace game
