#include "game/app/Screens.h"

#include "engine/nodes/Scene.h"
#include "game/album/CharaAlbumScreen.h"
#include "game/album/FoodAlbumScreen.h"
#include "game/app/SplashScreen.h"
#include "game/dialogs/SaveNoticeLayer.h"
#include "game/letters/LettersScreen.h"
#include "game/pot/PotScreen.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/settings/SaveImportScreen.h"
#include "game/settings/SettingsScreen.h"
#include "game/shop/FoodShopScreen.h"
#include "game/shop/GoodsShopScreen.h"
#include "game/shop/ItemShopScreen.h"
#include "game/stroll/StrollScreen.h"

namespace game {

namespace {

engine::RefPtr<engine::Scene> buildScene(Screen screen) {
    switch (screen) {
    case Screen::Splash:
        return SplashScreen::scene();
    case Screen::Pot:
        return PotScreen::scene();
    case Screen::Puzzle:
        return PuzzleScreen::scene();
    case Screen::ItemShop:
        return ItemShopScreen::scene();
    case Screen::FoodShop:
        return FoodShopScreen::scene();
    case Screen::GoodsShop:
        return GoodsShopScreen::scene();
    case Screen::Letters:
        return LettersScreen::scene();
    case Screen::CharaAlbum:
        return CharaAlbumScreen::scene();
    case Screen::FoodAlbum:
        return FoodAlbumScreen::scene();
    case Screen::Settings:
        return SettingsScreen::scene();
    case Screen::SaveImport:
        return SaveImportScreen::scene();
    case Screen::Stroll:
        return StrollScreen::scene();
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
