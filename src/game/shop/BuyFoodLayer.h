#pragma once

#include "game/shop/BuyLayer.h"

namespace game {

// Asks before one of the foods of `FoodShopScreen` is bought.
class BuyFoodLayer : public BuyLayer {
public:
    BuyFoodLayer() : BuyLayer(ShopCategory::Food) {}

    static engine::RefPtr<BuyFoodLayer> create() { return build<BuyFoodLayer>(); }
    static engine::RefPtr<BuyFoodLayer> create(const std::string& title, engine::Node* opener,
                                               Callback onOk, Callback onClose, int id) {
        return createWith<BuyFoodLayer>(title, opener, std::move(onOk), std::move(onClose), id);
    }
};

} // namespace game
