#pragma once

#include "engine/nodes/Scene.h"
#include "game/shop/ShopScreen.h"

namespace game {

// The item shop: the pots, bought one after another in table order, each once, and unlocked
// by the coins the player has earned. The shop tab of every main screen opens it.
class ItemShopScreen : public ShopScreen {
public:
    // Where the food tab's hint blinks until the player has opened the food shop once.
    static constexpr int kHintTag = 4998;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<ItemShopScreen> create();

    ItemShopScreen();

    void buyItemDone() override;

protected:
    void showCategoryTabs() override;
    void showFooterMenu(int selected) override;
    engine::RefPtr<engine::Node> createBuyDialog(int id) override;
};

} // namespace game
