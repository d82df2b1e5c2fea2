/*
 * Builds the stroll's pause dialog and passes the player's answer on. create() hands its arguments
 * to setStyle(), which lays out the dialog and starts the timer that pauses the director; each
 * button handler then ends by closing the dialog.
 */
#include "game/stroll/StrollPauseLayer.h"

#include "engine/director/Director.h"

#include <cstdio>

namespace game {

StrollPauseLayer::StrollPauseLayer() : DialogLayer(0, TouchClaim::Menus) {}

engine::RefPtr<StrollPauseLayer> StrollPauseLayer::create() {
    return build<StrollPauseLayer>();
}

engine::RefPtr<StrollPauseLayer> StrollPauseLayer::create(const std::string& title,
                                                          engine::Node* opener, Callback onOk,
                                                          Callback onClose, int acorns,
                                                          int cheese) {
    engine::RefPtr<StrollPauseLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose), acorns, cheese);
    }
    return dialog;
}

// With 12 acorns and no cheese the suffix stays empty and only the acorn line follows the
// question. In UTF-8 the longest text, with two 11-character numbers, takes 90 bytes and fits the
// buffer.
std::string StrollPauseLayer::message(int acorns, int cheese) {
    char suffix[64] = "";
    if (cheese > 0) {
        std::snprintf(suffix, sizeof suffix, "\n取得チーズ%i個", cheese);
    }
    char text[160];
    std::snprintf(text, sizeof text, "おさんぽを止める？\n取得ドングリ%i個%s", acorns, suffix);
    return text;
}

void StrollPauseLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                                Callback onClose, int acorns, int cheese) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage(message(acorns, cheese), 32, {0, 0, 0}, {c.x - 200, c.y + 140}, 400,
               engine::TextAlignment::Left);
    addAnswerButtons(c.y - 160, handler(&StrollPauseLayer::menuAlertOK),
                     handler(&StrollPauseLayer::menuAlertClose));
    addCornerButton(handler(&StrollPauseLayer::menuAlertNatural));
    // The pause waits for a timer tick, so the dialog is fully built first. As the timer repeats,
    // a director resumed elsewhere is paused again at the next tick.
    schedule(
        "doneModal", [this](float) { doneModal(this); }, kPauseInterval);
}

void StrollPauseLayer::doneModal(engine::Node*) {
    if (engine::Director* director = engine::Director::get()) {
        director->pause();
    }
}

void StrollPauseLayer::menuAlertOK(engine::Node*) {
    // A second tap after closing must not run the callback again.
    if (isClosed()) {
        return;
    }
    // The callback may drop the last other reference to this dialog, and closeDialog() still needs
    // it afterwards.
    engine::RefPtr<StrollPauseLayer> keepAlive(this);
    // Stopping the stroll says nothing: the switch back plays its own sound.
    if (canAccept()) {
        okCallback_(this);
    }
    closeDialog();
}

// Differs from the corner button only in the tag passed on.
void StrollPauseLayer::menuAlertClose(engine::Node* sender) {
    closeAndAnswer(sender, kDeclineTag);
}

void StrollPauseLayer::menuAlertNatural(engine::Node* sender) {
    closeAndAnswer(sender, kCornerTag);
}

} // namespace game
