/*
 * Shows a picture with yes and no buttons and passes the answer to the opener through
 * DialogLayer's shared closing steps.
 */
#include "game/dialogs/RewardConfirmLayer.h"

namespace game {

RewardConfirmLayer::RewardConfirmLayer() : DialogLayer(200, TouchClaim::Menus) {}

engine::RefPtr<RewardConfirmLayer> RewardConfirmLayer::create() {
    return build<RewardConfirmLayer>();
}

engine::RefPtr<RewardConfirmLayer> RewardConfirmLayer::create(const std::string& title,
                                                              engine::Node* opener, Callback onOk,
                                                              Callback onClose) {
    engine::RefPtr<RewardConfirmLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose));
    }
    return dialog;
}

// The title is not used, since no text is added over the picture.
void RewardConfirmLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                                  Callback onClose) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("reward.png", {520, 650}, c);
    // The picture is 650 high, so its lower edge is at c.y - 325; buttons 68 high centred at c.y -
    // 265 reach down to c.y - 299, 26 above that edge.
    addAnswerButtons(c.y - 265, handler(&RewardConfirmLayer::menuAlertOK),
                     handler(&RewardConfirmLayer::menuAlertClose));
}

void RewardConfirmLayer::menuAlertOK(engine::Node*) {
    acceptAndClose();
}

void RewardConfirmLayer::menuAlertClose(engine::Node* sender) {
    // The close callback runs after the dialog is removed, and only for the button with the
    // decline tag.
    closeAndAnswer(sender, kDeclineTag);
}

} // namespace game
