/*
 * Builds a dialog card for one food and closes it again. create() makes the layer and hands its
 * arguments to setStyle(), which stores the id, adds the pictures and the close button, and calls
 * showCard() for the texts once the food's table row is found. The button leads to menuAlertOK(),
 * which runs the caller's callback when it may and then closes through menuAlertClose().
 */
#include "game/album/SubDetailLayer.h"

#include "game/album/CardCloseButton.h"

#include "engine/nodes/Label.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/services/Ui.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr engine::Color3B kInk{73, 17, 0};

} // namespace

SubDetailLayer::SubDetailLayer() : DialogLayer(128, TouchClaim::Menus) {}

engine::RefPtr<SubDetailLayer> SubDetailLayer::create() {
    return build<SubDetailLayer>();
}

engine::RefPtr<SubDetailLayer> SubDetailLayer::create(const std::string& title,
                                                      engine::Node* opener, Callback onOk, int id,
                                                      int source) {
    engine::RefPtr<SubDetailLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), id, source);
    }
    return dialog;
}

void SubDetailLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, int id,
                              int from) {
    beginStyle(opener, std::move(onOk), {});
    foodId_ = id;
    source_ = from;

    Table foods = TableLoader::loadPacked(tables::kGomi);
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup_zukan.png", {629, 574}, {c.x, c.y + 150});
    addPicture("tenngai/gomi" + std::to_string(id) + ".png", {320, 320},
               {origin().x + visible().width / 4 + 40, c.y + 110}, 150);
    // An id without a row leaves the card with its picture and close button but no texts, lines or
    // stars, so the dialog can still be left.
    if (const TableRow* row = findRow(foods, id)) {
        showCard(*row);
    }
    engine::MenuItem* close = addButton(kCloseTag, "btn_close.png", {300, 70}, {c.x, c.y - 330},
                                        handler(&SubDetailLayer::menuAlertOK));
    fitCloseButtonPicture(close, 0.5f);
    setDismissButton(close);
}

void SubDetailLayer::showCard(const TableRow& row) {
    engine::Vec2 c = centre();
    engine::Vec2 o = origin();
    char text[64];

    addMessage(cellText(row, col::gomi::kName), 32, kInk, {c.x - 100, c.y + 405}, 500,
               engine::TextAlignment::Left);
    std::snprintf(text, sizeof text, "%d品目", foodId_);
    addMessage(text, 34, {255, 255, 255}, {o.x + 50, c.y + 405}, 120,
               engine::TextAlignment::Center);
    addMessage(ui::strReplace(cellText(row, col::gomi::kDescription), "$", "\n"), 26, kInk,
               {c.x + 40, c.y + 350}, 240, engine::TextAlignment::Left);

    // The lines under the description follow its line height.
    engine::RefPtr<engine::Label> measure = engine::Label::create("A", "Arial", 26);
    // This label is only a ruler: it stays hidden, and the height of its single line sets the
    // spacing of the ruled lines.
    measure->setVisible(false);
    addChild(measure);
    float lineStep = measure->getContentSize().height;
    // The lines run downwards from the height given to the description: with a step of 30 they lie
    // at c.y + 350, 320, 290 and so on, floored to whole coordinates.
    for (int i = 0; i < kRuledLines; ++i) {
        addPicture("popup_zukan_line.png", {233, 6},
                   {c.x + 155, std::floor(c.y + 350 - static_cast<float>(i) * lineStep)}, 150);
    }

    int stars = cellInt(row, col::gomi::kRarity);
    // Stars stand 30 apart: a rarity of 3 puts them at 60, 90 and 120 from the left edge, and 0
    // draws none.
    for (int i = 0; i < stars; ++i) {
        addPicture("icon_rea.png", {25, 25}, {o.x + 60 + 30 * static_cast<float>(i), c.y + 320},
                   180);
    }
}

void SubDetailLayer::menuAlertOK(engine::Node*) {
    if (isClosed()) {
        return;
    }
    // The callback may drop the last outside reference to this dialog; the one held here keeps it
    // alive until menuAlertClose() has run.
    engine::RefPtr<SubDetailLayer> keepAlive(this);
    playEffect(kButtonSound);
    if (canAccept()) {
        okCallback_(this);
    }
    menuAlertClose(nullptr);
}

void SubDetailLayer::menuAlertClose(engine::Node*) {
    closeDialog();
}

} // namespace game
