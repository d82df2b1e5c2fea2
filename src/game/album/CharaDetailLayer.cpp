/*
 * Draws one cat's card and carries out its share. setStyle reads the saved files and the cat's
 * table row, then lays out the card; showCard adds the texts, the stars and, if the cat was not
 * shared before, the share button. gotoTweet saves the time and the picture, hands the text and
 * the picture's path to the host activity and records the cat's id. sharing_ blocks closing until
 * clearShareInProgress is called, while shared_ and alreadyShared_ rule out a second share.
 */
#include "game/album/CharaDetailLayer.h"

#include "game/album/CardCloseButton.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/ShareListFile.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/services/HostMethods.h"
#include "game/services/Links.h"
#include "game/services/Ui.h"
#include "platform/ActivityAccessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr engine::Color3B kInk{73, 17, 0};

// The rarity stars sit in a row beside the name's line, in the stretch between the line's end
// and the paper's right edge (the card's wooden frame is 18 points wide), counted from the
// card's centre. A row longer than the stretch is drawn smaller, so every count fits.
constexpr float kStarSize = 30;
// Stars 30 wide at a pitch of 33 leave a gap of 3 between neighbours.
constexpr float kStarPitch = 33;
constexpr float kStarsLeft = 85;   // clear of the name's line, which ends at +77
constexpr float kStarsRight = 233; // clear of the frame, whose paper ends at +241
constexpr float kStarsY = 160;

struct StarRow {
    float firstX = 0; // the first star's centre, from the card's centre
    float pitch = kStarPitch;
    float size = kStarSize;
};

// Centres the row between kStarsLeft and kStarsRight, a stretch of 148. Four stars need 33 * 3 +
// 30 = 129 and keep their full size, with the first centre at 109.5. Five need 162, so the scale
// is 148 / 162, about 0.91: the pitch becomes about 30.1, the size 27 and the first centre about
// 98.7.
StarRow starRow(int count) {
    StarRow row;
    // With a count of 0 the natural width below would be 33 * -1 + 30 = -3 and the scale negative.
    // The default row returned instead goes unread, since showCard's loop does not run.
    if (count <= 0) {
        return row;
    }
    const float room = kStarsRight - kStarsLeft;
    const float natural = kStarPitch * static_cast<float>(count - 1) + kStarSize;
    const float scale = std::min(1.0f, room / natural);
    row.pitch = kStarPitch * scale;
    row.size = std::floor(kStarSize * scale);
    // The size was rounded down and the pitch was not, so the width is worked out again; centring
    // with the unrounded width would leave the row slightly off.
    const float width = row.pitch * static_cast<float>(count - 1) + row.size;
    row.firstX = (kStarsLeft + kStarsRight - width) / 2 + row.size / 2;
    return row;
}

std::string writablePath() {
    return engine::Director::get()->files().getWritablePath();
}

} // namespace

CharaDetailLayer::CharaDetailLayer() : DialogLayer(200, TouchClaim::Menus) {}

engine::RefPtr<CharaDetailLayer> CharaDetailLayer::create() {
    return build<CharaDetailLayer>();
}

// Builds an empty card first and fills it with setStyle. The overload without arguments gives a
// card with nothing drawn on it yet.
engine::RefPtr<CharaDetailLayer> CharaDetailLayer::create(const std::string& title,
                                                          engine::Node* opener, Callback onOk,
                                                          int id, int source) {
    engine::RefPtr<CharaDetailLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), id, source);
    }
    return dialog;
}

std::string CharaDetailLayer::shareMessage(const std::string& url) {
    // snprintf stops at 511 bytes plus the closing zero, so a longer text is cut short. The limit
    // counts bytes, and each Japanese character takes three in UTF-8.
    char text[512];
    std::snprintf(text, sizeof text,
                  "魔法の土鍋からネコが！？いろんなレシピを試してみよう！ (無料ゲーム)  "
                  "#ミルモコ #放置 #ゲーム %s",
                  url.c_str());
    return text;
}

// The title is ignored; the name on the card comes from the table. The id, the visits and
// alreadyShared_ must be set before showCard, which reads all of them.
void CharaDetailLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, int id,
                                int from) {
    beginStyle(opener, std::move(onOk), {});
    sharing_ = false;
    shared_ = false;
    charaId_ = id;
    source_ = from;

    const std::string folder = writablePath();
    userInfo_ = UserInfo::read(saved::pathIn(folder, saved::kUserInfo));
    visits_ = OwnedListFile::read(folder, saved::kHaveChara);
    shareList_ = ShareListFile::read(saved::pathIn(folder, saved::kTweetChara));
    // Taken from the saved list, so a cat shared in an earlier run of the game gets no share
    // button now.
    alreadyShared_ = std::find(shareList_.begin(), shareList_.end(), id) != shareList_.end();

    Table charas = TableLoader::loadPacked(tables::kChara);
    engine::Vec2 c = centre();
    addBlocker();
    addPicture("popup_zukan.png", {518, 446}, c);
    addPicture("chara/chara" + std::to_string(id) + ".png", {200, 200},
               {origin().x + visible().width / 4 + 40, c.y - 40}, 150);
    // An id without a table row still gets the paper, the picture and the close button, but no
    // texts, stars or share button. shareButton_ then stays null.
    if (const TableRow* row = findRow(charas, id)) {
        showCard(*row);
    }
    engine::MenuItem* close =
        addButton(kCloseTag, "btn_close.png", {300, 70}, {c.x + 360, c.y + 219},
                  handler(&CharaDetailLayer::menuAlertOK));
    // The button's area is 300 wide around c.x + 360, so it runs from c.x + 210 to c.x + 510. The
    // 0 puts the picture at its left end, the part that lies on the window.
    fitCloseButtonPicture(close, 0);
    setDismissButton(close);
}

void CharaDetailLayer::showCard(const TableRow& row) {
    engine::Vec2 c = centre();
    engine::Vec2 o = origin();
    char text[64];

    addMessage(cellText(row, col::chara::kName), 24, kInk, {c.x - 100, c.y + 205}, 500,
               engine::TextAlignment::Left);
    std::snprintf(text, sizeof text, "No.%02d", charaId_);
    addMessage(text, 32, kInk, {o.x + 85, c.y + 200}, 120, engine::TextAlignment::Center);
    std::snprintf(text, sizeof text, "来た回数：%d", ownedCount(visits_, charaId_));
    addMessage(text, 20, kInk, {c.x - 20, c.y - 150}, 240, engine::TextAlignment::Left);
    // The table marks line breaks with "$". The label is kept because its height, breaks included,
    // decides where the sticker line goes.
    engine::Label* description =
        addMessage(ui::strReplace(cellText(row, col::chara::kDescription), "$", "\n"), 24, kInk,
                   {c.x - 20, c.y + 100}, 240, engine::TextAlignment::Left);

    const int stars = cellInt(row, col::chara::kRarity);
    const StarRow starPlaces = starRow(stars);
    for (int i = 0; i < stars; ++i) {
        // The pitch is a fraction once the row is scaled, so the sum is rounded down below to set
        // each star on a whole point.
        const float x = starPlaces.firstX + starPlaces.pitch * static_cast<float>(i);
        addPicture("icon_rea.png", {starPlaces.size, starPlaces.size},
                   {std::floor(c.x + x), c.y + kStarsY}, 180);
    }

    if (!alreadyShared_) {
        // The menu and the item inside it carry the same tag, which is why the lookup below uses
        // it again. gotoTweet gets the id back by subtraction: cat 12 has tag 4012, and 4012 -
        // 4000 = 12.
        shareButton_ = ui::showMenu(this, charaId_ + kShareTagBase, "btn_tweet1.png", 200,
                                    handler(&CharaDetailLayer::gotoTweet), c.x, c.y - 370, 600, 150)
                           .get();
        // The share's picture of the card starts as the finger comes onto the button.
        if (auto* item = dynamic_cast<engine::MenuItem*>(
                shareButton_->getChildByTag(charaId_ + kShareTagBase))) {
            item->setPressCallback(
                [](engine::Node*) { engine::Director::get()->prepareScreenshot(); });
        }
    }
    if (hasStickerPromotion(charaId_)) {
        showStickerPromotion(description->getPositionY() - description->getContentSize().height);
    }
}

// Heights grow upwards, so the smaller value is the lower place. The description starts at c.y +
// 100: if it is 50 high it ends at c.y + 50 and the line stays at c.y + 30; if it is 100 high it
// ends at c.y and the line moves down there.
void CharaDetailLayer::showStickerPromotion(float descriptionBottom) {
    engine::Vec2 c = centre();
    // Its line goes under the description; a long description pushes it down.
    float top = std::floor(std::min(c.y + 30, descriptionBottom));
    addMessage("LINEスタンプ発売中にゃ！", 20, kInk, {c.x - 20, top}, 240,
               engine::TextAlignment::Left);
    ui::showMenu(this, kStickerButtonTag, "ad_icon.png", 3200,
                 handler(&CharaDetailLayer::gotoLineStore), c.x + 30, c.y - 70, 57, 57);
    engine::Sprite* hint = addPicture("tap.png", {163, 60}, {c.x + 100, c.y - 120}, 3300);
    // One round lasts 1.3 seconds: a second in full view, 0.2 fading out and 0.1 fading in.
    hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeOut::create(0.2f),
                                  engine::FadeIn::create(0.1f)})));
}

void CharaDetailLayer::menuAlertOK(engine::Node* sender) {
    if (sharing_ || isClosed()) {
        return;
    }
    // The callback makes the opener drop its reference (the album sets detailDialog_ to null), and
    // the close comes after it. This local reference keeps the card alive until the method ends.
    engine::RefPtr<CharaDetailLayer> keepAlive(this);
    playEffect(kButtonSound);
    if (canAccept()) {
        okCallback_(this);
    }
    menuAlertClose(sender);
}

void CharaDetailLayer::menuAlertClose(engine::Node*) {
    // Tested here as well because this method is public and can be called without passing through
    // menuAlertOK.
    if (sharing_) {
        return;
    }
    closeDialog();
}

// Only sharing_ is cleared, which lets the card close again. shared_ stays set, so the same card
// cannot be shared twice.
bool CharaDetailLayer::clearShareInProgress() {
    bool wasSharing = sharing_;
    sharing_ = false;
    return wasSharing;
}

void CharaDetailLayer::gotoTweet(engine::Node* sender) {
    // The three flags cover a share from an earlier card, one still with the host, and one already
    // made from this card. The sender is needed at the end, where its tag gives the id.
    if (alreadyShared_ || sharing_ || shared_ || !sender) {
        return;
    }
    engine::Director* director = engine::Director::get();
    if (shareButton_) {
        shareButton_->setVisible(false);
    }
    engine::Preferences& prefs = director->preferences();
    prefs.setIntegerForKey(keys::kNewTweet, 1);
    prefs.flush();

    sharing_ = true;
    shared_ = true;
    playEffect(kButtonSound);

    userInfo_.tweetTime = engine::keptSecond(director->wallClock().now());
    saveUserData();
    // The picture is saved before the host call, which is given the path of this very file.
    saveScreenShot();
    platform::ActivityAccessor::doFunctionWithArg(
        "sendTwitter", links::kSharePage, shareMessage(links::kSharePage),
        saved::pathIn(writablePath(), saved::kScreenshot), "");

    // The list still holds the ids read in setStyle, so adding this one and writing it all back
    // keeps the earlier shares.
    shareList_.push_back(sender->getTag() - kShareTagBase);
    saveTweet();
}

void CharaDetailLayer::gotoLineStore(engine::Node*) {
    platform::ActivityAccessor::doFunction(host::kLaunchUrl, links::kStampPage);
}

void CharaDetailLayer::saveScreenShot() {
    // The band around the card, the full visible width: the running scene is drawn off screen
    // and only that band is kept as the share picture.
    engine::Vec2 o = origin();
    engine::Size size = visible();
    // The band is given by its lower edge, while the constants count down from the top. On a
    // visible area 1136 high with its origin at 0 that is 1136 - 270 - 490 = 376, so the band runs
    // from 376 to 866.
    engine::Rect band(o.x, o.y + size.height - kBandTopFromTop - kBandHeight, size.width,
                      kBandHeight);
    engine::Director::get()->saveScreenshot(saved::pathIn(writablePath(), saved::kScreenshot), band,
                                            engine::ImageFormat::Jpeg);
}

void CharaDetailLayer::saveTweet() {
    ShareListFile::write(saved::pathIn(writablePath(), saved::kTweetChara), shareList_);
}

void CharaDetailLayer::saveUserData() {
    // The card owns only the share's second; the rest is whatever the screens saved last.
    userInfo_.save(saved::pathIn(writablePath(), saved::kUserInfo), UserInfo::kTweetTime);
}

} // namespace game
