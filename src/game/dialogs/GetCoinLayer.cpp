/*
 * Shows a coin notice with a single button. setStyle formats the amount into the message and wires
 * the button to acknowledgeAndClose, which tells the opener; no coins are added here.
 */
#include "game/dialogs/GetCoinLayer.h"

#include <cstdio>

namespace game {

GetCoinLayer::GetCoinLayer() : DialogLayer(128, TouchClaim::Layer) {}

engine::RefPtr<GetCoinLayer> GetCoinLayer::create() {
    return build<GetCoinLayer>();
}

engine::RefPtr<GetCoinLayer> GetCoinLayer::create(const std::string& title, engine::Node* opener,
                                                  Callback onOk, int amount) {
    engine::RefPtr<GetCoinLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), amount);
    }
    return dialog;
}

std::string GetCoinLayer::messageFor(int amount) {
    char text[128];
    // Even an 11-character amount such as -2147483648 makes about 50 bytes in UTF-8, well within
    // the 128.
    std::snprintf(text, sizeof text, "AppCさんから\n%d両\nもっらたよ！", amount);
    return text;
}

void GetCoinLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, int amount) {
    beginStyle(opener, std::move(onOk), {});
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage(messageFor(amount), 32, {99, 33, 33}, {origin().x + 70, c.y + 100}, 500,
               engine::TextAlignment::Center);
    // The notice tag lets acceptButton find this button; with no corner or decline button,
    // dismissButton returns null.
    addButton(kNoticeTag, "food_btn_yes.png", {176, 68}, {c.x, c.y - 160},
              handler(&GetCoinLayer::menuAlertOK));
}

void GetCoinLayer::menuAlertOK(engine::Node*) {
    acknowledgeAndClose();
}

void GetCoinLayer::menuAlertClose(engine::Node*) {
    closeDialog();
}

} // namespace game
