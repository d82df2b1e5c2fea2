#pragma once

#include "engine/nodes/Scene.h"
#include "game/shop/ShopScreen.h"

namespace game {

// The goods shop: things for the stroll, each bought once. Its navigation row has no puzzle
// tab.
class GoodsShopScreen : public ShopScreen {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<GoodsShopScreen> create();

    GoodsShopScreen();

    bool init() override;

protected:
    void showCategoryTabs() override;
    void showFooterMenu(int selected) override;
    engine::RefPtr<engine::Node> createBuyDialog(int id) override;
};

} // namespace game
