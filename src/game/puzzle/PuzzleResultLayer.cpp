/*
 * Builds the dialog that announces the coins won and advertises another puzzle game. The create
 * overload with arguments makes the layer and hands it to setStyle, which lays out the message,
 * the promotion button and a single button to acknowledge it. That button goes through
 * acknowledgeAndClose, while menuAlertClose only closes.
 */
#include "game/puzzle/PuzzleResultLayer.h"

#include "game/services/HostMethods.h"
#include "game/services/Links.h"
#include "game/services/Ui.h"
#include "platform/ActivityAccessor.h"

#include <cstdio>

namespace game {

PuzzleResultLayer::PuzzleResultLayer() : DialogLayer(128, TouchClaim::Layer) {}

engine::RefPtr<PuzzleResultLayer> PuzzleResultLayer::create() {
    return build<PuzzleResultLayer>();
}

engine::RefPtr<PuzzleResultLayer> PuzzleResultLayer::create(const std::string& title,
                                                            engine::Node* opener, Callback onOk,
                                                            int amount) {
    engine::RefPtr<PuzzleResultLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), amount);
    }
    return dialog;
}

std::string PuzzleResultLayer::messageFor(int amount) {
    // In UTF-8 the fixed text takes 24 bytes and an int at most 11, so 64 leaves ample room.
    char text[64];
    std::snprintf(text, sizeof text, "%d両ゲットにゃ～！", amount);
    return text;
}

void PuzzleResultLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                                 int amount) {
    // There is nothing to decline here, so the close callback is empty. The title is not used: the
    // text comes from messageFor.
    beginStyle(opener, std::move(onOk), {});
    engine::Vec2 c = centre();
    engine::Color3B brown{99, 33, 33};
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addMessage(messageFor(amount), 34, brown, {origin().x + 70, c.y + 160}, 500,
               engine::TextAlignment::Center);

    ui::showMenu(this, kPromotionTag, "puzzle.png", 3200, handler(&PuzzleResultLayer::gotoPuzzle),
                 c.x - 150, c.y, 144, 144);
    addMessage("パズルがすきなら\nこちらもどうぞ！\nむりょうだにゃ", 26, brown,
               {origin().x + 260, c.y + 60}, 500, engine::TextAlignment::Left);

    addButton(kNoticeTag, "food_btn_yes.png", {176, 68}, {c.x, c.y - 160},
              handler(&PuzzleResultLayer::menuAlertOK));
}

void PuzzleResultLayer::menuAlertOK(engine::Node*) {
    acknowledgeAndClose();
}

void PuzzleResultLayer::menuAlertClose(engine::Node*) {
    closeDialog();
}

// Launches the page through the host activity and leaves the dialog open, so the player still has
// to acknowledge the coins on return.
void PuzzleResultLayer::gotoPuzzle(engine::Node*) {
    platform::ActivityAccessor::doFunction(host::kLaunchUrl, links::kPuzzlePage);
}

} // namespace game
