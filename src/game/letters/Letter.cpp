/*
 * Shows the letters as a scrolling list and opens a chosen one in a popup. init reads the letter
 * table and the saved user info, then builds the list and footer and starts a repeating poll. A
 * row's button opens nothing itself: showLetter stores the letter's number in the preferences, and
 * checkShowLetter, run by the poll, finds it there and adds the popup. While the popup is up,
 * dialogOpen holds off both; returnGame sets the number back to 0 and then clears the flag.
 */
#include "game/letters/Letter.h"

#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/dialogs/DialogLayer.h"
#include "game/letters/LetterList.h"
#include "game/letters/LetterNewLayer.h"
#include "game/services/Manager.h"

namespace game {

using engine::Director;

namespace {

constexpr engine::Color3B kInk{73, 17, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
// Left edge of the sender's text. Its width in showList is the visible width less 16 and less
// this, so on a width of 640 it is 214 and the text ends at 624.
constexpr float kSignatureLeft = 410;

} // namespace

engine::RefPtr<engine::Scene> Letter::scene() {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::RefPtr<Letter> Letter::create() {
    engine::RefPtr<Letter> screen = engine::makeRef<Letter>();
    screen->init();
    return screen;
}

bool Letter::init() {
    engine::Layer::init();
    dialogOpen = false;
    Director* director = Director::get();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    Manager* manager = Manager::getInstance();
    manager->sound();
    // Icons and banner are hidden while the screen is built; onEnterTransitionDidFinish brings the
    // banner back.
    manager->hideAdIcon("adIcon1");
    manager->hideAdIcon("adIcon2");
    manager->hideBanner();

    letters = manager->getCsvData("csv/letter.csv");
    userInfo = UserInfo::read(saved::pathIn(director->files().getWritablePath(), saved::kUserInfo));

    const float centreX = visibleOrigin.x + visibleSize.width / 2;
    const float top = visibleOrigin.y + visibleSize.height;
    manager->showMenu(
        this, kBlockerTag, "", 110, [this](engine::Node*) { gotoDummy(); }, centreX,
        visibleOrigin.y + 100, visibleSize.width, 200);
    manager->showImage(this, "bg_zukan1.png", 80, centreX, visibleOrigin.y + visibleSize.height / 2,
                       640, 1136);
    manager->showImage(this, "bg_banner.png", 900, centreX, visibleOrigin.y + 150, 640, 100);
    manager->showImage(this, "header_letter.png", 100, centreX, top - 60, 640, 120);
    manager
        ->showText(this, Manager::formatNumber(userInfo.haveCoin) + " 円", 32, kWhite, 1200,
                   centreX, top - 10, 300, engine::TextAlignment::Right)
        ->setTag(kCoinLabelTag);
    // Needs the table and the user info read above, as readLetter decides which rows are open.
    showList();
    showFooterMenu(3);
    // Besides taps on this screen, the poll picks up a number that was already in the preferences
    // when the screen was built, so a letter can open without a tap.
    schedule(
        "checkShowLetter", [this](float) { checkShowLetter(); }, kPollSeconds);
    return true;
}

void Letter::showList() {
    const std::vector<LetterListRow> rows = letterListRows(letters, userInfo.readLetter);
    const float height = kRowHeight * static_cast<float>(rows.size());
    engine::RefPtr<engine::LayerColor> container =
        engine::LayerColor::create({0, 0, 0, 128}, visibleSize.width, height);
    Manager* manager = Manager::getInstance();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LetterListRow& row = rows[k];
        // Heights count from the bottom of the container, so the first row gets the largest y.
        // Three rows have their lower edges at 2, 1 and 0 times kRowHeight.
        const float y = height - kRowHeight * static_cast<float>(k + 1);
        manager->showImagePositionZero(container.get(), "letter_bg_list.png", 500, 0, y, 640,
                                       kRowHeight);
        // The tag carries the row's 1-based position to showLetter, which subtracts the same base.
        // Tags from the base up to base plus the number of rows must stay free for this within the
        // container.
        const int tag = kReadButtonTag + row.position;
        if (row.open) {
            manager->showMenu(
                container.get(), tag, "btn_read.png", 910,
                [this](engine::Node* sender) { showLetter(sender); }, visibleSize.width - 85,
                y + 48, 164, 80);
        } else {
            // A locked row still gets a button with its tag, but the handler is empty, so a tap
            // stores nothing.
            manager->showMenu(
                container.get(), tag, "btn_read_off.png", 910, [](engine::Node*) {},
                visibleSize.width - 85, y + 48, 164, 80);
        }
        manager->showText(container.get(), row.firstLine, 28, kInk, 930, 130, y + 140, 400,
                          engine::TextAlignment::Left);
        manager->showText(container.get(), row.body, 24, kInk, 930, 15, y + 80, 440,
                          engine::TextAlignment::Left);
        // The sender sits on the row's name plate, right-aligned above the button, so a long
        // first line never runs into it.
        manager->showText(container.get(), row.signature, 26, kWhite, 930, kSignatureLeft, y + 122,
                          visibleSize.width - 16 - kSignatureLeft, engine::TextAlignment::Right);
        manager->showText(container.get(), row.number, 26, kWhite, 930, 25, y + 136, 400,
                          engine::TextAlignment::Left);
    }
    scrollView = engine::ScrollView::create({visibleSize.width, kViewHeight}, container);
    scrollView->setContentSize({visibleSize.width, height});
    scrollView->setPosition(visibleOrigin.x, visibleOrigin.y + kViewBottom);
    // Lines the top of the list up with the top of the view. For a view of 800 and a list of 1000
    // the offset is -200; a list of 500 gets 300 and also starts at the top.
    scrollView->setContentOffset({0, kViewHeight - height});
    scrollView->setTag(kListTag);
    addChild(scrollView, 100);
}

// The layer takes touches and keys only once the transition is over.
void Letter::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    Manager::getInstance()->showBanner();
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

bool Letter::onTouchBegan(engine::Touch&) {
    return true;
}

void Letter::onTouchEnded(engine::Touch&) {}

void Letter::keyBackClicked() {
    Manager* manager = Manager::getInstance();
    manager->hideBanner();
    Director::get()->resume();
    manager->endGame();
}

void Letter::keyMenuClicked() {}

// Only notes the wish; the popup comes with the next poll. A second tap before that overwrites the
// number, so the last row tapped is the one that opens. A null sender is turned away because its
// tag is needed.
void Letter::showLetter(engine::Node* sender) {
    if (dialogOpen || !sender) {
        return;
    }
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kShowLetterId, sender->getTag() - kReadButtonTag);
    prefs.flush();
}

void Letter::checkShowLetter() {
    const int letter = Director::get()->preferences().getIntegerForKey(keys::kShowLetterId,
                                                                       keys::kShowLetterIdDefault);
    // Zero or less means no letter is waiting. An open popup must also stop this, because the
    // number stays in the preferences until returnGame clears it.
    if (letter <= 0 || dialogOpen) {
        return;
    }
    Manager::getInstance()->playEffect(DialogLayer::kButtonSound);
    // Set before the popup is added, so the next poll doesn't stack a second copy of the same
    // letter.
    dialogOpen = true;
    addChild(LetterNewLayer::create(
                 "", this, [this](engine::Node*) { returnGame(); }, letter),
             DialogLayer::kOpenerZ);
}

// Runs as the popup's callback. The number has to go back to 0 here: with only the flag cleared,
// the next poll would open the same letter again. The flush writes that out, so a later start
// doesn't find the old number.
void Letter::returnGame() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kShowLetterId, 0);
    prefs.flush();
    dialogOpen = false;
}

// The handlers stand in tab order. init passes 3, which counted from 0 is the place of gotoLetter,
// this screen's own tab.
void Letter::showFooterMenu(int selected) {
    Manager::getInstance()->showFiveTabFooter(
        this, selected,
        {[this](engine::Node*) { gotoFront(); }, [this](engine::Node*) { gotoBack(); },
         [this](engine::Node*) { gotoShop(); }, [this](engine::Node*) { gotoLetter(); },
         [this](engine::Node*) { gotoAlbum(); }});
}

// Like the other four tabs, this hands a Manager method to the one exit object instead of calling
// it directly.
void Letter::gotoFront() {
    exit.leaveTo(&Manager::gotoFront);
}

void Letter::gotoBack() {
    exit.leaveTo(&Manager::gotoBack);
}

void Letter::gotoShop() {
    exit.leaveTo(&Manager::gotoShop);
}

void Letter::gotoLetter() {
    exit.leaveTo(&Manager::gotoLetter);
}

void Letter::gotoAlbum() {
    exit.leaveTo(&Manager::gotoAlbum);
}

} // namespace game
