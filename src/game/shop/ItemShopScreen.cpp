/*
 * Supplies what the pot category adds to the common shop screen: tabs, footer and purchase dialog.
 * Its food tab can also carry a blinking hint, which depends on a preference that FoodShopScreen
 * sets when it opens.
 */
#include "game/shop/ItemShopScreen.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/Ui.h"
#include "game/shop/BuyItemLayer.h"

namespace game {

engine::RefPtr<engine::Scene> ItemShopScreen::scene() {
    return sceneOf<ItemShopScreen>(Screen::ItemShop);
}

engine::RefPtr<ItemShopScreen> ItemShopScreen::create() {
    return build<ItemShopScreen>();
}

ItemShopScreen::ItemShopScreen() : ShopScreen(ShopCategory::Items) {}

void ItemShopScreen::showCategoryTabs() {
    showTabPicture(TabX::Items, "shop_catg1_on.png");
    if (level() < numbers::kFoodTabLevel) {
        showLockedTab(TabX::Food, "shop_catg2_off.png", numbers::kFoodTabLevel);
    } else {
        showTabButton(TabX::Food, "shop_catg2_off.png", &ShopScreen::gotoFoodShop);
        auto& prefs = engine::Director::get()->preferences();
        // The hint needs both an unlocked food tab and a flag still at 0. FoodShopScreen::init
        // stores 1, so the hint is left out the next time these tabs are built.
        if (prefs.getIntegerForKey(keys::kGuide4, keys::kGuide4Default) == 0) {
            engine::RefPtr<engine::Sprite> hint =
                ui::showImage(this, "tap.png", 920, origin().x + 400, top() - 268, 163, 60);
            hint->setTag(kHintTag);
            // One round lasts 1.3 seconds: shown for 1.0, faded out over 0.2 and back in over 0.1,
            // repeated as long as the sprite runs its action.
            hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::DelayTime::create(1.0f), engine::FadeOut::create(0.2f),
                 engine::FadeIn::create(0.1f)})));
        }
    }
    showGoodsTab();
}

void ItemShopScreen::showFooterMenu(int) {
    showSixTabFooter();
}

// Yes goes on to checkBuyItem, which can rely on the confirmed id being stored already, because
// BuyLayer writes it before closing.
engine::RefPtr<engine::Node> ItemShopScreen::createBuyDialog(int id) {
    return BuyItemLayer::create(
        "", this, [this](engine::Node*) { checkBuyItem(); },
        [this](engine::Node*) { returnGame(); }, id);
}

// Adds nothing to the base step; it is the place for work that should follow a pot purchase only.
void ItemShopScreen::buyItemDone() {
    ShopScreen::buyItemDone();
}

} // namespace game
