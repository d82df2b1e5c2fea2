/*
 * Builds a one-button popup with a message and an optional smaller text, and puts one over a new
 * screen when saved files were restored. tellRestoredOver takes the list of restored files and
 * stops if it is empty; otherwise it logs the count and adds a popup made by create. create passes
 * the opener and callback to beginStyle, then places the blocker, picture, texts and button, and
 * the button ends in menuAlertOK.
 */
#include "game/dialogs/SaveNoticeLayer.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveBackups.h"

namespace game {
namespace {

// Lies 500 above the level at which the letter screens add their popups, so the notice covers a
// letter that is open beneath it.
constexpr int kNoticeZ = DialogLayer::kOpenerZ + 500;

} // namespace

SaveNoticeLayer::SaveNoticeLayer() : DialogLayer(128, TouchClaim::Layer) {}

engine::RefPtr<SaveNoticeLayer> SaveNoticeLayer::create(const std::string& message,
                                                        const std::string& detail,
                                                        engine::Node* opener, Callback onOk) {
    engine::RefPtr<SaveNoticeLayer> dialog = build<SaveNoticeLayer>();
    if (!dialog) {
        return nullptr;
    }
    dialog->beginStyle(opener, std::move(onOk), {});
    engine::Vec2 c = dialog->centre();
    dialog->addBlocker();
    dialog->addPicture("popup.png", {578, 432}, c);
    // The message starts 20 higher when a detail follows. With c.y at 568 it starts at 718 instead
    // of 698, and the detail at 658.
    const float messageTop = detail.empty() ? c.y + 130 : c.y + 150;
    dialog->addMessage(message, 32, {99, 33, 33}, {dialog->origin().x + 70, messageTop}, 500,
                       engine::TextAlignment::Center);
    if (!detail.empty()) {
        dialog->addMessage(detail, 22, {80, 60, 50}, {dialog->origin().x + 80, c.y + 90}, 480,
                           engine::TextAlignment::Center);
    }
    dialog->addButton(kNoticeTag, "food_btn_yes.png", {176, 68}, {c.x, c.y - 160},
                      dialog->handler(&SaveNoticeLayer::menuAlertOK));
    return dialog;
}

void SaveNoticeLayer::menuAlertOK(engine::Node*) {
    acknowledgeAndClose();
}

void SaveNoticeLayer::tellRestoredOver(engine::Node& screen) {
    const std::vector<std::string> restored = engine::SaveBackups::takeRestored();
    if (restored.empty()) {
        return;
    }
    engine::logTagged(engine::LogLevel::Warning, "SaveNoticeLayer",
                      "telling the player that %zu saved file%s came back from a copy",
                      restored.size(), restored.size() == 1 ? "" : "s");
    // Opener and callback keep their defaults here, null and empty. If the popup can't be built,
    // the warning in the log is the only trace of the restore.
    if (engine::RefPtr<SaveNoticeLayer> dialog = create(kRestoredMessage)) {
        dialog->setTag(kTag);
        screen.addChild(dialog, kNoticeZ);
    }
}

} // namespace game
