/*
 * Puts the question before a stroll on the screen and passes the answer on. The longer create()
 * builds the layer and has setStyle() store the callbacks and add the blocker, the picture, the
 * message and the two buttons. The buttons lead to menuAlertOK() and menuAlertClose(), which leave
 * the closing and answering to DialogLayer.
 */
#include "game/stroll/StrollStartLayer.h"

#include "engine/director/Director.h"
#include "game/stroll/StrollScreen.h"

namespace game {

StrollStartLayer::StrollStartLayer() : DialogLayer(200, TouchClaim::Menus) {}

engine::RefPtr<StrollStartLayer> StrollStartLayer::create() {
    return build<StrollStartLayer>();
}

engine::RefPtr<StrollStartLayer> StrollStartLayer::create(const std::string& title,
                                                          engine::Node* opener, Callback onOk,
                                                          Callback onClose) {
    engine::RefPtr<StrollStartLayer> dialog = create();
    // A failed build is handed on as null and is not styled.
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose));
    }
    return dialog;
}

// The title is accepted but not used; the text shown is kMessage.
void StrollStartLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                                Callback onClose) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage(kMessage, 32, {0, 0, 0}, {c.x - 200, c.y + 140}, 400, engine::TextAlignment::Left);
    addAnswerButtons(c.y - 160, handler(&StrollStartLayer::menuAlertOK),
                     handler(&StrollStartLayer::menuAlertClose));
    // The stroll's sheet is its largest picture by far: it decodes while the question is read.
    engine::Director::get()->textures().decodeAhead({StrollScreen::kSheet});
}

void StrollStartLayer::menuAlertOK(engine::Node*) {
    acceptAndClose();
}

void StrollStartLayer::menuAlertClose(engine::Node* sender) {
    closeAndAnswer(sender, kDeclineTag);
}

} // namespace game
