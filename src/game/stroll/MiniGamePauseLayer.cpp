/*
 * Asks over a halted stroll whether to stop, and passes the answer to the opener's callbacks.
 * create() hands everything to setStyle(), which takes the callbacks first, then places the
 * pictures and buttons and starts the timer that pauses the director. The methods here only pause;
 * resuming is left to the stroll's callbacks. Accepting calls back and then closes, while the
 * other two buttons leave both steps to closeAndAnswer().
 */
#include "game/stroll/MiniGamePauseLayer.h"

#include "engine/director/Director.h"

#include <cstdio>

namespace game {

MiniGamePauseLayer::MiniGamePauseLayer() : DialogLayer(0, TouchClaim::Menus) {}

engine::RefPtr<MiniGamePauseLayer> MiniGamePauseLayer::create() {
    return build<MiniGamePauseLayer>();
}

engine::RefPtr<MiniGamePauseLayer> MiniGamePauseLayer::create(const std::string& title,
                                                              engine::Node* opener, Callback onOk,
                                                              Callback onClose, int acorns,
                                                              int cheese) {
    engine::RefPtr<MiniGamePauseLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose), acorns, cheese);
    }
    return dialog;
}

std::string MiniGamePauseLayer::message(int acorns, int cheese) {
    // Stays empty without cheese, so the final %s adds nothing and the text ends after the acorn
    // line.
    char suffix[64] = "";
    if (cheese > 0) {
        std::snprintf(suffix, sizeof suffix, "\n取得チーズ%i個", cheese);
    }
    char text[160];
    std::snprintf(text, sizeof text, "おさんぽを止める？\n取得ドングリ%i個%s", acorns, suffix);
    return text;
}

void MiniGamePauseLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                                  Callback onClose, int acorns, int cheese) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage(message(acorns, cheese), 32, {0, 0, 0}, {c.x - 200, c.y + 140}, 400,
               engine::TextAlignment::Left);
    addAnswerButtons(c.y - 160, handler(&MiniGamePauseLayer::menuAlertOK),
                     handler(&MiniGamePauseLayer::menuAlertClose));
    addCornerButton(handler(&MiniGamePauseLayer::menuAlertNatural));
    // Pausing on each tick, not once, means a resume from elsewhere is undone while the dialog is
    // open.
    schedule(
        "doneModal", [this](float) { doneModal(this); }, kPauseInterval);
}

void MiniGamePauseLayer::doneModal(engine::Node*) {
    if (engine::Director* director = engine::Director::get()) {
        director->pause();
    }
}

void MiniGamePauseLayer::menuAlertOK(engine::Node*) {
    if (isClosed()) {
        return;
    }
    // The callback may drop the owner's reference, yet closeDialog() still needs this object
    // afterwards.
    engine::RefPtr<MiniGamePauseLayer> keepAlive(this);
    // Stopping the stroll says nothing: the switch back plays its own sound.
    if (canAccept()) {
        okCallback_(this);
    }
    closeDialog();
}

void MiniGamePauseLayer::menuAlertClose(engine::Node* sender) {
    closeAndAnswer(sender, kDeclineTag);
}

void MiniGamePauseLayer::menuAlertNatural(engine::Node* sender) {
    closeAndAnswer(sender, kCornerTag);
}

} // namespace game
