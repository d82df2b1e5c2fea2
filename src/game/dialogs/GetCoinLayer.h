#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Tells the player how many coins the reward wall brought.
class GetCoinLayer : public DialogLayer {
public:
    GetCoinLayer();

    static engine::RefPtr<GetCoinLayer> create();
    static engine::RefPtr<GetCoinLayer> create(const std::string& title, engine::Node* opener,
                                               Callback onOk, int amount);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int amount);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    // The text for an amount of coins.
    static std::string messageFor(int amount);
};

} // namespace game
