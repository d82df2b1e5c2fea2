#include "game/app/Screens.h"

#include "game/album/AlbumChara.h"
#include "game/album/AlbumSub.h"
#include "game/app/Splash.h"
#include "game/dialogs/SaveNoticeLayer.h"
#include "game/letters/Letter.h"
#include "game/pot/Game.h"
#include "game/puzzle/Puzzle.h"
#include "game/settings/Etc.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopGoods.h"
#include "game/shop/ShopItem.h"
#include "game/stroll/MiniGame.h"

namespace game {

namespace {

engine::RefPtr<engine::Scene> buildScene(Screen screen) {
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
    case Screen::Letters:
        return Letter::scene();
    case Screen::CharaAlbum:
        return AlbumChara::scene();
    case Screen::FoodAlbum:
        return AlbumSub::scene();
    case Screen::Settings:
        return Etc::scene();
    case Screen::Stroll:
        return MiniGame::scene();
    }
    // Every screen has its case above (the compiler warns of one without); a value outside
    // the names builds nothing.
    return nullptr;
}

} // namespace

engine::RefPtr<engine::Scene> createScene(Screen screen) {
    engine::RefPtr<engine::Scene> scene = buildScene(screen);
    // A saved file put back from its copy at start is told over the first screen the player
    // stays on.
    if (scene && screen != Screen::Splash && !scene->getChildren().empty()) {
        SaveNoticeLayer::tellRestoredOver(*scene->getChildren().front());
    }
    return scene;
}

} // namespace game
