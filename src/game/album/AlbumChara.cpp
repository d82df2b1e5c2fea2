/*
 * Builds one page of the character album from the character table and the list of met characters,
 * and routes its taps. init reads the page number from the preferences and draws that page;
 * turning a page stores the new number and builds a fresh scene, so the preference carries the
 * page across. Taps either open a dialog over the album or leave the screen through exit_.
 * dialogOpen_ is shared by the card and the puzzle dialog, so that only one of them is open at a
 * time, and returnGame clears it.
 */
#include "game/album/AlbumChara.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/album/AlbumPageView.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/puzzle/PuzzleTab.h"
#include "game/services/Manager.h"
#include "game/services/PopupAdvert.h"

#include <array>
#include <cstdio>

namespace game {

using engine::Director;

namespace {

// The last number is how far the bar's centre lies below the top of the visible area.
constexpr AlbumPageBarStyle kPageBar{{134, 66}, {134, 66}, 975};
constexpr AlbumCellStyle kCell{{292, 252}, 285, 22,  kAlbumInk, -195, 170,
                               20,         -50, 168, 200,       310,  1.0f};
// How far each row of cells lies below the first.
constexpr std::array<float, 3> kRowOffsets{-10, 255, 520};

} // namespace

engine::RefPtr<engine::Scene> AlbumChara::scene() {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::RefPtr<AlbumChara> AlbumChara::create() {
    engine::RefPtr<AlbumChara> album = engine::makeRef<AlbumChara>();
    album->init();
    return album;
}

bool AlbumChara::init() {
    engine::Layer::init();
    setTag(kTag);
    Director* director = Director::get();
    auto& prefs = director->preferences();
    // Read once here; page_ does not change afterwards, since a page turn replaces the whole
    // layer.
    page_ = prefs.getIntegerForKey(keys::kAlbumCharaOffset, keys::kAlbumCharaOffsetDefault);
    dialogOpen_ = false;
    selectedChara_ = -1;
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();

    Manager* manager = Manager::getInstance();
    manager->sound();
    // Banner and icon stay hidden while the screen is built and shown in;
    // onEnterTransitionDidFinish brings them back.
    manager->hideBanner();
    manager->hideAdIcon("adIcon1");
    charas_ = manager->getCsvData("csv/chara.csv");
    met_ =
        AlbumListFile::read(saved::pathIn(director->files().getWritablePath(), saved::kAlbumChara));
    // Needs the loaded table for its row count, and must be set before the page bar and the cells,
    // which both ask it what to show.
    pages_ = {kPerPage, charas_.size()};

    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float top = visibleOrigin_.y + visibleSize_.height;
    manager->showImage(this, "bg_zukan1.png", 80, centreX,
                       visibleOrigin_.y + visibleSize_.height / 2, 640, 1136);
    // 68 is half the header's height of 136, which puts its upper edge at the top of the visible
    // area.
    manager->showImage(this, "header_main.png", 900, centreX, top - 68, 640, 136);
    showFooterMenu(3);
    showAlbumTabs();
    showAlbumPageBar(
        this, kPageBar, pages_, page_, [this](engine::Node*) { gotoAlbumCharaPrev(); },
        [this](engine::Node*) { gotoAlbumCharaNext(); });

    engine::logDebug("d:7");
    showAlbumChara(page_);
    // init runs for every page turned to, so without this test leafing through the album would
    // count down the advert each time. Coming back to the first page does count again.
    if (page_ == 0) {
        countDownPopupAdvert(prefs);
    }
    return true;
}

void AlbumChara::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    Manager* manager = Manager::getInstance();
    manager->showBanner();
    // The inner cast drops the fraction: a visible height of 1136.5 gives 726.
    manager->showAdIcon("adIcon1", 0,
                        static_cast<float>(static_cast<int>(visibleSize_.height - 410)), 5);
    // The layer's own touch and key input starts only now, when the transition is over.
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

bool AlbumChara::onTouchBegan(engine::Touch&) {
    return true;
}

void AlbumChara::onTouchEnded(engine::Touch&) {}

void AlbumChara::keyBackClicked() {
    Director::get()->resume();
    Manager::getInstance()->endGame();
}

void AlbumChara::keyMenuClicked() {}

// False with no card, with a card that has closed but is still held here, and with an open card
// that had no share to clear.
bool AlbumChara::clearShareInProgress() {
    return detailDialog_ && !detailDialog_->isClosed() && detailDialog_->clearShareInProgress();
}

// Adds the cells of the given page to this layer. It neither removes cells drawn earlier nor
// changes page_, so init calls it just once.
void AlbumChara::showAlbumChara(int shown) {
    showAlbumPage(this, kCell, pages_, shown, kRowOffsets, listing(),
                  [this](engine::Node* sender) { charaNewPopup(sender); });
}

// Holds pointers to this layer's own table and list, so a listing must not outlive the layer; it
// is cheap enough to make anew for each use. The number format must take exactly one int: 1 gives
// "No.01".
AlbumListing AlbumChara::listing() const {
    return {&charas_,  &met_,         col::chara::kId, col::chara::kName,
            "No.%02d", "chara/chara", kCardButtonTag};
}

// No range check here: the page bar shows this button only when there is a next page. page_ keeps
// its value, and the new scene reads the stored one.
void AlbumChara::gotoAlbumCharaNext() {
    turnAlbumPage(exit_, keys::kAlbumCharaOffset, pages_.next(page_), &AlbumChara::scene);
}

void AlbumChara::gotoAlbumCharaPrev() {
    turnAlbumPage(exit_, keys::kAlbumCharaOffset, pages_.previous(page_), &AlbumChara::scene);
}

void AlbumChara::charaNewPopup(engine::Node* sender) {
    // 0 means a null sender or a tag that leads to no row, and no card is opened for it.
    const int id = albumCardId(listing(), sender);
    if (dialogOpen_ || exit_.isLeaving() || id == 0) {
        return;
    }
    Manager::getInstance()->playEffect(DialogLayer::kButtonSound);
    selectedChara_ = id;
    dialogOpen_ = true;
    detailDialog_ = CharaDetailLayer::create(
        "", this, [this](engine::Node*) { returnGame(); }, id, 1);
    addChild(detailDialog_, DialogLayer::kOpenerZ);
}

// Ends the card and the puzzle dialog alike. Only this layer's reference to the card is dropped
// here; selectedChara_ keeps the last id.
void AlbumChara::returnGame() {
    dialogOpen_ = false;
    detailDialog_ = nullptr;
}

void AlbumChara::openMiniGame() {
    if (dialogOpen_ || exit_.isLeaving()) {
        return;
    }
    dialogOpen_ = true;
    puzzle_tab::open(
        this, [this](engine::Node*) { gotoMiniGame(); }, [this](engine::Node*) { returnGame(); });
}

// dialogOpen_ stays true on this way out, so no card can be opened while the game is being
// started.
void AlbumChara::gotoMiniGame() {
    puzzle_tab::gotoMiniGame();
}

void AlbumChara::showFooterMenu(int selected) {
    // The fifth callback is empty, so a tap on that tab leaves this screen as it is.
    Manager::getInstance()->showSixTabFooter(
        this, selected,
        {[this](engine::Node*) { gotoFront(); }, [this](engine::Node*) { gotoBack(); },
         [this](engine::Node*) { openMiniGame(); }, [this](engine::Node*) { gotoShop(); },
         [](engine::Node*) {}, [this](engine::Node*) { gotoEtc(); }});
}

void AlbumChara::showAlbumTabs() {
    // The footer sits at the top of this screen, so the tabs go below the page bar, where
    // nothing else is.
    Manager* manager = Manager::getInstance();
    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float y = visibleOrigin_.y + kTabRowY;
    // Tab width plus a gap of 6, so 210. On a visible width of 640 the centres are at 110, 320 and
    // 530, and the row reaches from 8 to 632. The current tab is a plain image with no callback;
    // the other two are menus.
    const float step = kTabSize.width + 6;
    manager
        ->showImage(this, "btn_album_chara_highlighted.png", 910, centreX - step, y, kTabSize.width,
                    kTabSize.height)
        ->setTag(kCurrentTabTag);
    manager->showMenu(
        this, kFoodTabTag, "btn_album_goods.png", 910, [this](engine::Node*) { gotoAlbumSub(); },
        centreX, y, kTabSize.width, kTabSize.height);
    manager->showMenu(
        this, kLetterTabTag, "btn_album_letter.png", 910, [this](engine::Node*) { gotoLetter(); },
        centreX + step, y, kTabSize.width, kTabSize.height);
}

void AlbumChara::gotoFront() {
    exit_.leaveTo(&Manager::gotoFront);
}

void AlbumChara::gotoBack() {
    exit_.leaveTo(&Manager::gotoBack);
}

void AlbumChara::gotoShop() {
    exit_.leaveTo(&Manager::gotoShop);
}

void AlbumChara::gotoEtc() {
    exit_.leave([] { Manager::getInstance()->switchTo(Screen::Settings); });
}

// Unlike the other ways out, this one stores 0 under kAlbumSubOffset and flushes before the
// switch, so a screen reading that number while it is built finds 0 and not an older page.
void AlbumChara::gotoAlbumSub() {
    exit_.leave(
        [] {
            Manager* manager = Manager::getInstance();
            manager->hideAdIcon("adIcon1");
            auto& prefs = Director::get()->preferences();
            prefs.setIntegerForKey(keys::kAlbumSubOffset, 0);
            prefs.flush();
            manager->switchTo(Screen::FoodAlbum, 0.5f);
        },
        DialogLayer::kButtonSound);
}

void AlbumChara::gotoLetter() {
    exit_.leaveTo(&Manager::gotoLetter);
}

} // namespace game
