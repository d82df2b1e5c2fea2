/*
 * Supplies what the food category adds to the common shop screen: its tabs, footer and purchase
 * dialog. Opening it also sets the preference that ItemShopScreen reads to decide whether to blink
 * its hint over the food tab.
 */
#include "game/shop/FoodShopScreen.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/shop/BuyFoodLayer.h"

namespace game {

engine::RefPtr<engine::Scene> FoodShopScreen::scene() {
    return sceneOf<FoodShopScreen>(Screen::FoodShop);
}

engine::RefPtr<FoodShopScreen> FoodShopScreen::create() {
    return build<FoodShopScreen>();
}

FoodShopScreen::FoodShopScreen() : ShopScreen(ShopCategory::Food) {}

bool FoodShopScreen::init() {
    // The food tab's hint on the item screen has done its work once this screen opens.
    auto& prefs = engine::Director::get()->preferences();
    prefs.setIntegerForKey(keys::kGuide4, 1);
    prefs.flush();
    return ShopScreen::init();
}

void FoodShopScreen::showCategoryTabs() {
    showTabButton(TabX::Items, "shop_catg1_off.png", &ShopScreen::gotoShop);
    // Below the tab level even this screen's own tab is drawn locked instead of selected.
    if (level() < numbers::kFoodTabLevel) {
        showLockedTab(TabX::Food, "shop_catg2_off.png", numbers::kFoodTabLevel);
    } else {
        showTabPicture(TabX::Food, "shop_catg2_on.png");
    }
    showGoodsTab();
}

void FoodShopScreen::showFooterMenu(int) {
    showSixTabFooter();
}

// The title stays empty because BuyLayer's styling ignores it. Yes leads to checkBuyItem, no to
// returnGame; both lambdas hold a plain pointer to this screen.
engine::RefPtr<engine::Node> FoodShopScreen::createBuyDialog(int id) {
    return BuyFoodLayer::create(
        "", this, [this](engine::Node*) { checkBuyItem(); },
        [this](engine::Node*) { returnGame(); }, id);
}

} // namespace game
