#include "game/app/Screens.h"

#include "game/app/PlaceholderScreen.h"
#include "game/app/Splash.h"
#include "game/pot/Game.h"
#include "game/puzzle/Puzzle.h"
#include "game/stroll/MiniGame.h"

namespace game {

const char* screenName(Screen screen) {
    switch (screen) {
    case Screen::Splash:
        return "ミルモコ";
    case Screen::Pot:
        return "土鍋";
    case Screen::Shop:
        return "ショップ";
    case Screen::Letters:
        return "手紙";
    case Screen::CharaAlbum:
        return "アルバム";
    case Screen::Settings:
        return "設定";
    case Screen::Puzzle:
        return "パズル";
    case Screen::Stroll:
        return "おさんぽ";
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
    case Screen::Stroll:
        return MiniGame::scene();
    default:
        break;
    }
    return PlaceholderScreen::scene(screenName(screen));
}

} // namespace game
