#pragma once

#include "game/shop/BuyLayer.h"

namespace game {

// Asks before one of the pots of `ItemShopScreen` is bought.
class BuyItemLayer : public BuyLayer {
public:
    BuyItemLayer() : BuyLayer(ShopCategory::Items) {}

    static engine::RefPtr<BuyItemLayer> create() { return build<BuyItemLayer>(); }
    static engine::RefPtr<BuyItemLayer> create(const std::string& title, engine::Node* opener,
                                               Callback onOk, Callback onClose, int id) {
        return createWith<BuyItemLayer>(title, opener, std::move(onOk), std::move(onClose), id);
    }
};

} // namespace game
