#pragma once

#include "game/dialogs/DialogLayer.h"
#include "game/shop/ShopRules.h"

#include <string>

namespace game {

// The confirmation before a purchase: the thing's name and "「name」をN両で買いますか？" with
// yes and no. Yes writes the id under the category's confirmed key (-1 for an id no row has)
// before the shop screen is called back. `BuyItemLayer`, `BuyFoodLayer` and `BuyGoodsLayer`
// differ only in their category.
class BuyLayer : public DialogLayer {
public:
    static constexpr int kOkTag = 801;

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, Callback onClose,
                  int id);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    // The id found in the table; -1 until then, and for an id no row has.
    int getId() const { return id_; }

    // The question asked for a name and price.
    static std::string questionFor(const std::string& name, int price);

protected:
    explicit BuyLayer(ShopCategory category);

    template <class T>
    static engine::RefPtr<T> createWith(const std::string& title, engine::Node* opener,
                                        Callback onOk, Callback onClose, int id) {
        engine::RefPtr<T> dialog = build<T>();
        if (dialog) {
            dialog->setStyle(title, opener, std::move(onOk), std::move(onClose), id);
        }
        return dialog;
    }

private:
    ShopCategory category_;
    int id_ = -1;
};

} // namespace game
