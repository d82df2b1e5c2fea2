/*
 * Builds a shop screen from the data tables and the player's saved files, then leads the player on
 * to other screens. init() loads everything first, because the rows, tabs and coin text are all
 * worked out from it. A tap on a buy button only leaves a number in the preferences; the timer
 * started at the end of init() picks it up and opens the dialog or carries out the purchase. Two
 * flags keep this in order: dialogOpen_ is shared by the purchase and puzzle dialogs so that they
 * do not stack, and leaving_ shuts leaveTo(), buyItem() and the poll once a switch has begun.
 */
#include "game/shop/ShopScreen.h"

#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

#include <cstdio>

namespace game {

using engine::Director;
using engine::RefPtr;

namespace {

constexpr engine::Color3B kRowText{73, 17, 0};
constexpr int kRowTextZ = 930;

// The pattern must take exactly one int. Results over 63 bytes are cut; the longest Japanese
// pattern used here needs 30 bytes in UTF-8 plus its digits.
std::string formatted(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

ShopScreen::ShopScreen(ShopCategory category) : category_(category) {}

// Tables, lists and nodes are members and go with the screen.
ShopScreen::~ShopScreen() = default;

// The callback holds a bare `this`, so it must not outlive the screen. Virtual methods such as
// buyItemDone() still reach the derived class's override through the member pointer.
Callback ShopScreen::call(void (ShopScreen::*method)()) {
    return [this, method](engine::Node*) { (this->*method)(); };
}

// --- the build ---

bool ShopScreen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    dialogOpen_ = false;
    commitDone_ = false;
    leaving_ = false;
    Director* director = Director::get();
    sound::playMusic();
    origin_ = director->getVisibleOrigin();
    visible_ = director->getVisibleSize();

    const CategoryRules& rules = rulesFor(category_);
    table_ = TableLoader::loadPacked(rules.table);
    letter_ = TableLoader::loadPacked(tables::kLetter);
    const std::string& writable = director->files().getWritablePath();
    info_ = UserInfo::read(saved::pathIn(writable, saved::kUserInfo));
    owned_ = OwnedListFile::read(writable, rules.owned);
    // Needs both tables, the owned list and the user info, so it has to follow all four loads.
    rows_ = listedRows(category_, table_, letter_, owned_, info_);
    // Tests the waiting purchase against the data just loaded, and must run before the poll
    // starts, or the poll could ask about a purchase that is no longer possible.
    dropWaitingPurchaseThatCannotBeMade();

    buildFixedParts();
    showCategoryTabs();
    buildList();
    showFooterMenu(2);
    // Started last, so the first poll finds a complete screen. carryOutPurchase() stops the timer
    // by the same key.
    schedule(
        kPollTimer, [this](float) { checkBuyItem(); }, kPollInterval);
    return true;
}

void ShopScreen::buildFixedParts() {
    const float centreX = origin_.x + visible_.width / 2;
    const float centreY = origin_.y + visible_.height / 2;
    ui::showMenu(this, kBlockerTag, "", 110, call(&ShopScreen::gotoDummy), centreX, origin_.y + 50,
                 visible_.width, 100);
    ui::showImage(this, "bg_shop.png", 80, centreX, centreY, 640, 1136);
    // The two header pictures cover the top 272 units. On a screen 1136 high they end at y 864,
    // just below the list viewport's upper edge at 870, and their z of 900 keeps them above the
    // list.
    ui::showImage(this, "header_main.png", 900, centreX, top() - 68, 640, 136);
    ui::showImage(this, "header_shop.png", 900, centreX, top() - 204, 640, 136);
    // Written once and not refreshed: a purchase that changes the coins also switches the screen.
    ui::showText(this, ui::formatNumber(info_.haveCoin), 32, {255, 255, 255}, 1200, centreX,
                 top() - 160, 290, engine::TextAlignment::Right);
}

void ShopScreen::buildList() {
    const float height = kRowHeight * static_cast<float>(rows_.size());
    container_ = engine::LayerColor::create({0, 0, 0, 128}, visible_.width, height);
    scroll_ = engine::ScrollView::create({visible_.width, kListHeight}, container_);
    scroll_->setPosition(0, kListBottom);
    scroll_->setContentSize({visible_.width, height});
    // Lines up the container's top edge with the viewport's. Ten rows are 1500 high, giving 770 -
    // 1500 = -730; three rows give 770 - 450 = 320, so a short list also hangs from the top.
    scroll_->setContentOffset({0, kListHeight - height});
    addChild(scroll_, kListZ);
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        // y grows upwards, so the first row gets the highest place: of ten rows, row 0 sits at
        // 1350 and row 9 at 0.
        buildRow(rows_[k], height - kRowHeight * static_cast<float>(k + 1));
    }
}

void ShopScreen::buildRow(const ShopRow& row, float y) {
    engine::Node* list = container_.get();
    const CategoryRules& rules = rulesFor(category_);
    const float buttonX = visible_.width - 80;
    const TableRow* cells = findRow(table_, row.id);
    // Stands in when findRow() gives null. It is static so that the reference `text` stays valid
    // for the whole method.
    static const TableRow kNoCells;
    const TableRow& text = cells ? *cells : kNoCells;

    ui::showImagePositionZero(list, "shop_bg_list.png", 500, 0, y, 640, 150);
    RefPtr<engine::Sprite> icon = ui::showImagePositionZero(
        list, formatted(rules.iconPattern, row.id), 510, 30, y + 30, 100, 100);
    icon->setScale(0.8f);

    const bool canBuy = row.state == RowState::Buyable;
    // buyItem() subtracts kBuyTag again and stores the rest as the pending number, so both sides
    // must use the same base. Rows that are not buyable get gotoDummy(), and a tap on them writes
    // nothing.
    ui::showMenu(list, kBuyTag + row.position, buttonPicture(row.state), 910,
                 canBuy ? Callback([this](engine::Node* sender) { buyItem(sender); })
                        : call(&ShopScreen::gotoDummy),
                 buttonX, y + 40, 134, 66);
    if (row.state == RowState::SoldOut) {
        ui::showImage(list, "soldout.png", 920, buttonX, y + 40, 142, 74);
    }

    std::string name = cellText(text, rules.nameColumn);
    // The table marks line breaks with "$".
    std::string description = ui::strReplace(cellText(text, rules.descriptionColumn), "$", "\n");
    // A locked row gives nothing away: black tint turns the icon into a silhouette, name and
    // description are replaced, and the price is left out below.
    if (row.locked) {
        icon->setColor({0, 0, 0});
        name = "？？？？";
        description = formatted("レベル%dで買えるにゃ～", row.unlockLevel);
    } else if (category_ == ShopCategory::Food) {
        description += "\nもってる数 : " + std::to_string(row.count);
    }
    ui::showText(list, name, 28, kRowText, kRowTextZ, 150, y + 122, 290,
                 engine::TextAlignment::Left);
    ui::showText(list, description, 16, kRowText, kRowTextZ, 155, y + 71, 315,
                 engine::TextAlignment::Left);
    if (!row.locked) {
        ui::showText(list, formatted("%i両", row.price), 26, kRowText, kRowTextZ, 350, y + 122, 270,
                     engine::TextAlignment::Right);
    }
}

// --- tabs and footer ---

namespace {

// Indexed by the TabX order: Items 220, Food 380, Goods 538. A new TabX value needs its own entry
// here, as nothing checks the index.
float tabX(int at) {
    static constexpr float xs[3] = {220, 380, 538};
    return xs[at];
}

} // namespace

// All tab buttons carry the same tag, so only the callback tells them apart.
void ShopScreen::showTabButton(TabX at, const std::string& picture, void (ShopScreen::*onTap)()) {
    ui::showMenu(this, kTabTag, picture, 910, call(onTap), origin_.x + tabX(static_cast<int>(at)),
                 top() - 238, 153, 44);
}

void ShopScreen::showTabPicture(TabX at, const std::string& picture) {
    ui::showImage(this, picture, 900, origin_.x + tabX(static_cast<int>(at)), top() - 238, 153, 44);
}

// The badge's file name comes from the level: 5 asks for "unlock5.png". Both parts are plain
// images, so a locked tab has no callback.
void ShopScreen::showLockedTab(TabX at, const std::string& picture, int unlockAt) {
    showTabPicture(at, picture);
    ui::showImage(this, formatted("unlock%d.png", unlockAt), 910,
                  origin_.x + tabX(static_cast<int>(at)), top() - 234, 117, 48);
}

void ShopScreen::showGoodsTab() {
    // level() is readLetter + 1, so the button appears once kGoodsTabLevel - 1 letters have been
    // read.
    if (level() >= numbers::kGoodsTabLevel) {
        showTabButton(TabX::Goods, "shop_catg3_off.png", &ShopScreen::gotoGoodsShop);
    } else {
        showLockedTab(TabX::Goods, "shop_catg3_off.png", numbers::kGoodsTabLevel);
    }
}

void ShopScreen::showSixTabFooter() {
    ui::showSixTabFooter(this, 2,
                         {call(&ShopScreen::gotoFront), call(&ShopScreen::gotoBack),
                          call(&ShopScreen::openPuzzle), call(&ShopScreen::gotoDummy),
                          call(&ShopScreen::gotoAlbum), call(&ShopScreen::gotoSettings)});
}

// --- engine callbacks ---

void ShopScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

bool ShopScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void ShopScreen::onTouchEnded(engine::Touch&) {}

void ShopScreen::keyBackClicked() {
    Director::get()->resume();
    Navigator::endGame();
}

void ShopScreen::keyMenuClicked() {}

// --- scene switches ---

void ShopScreen::leaveTo(Screen screen, const char* key, int value) {
    if (leaving_) {
        return;
    }
    sound::playEffect(sound::kMenu);
    // Set before the switch, so further taps and polls during the fade do nothing. Only init()
    // clears it.
    leaving_ = true;
    if (key != nullptr) {
        auto& prefs = Director::get()->preferences();
        prefs.setIntegerForKey(key, value);
        prefs.flush();
    }
    Navigator::switchTo(screen);
}

void ShopScreen::gotoFront() {
    // Front and back are the same Pot screen; kViewMode, 0 here and 1 in gotoBack(), picks the
    // side.
    leaveTo(Screen::Pot, keys::kViewMode, 0);
}

void ShopScreen::gotoBack() {
    leaveTo(Screen::Pot, keys::kViewMode, 1);
}

void ShopScreen::gotoShop() {
    leaveTo(Screen::ItemShop);
}

void ShopScreen::gotoFoodShop() {
    leaveTo(Screen::FoodShop);
}

void ShopScreen::gotoGoodsShop() {
    leaveTo(Screen::GoodsShop);
}

void ShopScreen::gotoAlbum() {
    leaveTo(Screen::CharaAlbum, keys::kAlbumCharaOffset, 0);
}

void ShopScreen::gotoSettings() {
    leaveTo(Screen::Settings);
}

// --- the puzzle tab ---

void ShopScreen::openPuzzle() {
    if (dialogOpen_) {
        return;
    }
    sound::playEffect(sound::kButton);
    // Taken before the dialog is created, which keeps the poll from opening a purchase dialog on
    // top.
    dialogOpen_ = true;
    RefPtr<PuzzleReadyLayer> dialog = PuzzleReadyLayer::create(
        "", this, call(&ShopScreen::gotoPuzzle), call(&ShopScreen::buyItemDone));
    if (!dialog) {
        // Without giving the flag back, neither dialog could open again on this screen.
        dialogOpen_ = false;
        return;
    }
    addChild(dialog, kPuzzleDialogZ);
}

// Does not go through leaveTo(): it plays no sound and resumes the director first. Setting
// leaving_ still stops the poll and later leaveTo() calls.
void ShopScreen::gotoPuzzle() {
    Director* director = Director::get();
    director->resume();
    auto& prefs = director->preferences();
    prefs.setIntegerForKey(keys::kViewMode, 0);
    prefs.flush();
    leaving_ = true;
    Navigator::switchTo(Screen::Puzzle);
}

void ShopScreen::buyItemDone() {
    dialogOpen_ = false;
}

} // namespace game
