/*
 * Builds the dialog shown before a puzzle game and routes its answers. setStyle reads the tutorial
 * flag and the medal count from the preferences, picks one of three forms and lays out the message
 * and buttons to match. An accepted answer runs the accept callback and then goes on into
 * menuAlertClose, so both answers close the dialog in one place, and the sender's tag decides
 * there whether the close callback runs. The medal count is only read here, not spent.
 */
#include "game/puzzle/PuzzleReadyLayer.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/puzzle/PuzzleScreen.h"

#include <cstdio>

namespace game {

PuzzleReadyLayer::PuzzleReadyLayer() : DialogLayer(128, TouchClaim::Layer) {}

engine::RefPtr<PuzzleReadyLayer> PuzzleReadyLayer::create() {
    return build<PuzzleReadyLayer>();
}

engine::RefPtr<PuzzleReadyLayer> PuzzleReadyLayer::create(const std::string& title,
                                                          engine::Node* opener, Callback onOk,
                                                          Callback onClose) {
    engine::RefPtr<PuzzleReadyLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose));
    }
    return dialog;
}

// The tutorial flag wins over the count, so the practice round is offered even with 0 medals.
// Otherwise 0 or a negative count gives NoMedals, and 1 or more gives Medals.
PuzzleReadyLayer::Form PuzzleReadyLayer::formFor(bool isTutorial, int medals) {
    if (isTutorial) {
        return Form::Practice;
    }
    return medals < 1 ? Form::NoMedals : Form::Medals;
}

std::string PuzzleReadyLayer::messageFor(Form shown, int medals) {
    switch (shown) {
    case Form::Practice:
        return "パズルで小判ゲットにゃ～\nまずは練習するにゃ！";
    case Form::NoMedals:
        return "ミルモコのにゃんこを\n集めた回数だけ\nパズルができるにゃ！";
    case Form::Medals:
        break;
    }
    // In UTF-8 the fixed text takes 70 bytes and an int at most 11, so the message fits with its
    // terminator; snprintf would cut a longer one instead of overrunning.
    char text[128];
    std::snprintf(text, sizeof text, "%d回パズルができるにゃ！\n小判をゲットするにゃ～！", medals);
    return text;
}

void PuzzleReadyLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                                Callback onClose) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    const engine::Preferences& prefs = engine::Director::get()->preferences();
    int medals = prefs.getIntegerForKey(keys::kHaveMedal, keys::kHaveMedalPuzzleDefault);
    bool isTutorial = prefs.getBoolForKey(keys::kIsTutorial, keys::kIsTutorialDefault);
    form_ = formFor(isTutorial, medals);

    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage(messageFor(form_, medals), 36, {99, 33, 33}, {origin().x + 70, c.y + 100}, 500,
               engine::TextAlignment::Center);

    float y = c.y - 160;
    if (form_ != Form::NoMedals) {
        // The puzzle's three large pictures decode while the player decides.
        engine::Director::get()->textures().decodeAhead(
            {PuzzleScreen::kBackground, PuzzleScreen::kAtlas, PuzzleScreen::kHeader});
        addAnswerButtons(y, handler(&PuzzleReadyLayer::menuAlertOK),
                         handler(&PuzzleReadyLayer::menuAlertClose));
        return;
    }
    // No plays left: the accept button is there but hidden, and the one visible button
    // declines. It is built even without a close callback, so the dialog can always be closed.
    addButton(kAcceptTag, "food_btn_yes.png", {176, 68}, {acceptX(), y},
              handler(&PuzzleReadyLayer::menuAlertOK))
        ->setVisible(false);
    addButton(kDeclineTag, "food_btn_yes.png", {176, 68}, {c.x, y},
              handler(&PuzzleReadyLayer::menuAlertClose));
}

void PuzzleReadyLayer::menuAlertOK(engine::Node* sender) {
    if (isClosed()) {
        return;
    }
    // The callback may drop the last other reference to the dialog, so this one holds it until
    // menuAlertClose has returned.
    engine::RefPtr<PuzzleReadyLayer> keepAlive(this);
    if (canAccept()) {
        okCallback_(this);
    }
    menuAlertClose(sender);
}

void PuzzleReadyLayer::menuAlertClose(engine::Node* sender) {
    if (isClosed()) {
        return;
    }
    engine::RefPtr<PuzzleReadyLayer> keepAlive(this);
    // The button sound closes the dialog whichever way it was answered.
    playEffect(kButtonSound);
    // The dialog is closed before the callback runs. A null sender, or one without kDeclineTag,
    // closes it without calling back.
    closeDialog();
    if (sender && sender->getTag() == kDeclineTag && canDecline()) {
        closeCallback_(this);
    }
}

} // namespace game
