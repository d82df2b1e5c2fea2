#pragma once

namespace game {

// Every screen the game can switch to. The app's screen factory (app/Screens.h) builds them;
// everything below it names them only.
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

// Name of a screen, for logs.
const char* screenName(Screen screen);

} // namespace game
