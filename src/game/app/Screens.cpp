#include "game/app/Screens.h"

#include "game/app/PlaceholderScreen.h"
#include "game/app/Splash.h"
#include "game/pot/Game.h"
#include "game/puzzle/Puzzle.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopGoods.h"
#include "game/shop/ShopItem.h"

namespace game {

const char* screenName(Screen screen) {
    switch (screen) {
    case Screen::Splash:
        return "ミルモコ";
    case Screen::Pot:
        return "土鍋";
    case Screen::Shop:
        return "ショップ";
    case Screen::ShopFood:
        return "具材ショップ";
    case Screen::ShopGoods:
        return "グッズショップ";
    case Screen::Letters:
        return "手紙";
    case Screen::CharaAlbum:
        return "アルバム";
    case Screen::Settings:
        return "設定";
    case Screen::Puzzle:
        return "パズル";
    }
    return "";
}

engine::RefPtr<engine::Scene> createScene(Screen screen) {
    switch (screen) {
    case Screen::Splash:
        return Splash::scene();
    case Screen::Pot:
        return Game::scene();
    case Screen::Puzzle:
        return Puzzle::scene();
    case Screen::Shop:
        return Shop::scene();
    case Screen::ShopFood:
        return ShopItem::scene();
    case Screen::ShopGoods:
        return ShopGoods::scene();
    default:
        break;
    }
    return PlaceholderScreen::scene(screenName(screen));
}

} // namespace game
