/*
 * Puts the yes/no question before a purchase and records the answer. Styling looks the wanted id
 * up in the category's table and lays out the name, question and buttons. Accepting stores that id
 * under the category's confirmed key first and only then closes through the base dialog, while
 * declining stores nothing.
 */
#include "game/shop/BuyLayer.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/TableLoader.h"

#include <cstdio>

namespace game {

BuyLayer::BuyLayer(ShopCategory shopCategory)
    : DialogLayer(200, TouchClaim::Menus), category_(shopCategory) {}

std::string BuyLayer::questionFor(const std::string& name, int price) {
    char price_text[16];
    // Sixteen bytes are enough for a 32-bit int: -2147483648 takes 11 characters and the
    // terminator.
    std::snprintf(price_text, sizeof price_text, "%d", price);
    return "「" + name + "」を" + price_text + "両で買いますか？";
}

void BuyLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, Callback onClose,
                        int wanted) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    // Cleared before the lookup, so an id without a row leaves -1 and shows neither name nor
    // question, though the buttons still appear.
    id_ = -1;
    const CategoryRules& rules = rulesFor(category_);
    const engine::Vec2 c = centre();
    const float left = origin().x;
    {
        const Table table = TableLoader::loadPacked(rules.table);
        if (const TableRow* row = findRow(table, wanted)) {
            id_ = wanted;
            const std::string& name = cellText(*row, rules.nameColumn);
            addMessage(name, 38, {0, 0, 0}, {left + 70, c.y + 155}, 500,
                       engine::TextAlignment::Center);
            addMessage(questionFor(name, cellInt(*row, rules.priceColumn)), 32, {0, 0, 0},
                       {left + 120, c.y + 50}, 400, engine::TextAlignment::Left);
        }
    }
    addBlocker();
    addPicture("popup.png", {578, 432}, c);
    addButton(kOkTag, "food_btn_yes.png", {176, 68}, {acceptX(), c.y - 160},
              handler(&BuyLayer::menuAlertOK));
    // Without a close callback the dialog offers only yes.
    if (closeCallback_) {
        addButton(kDeclineTag, "food_btn_no.png", {176, 68}, {declineX(), c.y - 160},
                  handler(&BuyLayer::menuAlertClose));
    }
}

void BuyLayer::menuAlertOK(engine::Node*) {
    // A tap arriving after the dialog has closed must not store the id or answer again.
    if (isClosed()) {
        return;
    }
    // The answer is stored even without an opener to call back.
    auto& prefs = engine::Director::get()->preferences();
    prefs.setIntegerForKey(rulesFor(category_).confirmedKey, id_);
    prefs.flush();
    acceptAndClose();
}

void BuyLayer::menuAlertClose(engine::Node* sender) {
    closeAndAnswer(sender, kDeclineTag);
}

} // namespace game
