/*
 * Supplies what the goods category adds to the common shop screen: a preference set on opening,
 * the category tabs, a navigation row of its own and the purchase dialog. The row is built from a
 * small table that pairs each picture with a ShopScreen handler, and an entry without a handler
 * stands for the current screen.
 */
#include "game/shop/GoodsShopScreen.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/Ui.h"
#include "game/shop/BuyGoodsLayer.h"

#include <array>

namespace game {

engine::RefPtr<engine::Scene> GoodsShopScreen::scene() {
    return sceneOf<GoodsShopScreen>(Screen::GoodsShop);
}

engine::RefPtr<GoodsShopScreen> GoodsShopScreen::create() {
    return build<GoodsShopScreen>();
}

GoodsShopScreen::GoodsShopScreen() : ShopScreen(ShopCategory::Goods) {}

bool GoodsShopScreen::init() {
    auto& prefs = engine::Director::get()->preferences();
    // Written and flushed before the base init, so whatever that runs already reads 1.
    prefs.setIntegerForKey(keys::kGuide5, 1);
    prefs.flush();
    return ShopScreen::init();
}

void GoodsShopScreen::showCategoryTabs() {
    showTabButton(TabX::Items, "shop_catg1_off.png", &ShopScreen::gotoShop);
    // The food tab has its own level limit here, separate from the kFoodTabLevel used on the item
    // and food screens.
    if (level() < numbers::kFoodTabLevelOnGoods) {
        showLockedTab(TabX::Food, "shop_catg2_off.png", numbers::kFoodTabLevelOnGoods);
    } else {
        showTabButton(TabX::Food, "shop_catg2_off.png", &ShopScreen::gotoFoodShop);
    }
    if (level() < numbers::kGoodsTabLevel) {
        showLockedTab(TabX::Goods, "shop_catg3_off.png", numbers::kGoodsTabLevel);
    } else {
        showTabPicture(TabX::Goods, "shop_catg3_on.png");
    }
}

void GoodsShopScreen::showFooterMenu(int) {
    // Five tabs along the top, without the puzzle: front, back, shop (this one), album,
    // settings.
    struct Tab {
        // Stem without extension: "btn_tab1" yields "btn_tab1.png" and "btn_tab1_highlighted.png".
        const char* picture;
        // Null marks the tab of the screen being shown.
        void (ShopScreen::*onTap)();
    };
    static constexpr std::array<Tab, 5> tabs{{{"btn_tab1", &ShopScreen::gotoFront},
                                              {"btn_tab2", &ShopScreen::gotoBack},
                                              {"btn_tab3", nullptr},
                                              {"btn_tab4", &ShopScreen::gotoAlbum},
                                              {"btn_tab5", &ShopScreen::gotoSettings}}};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        const std::string highlighted = std::string(tab.picture) + "_highlighted.png";
        const bool selected = tab.onTap == nullptr;
        // Tags run from 1101 for the front tab to 1105 for settings, so reordering the table
        // changes which tab a tag finds.
        const int tag = 1101 + static_cast<int>(i);
        // The selected tab uses the highlighted picture for both states and gets gotoDummy, since
        // a null handler must not reach call. Tabs sit 120 apart: the first at 84 from the left
        // origin, the last at 84 + 4 * 120 = 564.
        engine::RefPtr<engine::Menu> menu =
            ui::showMenu(this, tag, selected ? highlighted : std::string(tab.picture) + ".png",
                         highlighted, 3200, call(selected ? &ShopScreen::gotoDummy : tab.onTap),
                         origin().x + 84 + 120 * static_cast<float>(i), top() - 65, 120, 84);
        // The other tabs are dimmed to 150 of 255. The button inside the menu is looked up by the
        // same tag that was passed to showMenu.
        if (!selected) {
            menu->getChildByTag(tag)->setOpacity(150);
        }
    }
}

engine::RefPtr<engine::Node> GoodsShopScreen::createBuyDialog(int id) {
    return BuyGoodsLayer::create(
        "", this, [this](engine::Node*) { checkBuyItem(); },
        [this](engine::Node*) { returnGame(); }, id);
}

} // namespace game
