#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Asks whether to go for a stroll: "おさんぽに行く？" with yes and no, over the street outside
// the shop.
class StrollStartLayer : public DialogLayer {
public:
    static constexpr const char* kMessage = "おさんぽに行く？";

    StrollStartLayer();

    static engine::RefPtr<StrollStartLayer> create();
    static engine::RefPtr<StrollStartLayer> create(const std::string& title, engine::Node* opener,
                                                   Callback onOk, Callback onClose = {});

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk,
                  Callback onClose = {});

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
};

} // namespace game
