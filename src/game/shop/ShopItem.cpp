/*
 * Supplies the parts of the shop screen that are particular to food: its tabs, the six-tab footer
 * and the purchase dialog, with ShopScreen doing the rest. init() stores the guide flag that Shop
 * reads, and flushes it before the shared setup. The dialog's yes leads to checkBuyItem() and its
 * no to returnGame().
 */
#include "game/shop/ShopItem.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/shop/BuyFoodLayer.h"

namespace game {

engine::RefPtr<engine::Scene> ShopItem::scene() {
    return sceneOf<ShopItem>();
}

engine::RefPtr<ShopItem> ShopItem::create() {
    return build<ShopItem>();
}

ShopItem::ShopItem() : ShopScreen(ShopCategory::Food) {}

bool ShopItem::init() {
    // The food tab's hint on the item screen has done its work once this screen opens.
    auto& prefs = engine::Director::get()->preferences();
    prefs.setIntegerForKey(keys::kGuide4, 1);
    prefs.flush();
    return ShopScreen::init();
}

void ShopItem::showCategoryTabs() {
    showTabButton(TabX::Items, "shop_catg1_off.png", &ShopScreen::gotoShop);
    // The same level as in Shop, so both screens agree on when food opens. Below it, even this
    // screen shows its own tab as locked.
    if (level() < numbers::kFoodTabLevel) {
        showLockedTab(TabX::Food, "shop_catg2_off.png", numbers::kFoodTabLevel);
    } else {
        showTabPicture(TabX::Food, "shop_catg2_on.png");
    }
    showGoodsTab();
}

void ShopItem::showFooterMenu(int) {
    showSixTabFooter();
}

engine::RefPtr<engine::Node> ShopItem::createBuyDialog(int id) {
    return BuyFoodLayer::create(
        "", this, [this](engine::Node*) { checkBuyItem(); },
        [this](engine::Node*) { returnGame(); }, id);
}

} // namespace game
