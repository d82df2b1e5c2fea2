/*
 * Waits as a dialog without pictures or buttons and then accepts itself. setStyle puts up the
 * blocker and starts a timed action, whose last step calls the same handler a button would use.
 */
#include "game/letters/LetterViewLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace game {

LetterViewLayer::LetterViewLayer() : DialogLayer(0, TouchClaim::Layer) {}

engine::RefPtr<LetterViewLayer> LetterViewLayer::create() {
    return build<LetterViewLayer>();
}

engine::RefPtr<LetterViewLayer> LetterViewLayer::create(const std::string& title,
                                                        engine::Node* opener, Callback onOk,
                                                        int letter, int extra) {
    engine::RefPtr<LetterViewLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), letter, extra);
    }
    return dialog;
}

void LetterViewLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                               int letterNumber, int extraValue) {
    beginStyle(opener, std::move(onOk), {});
    // Both values are set before the hold starts, so the getters already return them when the
    // opener's callback runs.
    letter_ = letterNumber;
    extra_ = extraValue;
    addBlocker();
    openLetter();
}

void LetterViewLayer::openLetter() {
    // The lambda holds a plain pointer to the dialog, so the action must not outlive it; running
    // it on the dialog itself ties the two together.
    runAction(engine::Sequence::create({engine::DelayTime::create(kHoldSeconds),
                                        engine::CallFunc::create([this] { menuAlertOK(this); })}));
}

void LetterViewLayer::menuAlertOK(engine::Node*) {
    acknowledgeAndClose();
}

void LetterViewLayer::menuAlertClose(engine::Node*) {
    closeDialog();
}

} // namespace game
