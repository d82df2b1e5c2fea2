/*
 * Builds the cat album and answers the taps on it. init loads the cat table and the list of met
 * cats, hands both to the book through listing, and has the book draw the page bar and the cells.
 * A pressed cell comes back through charaNewPopup, which opens a card and sets dialogOpen_;
 * returnGame clears that flag when the card answers. The album tabs leave through exit_, and a
 * dialog opens only while neither dialogOpen_ nor exit_ stands in the way.
 */
#include "game/album/CharaAlbumScreen.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/album/AlbumBook.h"
#include "game/album/AlbumPageView.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/puzzle/PuzzleTab.h"
#include "game/services/Navigator.h"
#include "game/services/PopupAdvert.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

#include <array>
#include <cstdio>

namespace game {

using engine::Director;

namespace {

constexpr AlbumPageBarStyle kPageBar{{134, 66}, {134, 66}, 975};
constexpr AlbumCellStyle kCell{{292, 252}, 285, 22,  kAlbumInk, -195, 170,
                               20,         -50, 168, 200,       310,  1.0f};
// How far each row of cells lies below the first.
constexpr std::array<float, 3> kRowOffsets{-10, 255, 520};
constexpr AlbumBook::Look kLook{kPageBar, kCell, kRowOffsets};

} // namespace

engine::RefPtr<engine::Scene> CharaAlbumScreen::scene() {
    engine::RefPtr<engine::Scene> scene = namedScene(Screen::CharaAlbum);
    // The pointer from create is gone after this statement, so from here on the scene is what
    // holds the layer.
    scene->addChild(create());
    return scene;
}

engine::RefPtr<CharaAlbumScreen> CharaAlbumScreen::create() {
    engine::RefPtr<CharaAlbumScreen> album = engine::makeRef<CharaAlbumScreen>();
    album->init();
    return album;
}

bool CharaAlbumScreen::init() {
    engine::Layer::init();
    setTag(kTag);
    Director* director = Director::get();
    auto& prefs = director->preferences();
    dialogOpen_ = false;
    selectedChara_ = -1;
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();

    sound::playMusic();
    charas_ = TableLoader::loadPacked(tables::kChara);
    met_ =
        AlbumListFile::read(saved::pathIn(director->files().getWritablePath(), saved::kAlbumChara));
    // The listing carries the addresses of charas_ and met_, so both are filled before the book
    // opens. page() is asked further down, after this call.
    book_.open(listing(), kPerPage);

    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float top = visibleOrigin_.y + visibleSize_.height;
    ui::showImage(this, "bg_zukan1.png", 80, centreX, visibleOrigin_.y + visibleSize_.height / 2,
                  640, 1136);
    // The header is 136 high and placed by its centre, so 68 below the top puts its upper edge on
    // the screen's edge.
    ui::showImage(this, "header_main.png", 900, centreX, top - 68, 640, 136);
    showFooterMenu(3);
    showAlbumTabs();
    book_.showBar(this, kLook, exit_);

    engine::logDebug("d:7");
    book_.showPage(this, kLook, [this](engine::Node* sender) { charaNewPopup(sender); });
    // Turning a page builds a new screen and runs init again. Without this test every turn would
    // move the advert's count; with it, going from page 0 to page 1 and back counts only on the
    // return.
    if (book_.page() == 0) {
        countDownPopupAdvert(prefs);
    }
    return true;
}

void CharaAlbumScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Input is asked for here and not in init, so the request waits until the transition has
    // ended.
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

bool CharaAlbumScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void CharaAlbumScreen::onTouchEnded(engine::Touch&) {}

void CharaAlbumScreen::keyBackClicked() {
    Director::get()->resume();
    Navigator::endGame();
}

void CharaAlbumScreen::keyMenuClicked() {}

// Passes the player's return on to the open card. With no card, or with one that is already
// closed, the answer is false and no flag changes.
bool CharaAlbumScreen::clearShareInProgress() {
    return detailDialog_ && !detailDialog_->isClosed() && detailDialog_->clearShareInProgress();
}

// The number format pads to two digits, so cat 7 reads "No.07". The first two entries point at
// members of this screen, so the listing must not outlive it.
AlbumListing CharaAlbumScreen::listing() const {
    return {&charas_,  &met_,         col::chara::kId, col::chara::kName,
            "No.%02d", "chara/chara", kCardButtonTag};
}

void CharaAlbumScreen::charaNewPopup(engine::Node* sender) {
    const int id = book_.cardId(sender);
    // A press while a card or the puzzle dialog is up, a press after an exit has begun and a
    // sender that yields id 0 all end here, before any sound or change of state.
    if (dialogOpen_ || exit_.isLeaving() || id == 0) {
        return;
    }
    sound::playEffect(DialogLayer::kButtonSound);
    selectedChara_ = id;
    dialogOpen_ = true;
    detailDialog_ = CharaDetailLayer::create(
        "", this, [this](engine::Node*) { returnGame(); }, id, 1);
    addChild(detailDialog_, DialogLayer::kOpenerZ);
}

// The card calls this from inside its own close handler, so the reference is dropped while the
// card's code is still running. The card holds a reference to itself for that time.
void CharaAlbumScreen::returnGame() {
    dialogOpen_ = false;
    detailDialog_ = nullptr;
}

void CharaAlbumScreen::openPuzzle() {
    if (dialogOpen_ || exit_.isLeaving()) {
        return;
    }
    // The puzzle dialog shares this flag with the cards, which keeps the two from being up
    // together. returnGame clears it for both; gotoPuzzle leaves it set, so no card can open while
    // the game takes over.
    dialogOpen_ = true;
    puzzle_tab::open(
        this, [this](engine::Node*) { gotoPuzzle(); }, [this](engine::Node*) { returnGame(); });
}

void CharaAlbumScreen::gotoPuzzle() {
    puzzle_tab::gotoPuzzle();
}

void CharaAlbumScreen::showFooterMenu(int selected) {
    ui::showSixTabFooter(
        this, selected,
        {[this](engine::Node*) { gotoFront(); }, [this](engine::Node*) { gotoBack(); },
         [this](engine::Node*) { openPuzzle(); }, [this](engine::Node*) { gotoShop(); },
         [](engine::Node*) {}, [this](engine::Node*) { gotoSettings(); }});
}

void CharaAlbumScreen::showAlbumTabs() {
    // The footer sits at the top of this screen, so the tabs go below the page bar, where
    // nothing else is.
    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float y = visibleOrigin_.y + kTabRowY;
    // A tab is 204 wide and the gap is 6, so the centres are 210 apart and the row of three takes
    // 3 * 204 + 2 * 6 = 624 points.
    const float step = kTabSize.width + 6;
    // The current album's tab is a plain image without a callback, unlike its two neighbours.
    ui::showImage(this, "btn_album_chara_highlighted.png", 910, centreX - step, y, kTabSize.width,
                  kTabSize.height)
        ->setTag(kCurrentTabTag);
    ui::showMenu(
        this, kFoodTabTag, "btn_album_goods.png", 910, [this](engine::Node*) { gotoFoodAlbum(); },
        centreX, y, kTabSize.width, kTabSize.height);
    ui::showMenu(
        this, kLetterTabTag, "btn_album_letter.png", 910, [this](engine::Node*) { gotoLetters(); },
        centreX + step, y, kTabSize.width, kTabSize.height);
}

void CharaAlbumScreen::gotoFront() {
    exit_.leaveTo(&Navigator::gotoFront);
}

void CharaAlbumScreen::gotoBack() {
    exit_.leaveTo(&Navigator::gotoBack);
}

void CharaAlbumScreen::gotoShop() {
    exit_.leaveTo(&Navigator::gotoShop);
}

void CharaAlbumScreen::gotoSettings() {
    exit_.leave([] { Navigator::switchTo(Screen::Settings); });
}

void CharaAlbumScreen::gotoFoodAlbum() {
    exit_.leave(
        [] {
            // The food album's book is opened with this same key, so the 0 has to be stored before
            // the switch. Otherwise that album would open on the page it was last left at.
            auto& prefs = Director::get()->preferences();
            prefs.setIntegerForKey(keys::kAlbumSubOffset, 0);
            prefs.flush();
            Navigator::switchTo(Screen::FoodAlbum, 0.5f);
        },
        DialogLayer::kButtonSound);
}

void CharaAlbumScreen::gotoLetters() {
    exit_.leaveTo(&Navigator::gotoLetters);
}

} // namespace game
