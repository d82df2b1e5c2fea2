/*
 * Shows the rating request and records the answer in the preferences. Its three buttons lead to
 * two stored values: yes and no write kNeverAgain, the corner button writes kAskLater. DialogLayer
 * then closes the popup and runs the opener's callback.
 */
#include "game/dialogs/RateLayer.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"

namespace game {

RateLayer::RateLayer() : DialogLayer(200, TouchClaim::Menus) {}

engine::RefPtr<RateLayer> RateLayer::create() {
    return build<RateLayer>();
}

engine::RefPtr<RateLayer> RateLayer::create(const std::string& title, engine::Node* opener,
                                            Callback onOk, Callback onClose) {
    engine::RefPtr<RateLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), std::move(onClose));
    }
    return dialog;
}

// The title is ignored; the message is fixed below.
void RateLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                         Callback onClose) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage("今後も無料でアップデートを提供できるよう、このアプリに評価をお願いします", 32,
               {0, 0, 0}, {c.x - 200, c.y + 140}, 400, engine::TextAlignment::Left);
    addAnswerButtons(c.y - 160, handler(&RateLayer::menuAlertOK),
                     handler(&RateLayer::menuAlertClose));
    addCornerButton(handler(&RateLayer::menuAlertNatural));
}

void RateLayer::storeReview(int value) {
    auto& prefs = engine::Director::get()->preferences();
    prefs.setIntegerForKey(keys::kAlreadyReview, value);
    // Flushing here writes the answer out at once instead of leaving it to a later save.
    prefs.flush();
}

void RateLayer::menuAlertOK(engine::Node*) {
    // The value is stored before the OK callback runs, so the opener already reads -1 there.
    acceptAndClose([] { storeReview(kNeverAgain); });
}

void RateLayer::menuAlertClose(engine::Node* sender) {
    // The store is tied to the decline tag: another sender closes the dialog and leaves the
    // preference as it was.
    closeAndAnswer(sender, kDeclineTag, [] { storeReview(kNeverAgain); });
}

void RateLayer::menuAlertNatural(engine::Node* sender) {
    // Stored before closing, so the close callback, which no and the corner button share, can
    // already read 5 here.
    storeReview(kAskLater);
    closeAndAnswer(sender, kCornerTag);
}

} // namespace game
