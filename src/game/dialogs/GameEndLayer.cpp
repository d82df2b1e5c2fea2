/*
 * Shows the quit question and passes the answer back. setStyle hands the opener's callbacks to the
 * base and gives the buttons this class's handlers, which run those callbacks through the base's
 * answer methods. Nothing here ends the game; that is left to the OK callback.
 */
#include "game/dialogs/GameEndLayer.h"

namespace game {

GameEndLayer::GameEndLayer() : DialogLayer(200, TouchClaim::Menus) {}

engine::RefPtr<GameEndLayer> GameEndLayer::create() {
    return build<GameEndLayer>();
}

engine::RefPtr<GameEndLayer> GameEndLayer::create(const std::string& title, engine::Node* opener,
                                                  Callback onOk, Callback onClose) {
    engine::RefPtr<GameEndLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose));
    }
    return dialog;
}

void GameEndLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                            Callback onClose) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage("ゲームを終了します", 32, {0, 0, 0}, {c.x - 200, c.y + 140}, 400,
               engine::TextAlignment::Left);
    // Without a close callback only the yes button is built, and the dialog has no button for
    // dismissTopmost to press.
    addAnswerButtons(c.y - 160, handler(&GameEndLayer::menuAlertOK),
                     handler(&GameEndLayer::menuAlertClose));
}

void GameEndLayer::menuAlertOK(engine::Node*) {
    acceptAndClose();
}

void GameEndLayer::menuAlertClose(engine::Node* sender) {
    closeAndAnswer(sender, kDeclineTag);
}

} // namespace game
