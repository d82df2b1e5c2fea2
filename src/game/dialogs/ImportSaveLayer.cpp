/*
 * Builds the popup that previews an imported save and asks before it replaces the current one. The
 * create function assembles everything in one go, and the two button handlers pass the answer to
 * the shared closing steps of DialogLayer, which run the opener's callbacks.
 */
#include "game/dialogs/ImportSaveLayer.h"

#include "game/services/Ui.h"

namespace game {

ImportSaveLayer::ImportSaveLayer() : DialogLayer(200, TouchClaim::Menus) {}

// Gives four lines: level 12 makes the first "レベル 12", and 7 cats met make the third "会ったネコ 7ひき".
std::string ImportSaveLayer::describe(const SaveTransfer::Summary& summary) {
    return "レベル " + std::to_string(summary.level) + "\n" + "お金 " +
           ui::formatNumber(summary.coins) + "両\n" + "会ったネコ " +
           std::to_string(summary.catsMet) + "ひき\n" + SaveTransfer::madeText(summary.made) +
           " のデータ";
}

engine::RefPtr<ImportSaveLayer> ImportSaveLayer::create(const SaveTransfer::Summary& summary,
                                                        engine::Node* opener, Callback onOk,
                                                        Callback onClose) {
    engine::RefPtr<ImportSaveLayer> dialog = build<ImportSaveLayer>();
    if (!dialog) {
        return nullptr;
    }
    // Must come before addAnswerButtons, which shows the decline button only if a close callback
    // is already stored.
    dialog->beginStyle(opener, std::move(onOk), std::move(onClose));
    engine::Vec2 c = dialog->centre();
    dialog->addBlocker();
    dialog->addPicture("popup.png", {578, 432}, c);
    // On a visible width of 640, a left edge of 70 and a width of 500 leave 70 on the right as
    // well, so the centred text sits mid-screen.
    dialog->addMessage(kTitle, 32, {99, 33, 33}, {dialog->origin().x + 70, c.y + 190}, 500,
                       engine::TextAlignment::Center);
    dialog->addMessage(describe(summary), 26, {60, 40, 30}, {c.x - 200, c.y + 140}, 400,
                       engine::TextAlignment::Left);
    dialog->addMessage(kQuestion, 24, {99, 33, 33}, {dialog->origin().x + 70, c.y + 10}, 500,
                       engine::TextAlignment::Center);
    dialog->addAnswerButtons(c.y - 160, dialog->handler(&ImportSaveLayer::menuAlertOK),
                             dialog->handler(&ImportSaveLayer::menuAlertClose));
    return dialog;
}

void ImportSaveLayer::menuAlertOK(engine::Node*) {
    acceptAndClose();
}

void ImportSaveLayer::menuAlertClose(engine::Node* sender) {
    // A sender without the decline tag still closes the dialog, but the close callback is not run.
    closeAndAnswer(sender, kDeclineTag);
}

} // namespace game
