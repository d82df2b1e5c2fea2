#pragma once

#include "game/shop/BuyLayer.h"

namespace game {

// Asks before one of the goods of `GoodsShopScreen` is bought.
class BuyGoodsLayer : public BuyLayer {
public:
    BuyGoodsLayer() : BuyLayer(ShopCategory::Goods) {}

    static engine::RefPtr<BuyGoodsLayer> create() { return build<BuyGoodsLayer>(); }
    static engine::RefPtr<BuyGoodsLayer> create(const std::string& title, engine::Node* opener,
                                                Callback onOk, Callback onClose, int id) {
        return createWith<BuyGoodsLayer>(title, opener, std::move(onOk), std::move(onClose), id);
    }
};

} // namespace game
