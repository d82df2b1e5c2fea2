/*
 * Runs the letters screen: a scrolling list, a footer with five tabs and a popup for the letter
 * being read. init loads the table and the user info before showList turns them into rows. Opening
 * a letter takes two steps that meet in the preferences: showLetter writes the number of the
 * tapped row, and the polled checkShowLetter reads it and adds the popup. returnGame, the popup's
 * callback, resets the number and dialogOpen_ so that the next letter can open.
 */
#include "game/letters/LettersScreen.h"

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/dialogs/DialogLayer.h"
#include "game/letters/LetterList.h"
#include "game/letters/LetterNewLayer.h"
#include "game/services/Navigator.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

namespace game {

using engine::Director;

namespace {

constexpr engine::Color3B kInk{73, 17, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
// The sender's text runs from here to 16 short of the visible width: 214 wide on a screen of 640.
constexpr float kSignatureLeft = 410;

} // namespace

engine::RefPtr<engine::Scene> LettersScreen::scene() {
    engine::RefPtr<engine::Scene> scene = namedScene(Screen::Letters);
    scene->addChild(create());
    return scene;
}

engine::RefPtr<LettersScreen> LettersScreen::create() {
    engine::RefPtr<LettersScreen> screen = engine::makeRef<LettersScreen>();
    screen->init();
    return screen;
}

bool LettersScreen::init() {
    engine::Layer::init();
    dialogOpen_ = false;
    Director* director = Director::get();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    sound::playMusic();

    letters_ = TableLoader::loadPacked(tables::kLetter);
    // Read while the screen is built; the coin label and the open rows show the state of that
    // moment and aren't refreshed by the poll.
    userInfo_ =
        UserInfo::read(saved::pathIn(director->files().getWritablePath(), saved::kUserInfo));

    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float top = visibleOrigin_.y + visibleSize_.height;
    ui::showMenu(
        this, kBlockerTag, "", 110, [this](engine::Node*) { gotoDummy(); }, centreX,
        visibleOrigin_.y + 100, visibleSize_.width, 200);
    ui::showImage(this, "bg_zukan1.png", 80, centreX, visibleOrigin_.y + visibleSize_.height / 2,
                  640, 1136);
    ui::showImage(this, "bg_banner.png", 900, centreX, visibleOrigin_.y + 150, 640, 100);
    ui::showImage(this, "header_letter.png", 100, centreX, top - 60, 640, 120);
    ui::showText(this, ui::formatNumber(userInfo_.haveCoin) + " 円", 32, kWhite, 1200, centreX,
                 top - 10, 300, engine::TextAlignment::Right)
        ->setTag(kCoinLabelTag);
    showList();
    showFooterMenu(3);
    // The number in the preferences may have been set before this screen existed. The first poll
    // then opens that letter without any tap.
    schedule(
        "checkShowLetter", [this](float) { checkShowLetter(); }, kPollSeconds);
    return true;
}

void LettersScreen::showList() {
    const std::vector<LetterListRow> rows = letterListRows(letters_, userInfo_.readLetter);
    const float height = kRowHeight * static_cast<float>(rows.size());
    engine::RefPtr<engine::LayerColor> container =
        engine::LayerColor::create({0, 0, 0, 128}, visibleSize_.width, height);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LetterListRow& row = rows[k];
        // The first letter belongs at the top, but y grows upwards, so rows are placed from the
        // top edge down. With three rows the first sits at 2 times kRowHeight and the last at 0.
        const float y = height - kRowHeight * static_cast<float>(k + 1);
        ui::showImagePositionZero(container.get(), "letter_bg_list.png", 500, 0, y, 640,
                                  kRowHeight);
        // Position 7 becomes base + 7, and showLetter takes the base off again to get 7. Both must
        // use the same base.
        const int tag = kReadButtonTag + row.position;
        if (row.open) {
            ui::showMenu(
                container.get(), tag, "btn_read.png", 910,
                [this](engine::Node* sender) { showLetter(sender); }, visibleSize_.width - 85,
                y + 48, 164, 80);
        } else {
            // The empty handler keeps a locked letter shut: showLetter itself doesn't check
            // whether the row is open.
            ui::showMenu(
                container.get(), tag, "btn_read_off.png", 910, [](engine::Node*) {},
                visibleSize_.width - 85, y + 48, 164, 80);
        }
        showFirstLine(container.get(), row.firstLine, y);
        ui::showText(container.get(), row.body, 24, kInk, 930, 15, y + 80, 440,
                     engine::TextAlignment::Left);
        // The sender sits on the row's name plate, right-aligned above the button, so a long
        // first line never runs into it.
        ui::showText(container.get(), row.signature, 26, kWhite, 930, kSignatureLeft, y + 122,
                     visibleSize_.width - 16 - kSignatureLeft, engine::TextAlignment::Right);
        ui::showText(container.get(), row.number, 26, kWhite, 930, 25, y + 136, 400,
                     engine::TextAlignment::Left);
    }
    scrollView_ = engine::ScrollView::create({visibleSize_.width, kViewHeight}, container);
    scrollView_->setContentSize({visibleSize_.width, height});
    scrollView_->setPosition(visibleOrigin_.x, visibleOrigin_.y + kViewBottom);
    // The offset moves the container's lower edge, so it is the view's height less the list's. A
    // list 200 taller than the view gets -200 and shows its first row on top; an empty list has
    // height 0 and gets the full view height.
    scrollView_->setContentOffset({0, kViewHeight - height});
    scrollView_->setTag(kListTag);
    addChild(scrollView_, 100);
}

// Draws a row's first line at the largest size that fits its room. A line at the usual size hangs
// from its top edge, while a smaller one is moved so that its lower edge stays where a usual line
// would end.
void LettersScreen::showFirstLine(engine::Node* container, const std::string& text, float rowY) {
    engine::Renderer& renderer = Director::get()->renderer();
    // The lambda holds the renderer by reference, which is fine because firstLineFontSize uses it
    // only during this call.
    const float size = firstLineFontSize(text, [&renderer](std::string_view run, float at) {
        return renderer.measureText(run, at);
    });
    const float top = rowY + 140;
    engine::RefPtr<engine::Label> label =
        ui::showText(container, text, size, kInk, 930, kFirstLineLeft, top, kFirstLineRoom,
                     engine::TextAlignment::Left);
    // Say the usual line is 34 high and this label 20: the bottom is rowY + 106, so the label's
    // top moves from rowY + 140 to rowY + 126. A label that wraps at the smallest size is taller
    // and grows upwards from the same bottom.
    if (size < kFirstLineFontSize) {
        // A smaller line still sits on the dotted line under it.
        const float bottom = top - renderer.lineHeight(kFirstLineFontSize);
        label->setPosition(kFirstLineLeft, bottom + label->getContentSize().height);
    }
}

// Touches and keys are switched on here and not in init, so the layer doesn't take them while the
// transition still runs.
void LettersScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

// Claims the touch, though onTouchEnded does nothing with it.
bool LettersScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void LettersScreen::onTouchEnded(engine::Touch&) {}

void LettersScreen::keyBackClicked() {
    Director::get()->resume();
    Navigator::endGame();
}

void LettersScreen::keyMenuClicked() {}

// Nothing opens here. The number waits in the preferences for the next poll, and until then
// another tap simply replaces it. With a popup open the tap is dropped, so the stored number stays
// that of the letter being read.
void LettersScreen::showLetter(engine::Node* sender) {
    if (dialogOpen_ || !sender) {
        return;
    }
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kShowLetterId, sender->getTag() - kReadButtonTag);
    prefs.flush();
}

void LettersScreen::checkShowLetter() {
    const int letter = Director::get()->preferences().getIntegerForKey(keys::kShowLetterId,
                                                                       keys::kShowLetterIdDefault);
    // Both tests are needed: the number stays above 0 for as long as the popup is open, so the
    // number alone would add a popup at every poll.
    if (letter <= 0 || dialogOpen_) {
        return;
    }
    sound::playEffect(DialogLayer::kButtonSound);
    // Must be set by the time the next poll runs; returnGame is what clears it.
    dialogOpen_ = true;
    addChild(LetterNewLayer::create(
                 "", this, [this](engine::Node*) { returnGame(); }, letter),
             DialogLayer::kOpenerZ);
}

// Resets the number before the flag. If the number were left, the next poll would bring the same
// letter back, and without the flush it might still be stored at the next start.
void LettersScreen::returnGame() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kShowLetterId, 0);
    prefs.flush();
    dialogOpen_ = false;
}

// The order of the handlers is the order of the tabs, and the 3 passed by init matches gotoLetters
// when counted from 0. Moving a handler means changing that number too.
void LettersScreen::showFooterMenu(int selected) {
    ui::showFiveTabFooter(
        this, selected,
        {[this](engine::Node*) { gotoFront(); }, [this](engine::Node*) { gotoBack(); },
         [this](engine::Node*) { gotoShop(); }, [this](engine::Node*) { gotoLetters(); },
         [this](engine::Node*) { gotoAlbum(); }});
}

// The tab methods pass a Navigator method to the shared exit_ instead of calling it, so leaving
// the screen by a tab goes through one place.
void LettersScreen::gotoFront() {
    exit_.leaveTo(&Navigator::gotoFront);
}

void LettersScreen::gotoBack() {
    exit_.leaveTo(&Navigator::gotoBack);
}

void LettersScreen::gotoShop() {
    exit_.leaveTo(&Navigator::gotoShop);
}

void LettersScreen::gotoLetters() {
    exit_.leaveTo(&Navigator::gotoLetters);
}

void LettersScreen::gotoAlbum() {
    exit_.leaveTo(&Navigator::gotoAlbum);
}

} // namespace game
