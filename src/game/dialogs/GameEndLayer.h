#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Asks whether to quit the game: "ゲームを終了します" with yes and no.
class GameEndLayer : public DialogLayer {
public:
    GameEndLayer();

    static engine::RefPtr<GameEndLayer> create();
    static engine::RefPtr<GameEndLayer> create(const std::string& title, engine::Node* opener,
                                               Callback onOk, Callback onClose = {});

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk,
                  Callback onClose = {});

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
};

} // namespace game
