#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Asks before the reward wall opens; the picture "reward.png" carries the message.
class RewardConfirmLayer : public DialogLayer {
public:
    RewardConfirmLayer();

    static engine::RefPtr<RewardConfirmLayer> create();
    static engine::RefPtr<RewardConfirmLayer> create(const std::string& title, engine::Node* opener,
                                                     Callback onOk, Callback onClose = {});

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk,
                  Callback onClose = {});

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
};

} // namespace game
