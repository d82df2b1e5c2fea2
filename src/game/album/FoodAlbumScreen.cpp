/*
 * Builds the food album and its header, which also tells how complete the cat album is. init loads
 * both tables, brings the record of met foods up to date from the foods held, reads both met lists
 * and only then opens the book and draws. A pressed cell goes through charaNewPopup to a card, and
 * returnGame ends that state. The tab and the footer leave through exit_, which charaNewPopup also
 * asks before it opens a card.
 */
#include "game/album/FoodAlbumScreen.h"

#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/album/AlbumBook.h"
#include "game/album/AlbumPageView.h"
#include "game/album/CharaAlbumScreen.h"
#include "game/data/FoodsMet.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/services/Navigator.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace game {

using engine::Director;

namespace {

constexpr AlbumPageBarStyle kPageBar{{125, 72}, {150, 70}, 895};
constexpr AlbumCellStyle kCell{{300, 274}, 280, 22,  {255, 255, 255}, -203, 155, 24, -60, 152,
                               320,        300, 0.5f};
// Two rows, 300 apart.
constexpr std::array<float, 2> kRowOffsets{-10, 290};
constexpr AlbumBook::Look kLook{kPageBar, kCell, kRowOffsets};

std::string percentText(int percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%i%%", percent);
    return text;
}

} // namespace

engine::RefPtr<engine::Scene> FoodAlbumScreen::scene() {
    engine::RefPtr<engine::Scene> scene = namedScene(Screen::FoodAlbum);
    scene->addChild(create());
    return scene;
}

engine::RefPtr<FoodAlbumScreen> FoodAlbumScreen::create() {
    engine::RefPtr<FoodAlbumScreen> album = engine::makeRef<FoodAlbumScreen>();
    album->init();
    return album;
}

bool FoodAlbumScreen::init() {
    engine::Layer::init();
    setTag(kTag);
    Director* director = Director::get();
    dialogOpen_ = false;
    selectedFood_ = -1;
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();

    sound::playMusic();
    // The cat table and its met list serve only the header's percentage; the cells on the page are
    // foods.
    charas_ = TableLoader::loadPacked(tables::kChara);
    foods_ = TableLoader::loadPacked(tables::kGomi);

    const std::string folder = director->files().getWritablePath();
    userInfo_ = UserInfo::read(saved::pathIn(folder, saved::kUserInfo));
    // Foods held before the album kept its record are met all the same.
    const std::int64_t now = director->wallClock().now();
    // This has to come before the met list is read below. In the other order, foods recorded just
    // now would be missing from foodsMet_, and so from the cells and the percentage, until the
    // screen is built again.
    recordFoodsHeld(folder, OwnedListFile::read(folder, saved::kHaveFood), engine::keptSecond(now));
    charasMet_ = AlbumListFile::read(saved::pathIn(folder, saved::kAlbumChara));
    foodsMet_ = AlbumListFile::read(saved::pathIn(folder, saved::kAlbumSub));
    // The listing points at foods_ and foodsMet_, so both are filled by now.
    book_.open(listing(), kPerPage);

    showHeader();
    showFooterMenu(4);
    book_.showBar(this, kLook, exit_);
    book_.showPage(this, kLook, [this](engine::Node* sender) { charaNewPopup(sender); });
    return true;
}

void FoodAlbumScreen::showHeader() {
    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float top = visibleOrigin_.y + visibleSize_.height;
    ui::showImage(this, "bg_zukan2.png", 80, centreX, visibleOrigin_.y + visibleSize_.height / 2,
                  640, 1136);
    ui::showImage(this, "header_album.png", 80, centreX, top - 60, 640, 120);
    ui::showImage(this, "bg_banner.png", 900, centreX, visibleOrigin_.y + 150, 640, 100);
    ui::showText(this, ui::formatNumber(userInfo_.haveCoin) + " 円", 32, {255, 255, 255}, 1200,
                 centreX, top - 10, 300, engine::TextAlignment::Right)
        ->setTag(kCoinLabelTag);

    // The two tabs are centred at a quarter and three quarters of the width. On a visible width of
    // 640 that is 160 and 480; at 314 wide they cover 3 to 317 and 323 to 637, which leaves 6
    // between them.
    ui::showMenu(
        this, kCharaTabTag, "btn_album_chara.png", 910, [this](engine::Node*) { gotoCharaAlbum(); },
        visibleOrigin_.x + visibleSize_.width / 4, top - 95, 314, 54);
    // This album's own tab is a plain image, so it has no callback.
    ui::showImage(this, "btn_album_goods_highlighted.png", 910,
                  visibleOrigin_.x + 3 * visibleSize_.width / 4, top - 95, 314, 54)
        ->setTag(kCurrentTabTag);

    // Each figure sets the met rows of a table against the number of all its rows, so a table that
    // grows lowers the percentage until the new entries are met.
    const int charaFigure = completionPercent(metRowCount(charas_, charasMet_), charas_.size());
    const int foodFigure = completionPercent(metRowCount(foods_, foodsMet_), foods_.size());
    // Both figures have the same width and alignment and stand half a screen apart, as the tabs
    // do, so each falls at the same place on its tab. Their order of 930 draws them over the tabs'
    // 910.
    ui::showText(this, percentText(charaFigure), 32, {255, 255, 255}, 930, visibleOrigin_.x,
                 top - 71, 280, engine::TextAlignment::Right)
        ->setTag(kCharaFigureTag);
    ui::showText(this, percentText(foodFigure), 32, {255, 255, 255}, 930, centreX, top - 71, 280,
                 engine::TextAlignment::Right)
        ->setTag(kFoodFigureTag);
}

void FoodAlbumScreen::onEnterTransitionDidFinish() {
    // The base class runs first; touches and keys are requested only now that the transition is
    // over.
    engine::Layer::onEnterTransitionDidFinish();
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

bool FoodAlbumScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void FoodAlbumScreen::onTouchEnded(engine::Touch&) {}

void FoodAlbumScreen::keyBackClicked() {
    Director::get()->resume();
    Navigator::endGame();
}

void FoodAlbumScreen::keyMenuClicked() {}

// The number is written without padding, so food 7 reads "7品目". The two pointers lead into this
// screen, which has to outlive any use of the listing.
AlbumListing FoodAlbumScreen::listing() const {
    return {&foods_,  &foodsMet_,     col::gomi::kId, col::gomi::kName,
            "%i品目", "tenngai/gomi", kCardButtonTag};
}

// The sender is a food's button here, and the book turns it back into the food's id. Nothing
// happens for id 0, while a card is up or once an exit has begun; the flag is set before the card
// is created, so a second press finds it.
void FoodAlbumScreen::charaNewPopup(engine::Node* sender) {
    const int id = book_.cardId(sender);
    if (dialogOpen_ || exit_.isLeaving() || id == 0) {
        return;
    }
    sound::playEffect(DialogLayer::kButtonSound);
    selectedFood_ = id;
    dialogOpen_ = true;
    detailDialog_ = SubDetailLayer::create(
        "", this, [this](engine::Node*) { returnGame(); }, id, 1);
    addChild(detailDialog_, DialogLayer::kOpenerZ);
}

// Used as the card's answer. It lets the next card open and drops this screen's reference, but
// leaves selectedFood_ at the last food shown.
void FoodAlbumScreen::returnGame() {
    dialogOpen_ = false;
    detailDialog_ = nullptr;
}

void FoodAlbumScreen::gotoCharaAlbum() {
    exit_.leave(
        [] {
            auto& prefs = Director::get()->preferences();
            // The cat album's book is opened with this key. scene() below builds that album at
            // once, so the 0 must be stored first for it to start on its first page.
            prefs.setIntegerForKey(keys::kAlbumCharaOffset, 0);
            prefs.flush();
            Director::get()->resume();
            Director::get()->replaceScene(CharaAlbumScreen::scene(), 0.5f, engine::colors::black);
        },
        DialogLayer::kButtonSound);
}

// The callbacks are given in the order of the tabs. The fifth is empty, so that tab leads nowhere
// from here.
void FoodAlbumScreen::showFooterMenu(int selected) {
    ui::showFiveTabFooter(this, selected,
                          {[this](engine::Node*) { gotoFront(); },
                           [this](engine::Node*) { gotoBack(); },
                           [this](engine::Node*) { gotoShop(); },
                           [this](engine::Node*) { gotoLetters(); }, [](engine::Node*) {}});
}

// The move is handed to exit_ as a function and not called here, so isLeaving can tell
// charaNewPopup that the screen is on its way out. The other footer exits work the same way.
void FoodAlbumScreen::gotoFront() {
    exit_.leaveTo(&Navigator::gotoFront);
}

void FoodAlbumScreen::gotoBack() {
    exit_.leaveTo(&Navigator::gotoBack);
}

void FoodAlbumScreen::gotoShop() {
    exit_.leaveTo(&Navigator::gotoShop);
}

void FoodAlbumScreen::gotoLetters() {
    exit_.leaveTo(&Navigator::gotoLetters);
}

} // namespace game
