#include "game/shop/ShopScreen.h"

#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/FoodsMet.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"

namespace game {

using engine::Director;

namespace {

constexpr float kLeaveFade = 0.5f;

} // namespace

void ShopScreen::buyItem(engine::Node* sender) {
    // A screen on its way out starts no purchase: the switch under way wins.
    if (sender == nullptr || leaving_) {
        return;
    }
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(rulesFor(category_).pendingKey, sender->getTag() - kBuyTag);
    prefs.flush();
}

void ShopScreen::checkBuyItem() {
    if (leaving_) {
        return;
    }
    const CategoryRules& rules = rulesFor(category_);
    auto& prefs = Director::get()->preferences();
    const int pending = prefs.getIntegerForKey(rules.pendingKey, 0);
    if (pending > 0 && !dialogOpen_) {
        dialogOpen_ = true;
        sound::playEffect(sound::kButton);
        engine::RefPtr<engine::Node> dialog = createBuyDialog(pending);
        if (!dialog) {
            dialogOpen_ = false;
            return;
        }
        addChild(dialog, kDialogZ);
        return;
    }
    // The dialog writes the id it found, or -1 for an id no row has: either way the player
    // answered, and the purchase decides what, if anything, is sold.
    if (prefs.getIntegerForKey(rules.confirmedKey, 0) != 0 && !commitDone_) {
        carryOutPurchase(pending);
    }
}

void ShopScreen::dropWaitingPurchaseThatCannotBeMade() {
    const CategoryRules& rules = rulesFor(category_);
    auto& prefs = Director::get()->preferences();
    const int pending = prefs.getIntegerForKey(rules.pendingKey, 0);
    if (pending == 0 || purchase(category_, table_, owned_, info_, pending).sold()) {
        return;
    }
    // Asking again would offer a はい that can do nothing: the stock filled up, the coins were
    // spent or the thing is not on sale any more since it was tapped.
    prefs.setIntegerForKey(rules.pendingKey, 0);
    prefs.setIntegerForKey(rules.confirmedKey, 0);
    prefs.flush();
}

void ShopScreen::returnGame() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(rulesFor(category_).pendingKey, 0);
    prefs.flush();
    dialogOpen_ = false;
}

void ShopScreen::saveUserData() {
    info_.write(saved::pathIn(Director::get()->files().getWritablePath(), saved::kUserInfo));
}

bool ShopScreen::saveUserItem() {
    return OwnedListFile::write(Director::get()->files().getWritablePath(),
                                rulesFor(category_).owned, owned_);
}

Screen ShopScreen::destinationAfter(bool sold) const {
    switch (category_) {
    case ShopCategory::Items:
        // A pot that was not sold has no entrance to show: the shop comes back as it is.
        return sold ? Screen::Pot : Screen::ItemShop;
    case ShopCategory::Food:
        return Screen::FoodShop;
    case ShopCategory::Goods:
        return Screen::GoodsShop;
    }
    return Screen::ItemShop;
}

void ShopScreen::carryOutPurchase(int id) {
    const CategoryRules& rules = rulesFor(category_);
    Director* director = Director::get();
    auto& prefs = director->preferences();
    commitDone_ = true;
    unschedule(kPollTimer);
    // The answer, the list, the foods met, the purse and the shop's switches are one commit.
    engine::SaveCommit commit;
    prefs.setIntegerForKey(rules.confirmedKey, 0);
    prefs.flush();

    // The list and the coins go in together; a commit that cannot be written stays in
    // memory and is written again with the next one.
    const Purchase done = purchase(category_, table_, owned_, info_, id);
    bool sold = done.sold();
    if (sold) {
        owned_ = done.owned;
        sold = saveUserItem();
    }
    if (sold) {
        if (category_ == ShopCategory::Food) {
            const int bought[] = {id};
            recordFoodsMet(director->files().getWritablePath(), bought,
                           director->wallClock().now());
        }
        info_.haveCoin = done.coins;
        saveUserData();
    }

    director->resume();
    prefs.setIntegerForKey(rules.pendingKey, 0);
    if (category_ == ShopCategory::Items && sold) {
        prefs.setIntegerForKey(keys::kViewMode, 0);
        prefs.setIntegerForKey(keys::kNewItem, id);
    }
    prefs.flush();
    commit.apply();
    leaving_ = true;
    Navigator::switchTo(destinationAfter(sold), kLeaveFade);
}

} // namespace game
