/*
 * Shows one letter in a popup with a single button. create builds the layer and setStyle fills it:
 * it loads the letter table, has textFor join the first line and body, and places the pictures,
 * text and button. The button ends in menuAlertOK.
 */
#include "game/letters/LetterNewLayer.h"

#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/services/Ui.h"
namespace game {

LetterNewLayer::LetterNewLayer() : DialogLayer(128, TouchClaim::Layer) {}

engine::RefPtr<LetterNewLayer> LetterNewLayer::create() {
    return build<LetterNewLayer>();
}

engine::RefPtr<LetterNewLayer>
LetterNewLayer::create(const std::string& title, engine::Node* opener, Callback onOk, int letter) {
    engine::RefPtr<LetterNewLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), letter);
    }
    return dialog;
}

// A first line "Hi" with the body "a$b" gives "Hi", "a" and "b" on three lines. The line break
// after the first line is added even when the body is empty, so an unknown letter gives just that
// break.
std::string LetterNewLayer::textFor(const Table& letters, int letter) {
    std::string firstLine;
    std::string body;
    if (const TableRow* row = findRow(letters, letter)) {
        firstLine = cellText(*row, col::letter::kFirstLine);
        body = cellText(*row, col::letter::kBody);
        if (body == "z") {
            body.clear();
        }
    }
    return firstLine + "\n" + ui::strReplace(body, "$", "\n");
}

void LetterNewLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, int letter) {
    beginStyle(opener, std::move(onOk), {});
    // The table is loaded for each popup, so the opener passes only a number and needn't hold the
    // table.
    std::string text = textFor(TableLoader::loadPacked(tables::kLetter), letter);

    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addPicture("levelup.png", {398, 88}, {c.x, c.y + 100}, 110);
    addMessage(text, 26, {99, 33, 33}, {origin().x + 70, c.y + 30}, 500,
               engine::TextAlignment::Center);
    addButton(kNoticeTag, "food_btn_yes.png", {176, 68}, {c.x, c.y - 160},
              handler(&LetterNewLayer::menuAlertOK));
}

void LetterNewLayer::menuAlertOK(engine::Node*) {
    acknowledgeAndClose();
}

// Goes straight to closeDialog, without the acknowledging step of menuAlertOK.
void LetterNewLayer::menuAlertClose(engine::Node*) {
    closeDialog();
}

} // namespace game
