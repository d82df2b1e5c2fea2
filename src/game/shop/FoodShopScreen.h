#pragma once

#include "engine/nodes/Scene.h"
#include "game/shop/ShopScreen.h"

namespace game {

// The food shop: every food but the default one, up to ten of each.
class FoodShopScreen : public ShopScreen {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FoodShopScreen> create();

    FoodShopScreen();

    bool init() override;

protected:
    void showCategoryTabs() override;
    void showFooterMenu(int selected) override;
    engine::RefPtr<engine::Node> createBuyDialog(int id) override;
};

} // namespace game
