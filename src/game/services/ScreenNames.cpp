/*
 * Looks up a fixed Japanese label for a screen value and returns a string literal, which the
 * caller must not free.
 */
#include "game/services/ScreenNames.h"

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
    case Screen::FoodAlbum:
        return "具材図鑑";
    case Screen::Settings:
        return "設定";
    case Screen::Puzzle:
        return "パズル";
    case Screen::Stroll:
        return "おさんぽ";
    }
    // Reached only by a value outside the enumerators, since each of them has its own case.
    return "";
}

} // namespace game
