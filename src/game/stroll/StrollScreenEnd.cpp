// The end of a stroll: the payout of a run (by a fatal hit or by quitting), the fall, the
// result screen with its two buttons, and the way out.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/services/HostMethods.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"
#include "game/stroll/StrollScreen.h"
#include "game/stroll/StrollTakings.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::RefPtr;

namespace {

constexpr int kDamageZ = 900;
constexpr int kHeadingZ = 1011;
constexpr int kButtonZ = 1400;

const engine::Rect kDamageRect{1216, 473, 182, 171};
const engine::Rect kHeadingRect{1222, 742, 273, 86};
const engine::Rect kRetryRect{1225, 842, 296, 48};
const engine::Rect kBackRect{1267, 965, 230, 55};

// A pressed button is its picture shifted by (5, -5) on the sheet.
engine::Rect pressed(const engine::Rect& rect) {
    return {rect.origin.x + 5, rect.origin.y - 5, rect.size.width, rect.size.height};
}

} // namespace

// --- settling ---

void StrollScreen::settle() {
    engine::Director* director = engine::Director::get();
    const std::int64_t now = director->wallClock().now();
    // Without a saved purse the pot screen has never run: start it as its first start would.
    const UserInfo base = hadUserInfo_ ? info_ : UserInfo::firstStart(now);
    const StrollSettlement settled =
        payStrollRun(director->files().getWritablePath(), director->preferences(), base, food_,
                     {score_, specialScore_}, now);
    info_ = settled.info;
    hadUserInfo_ = true;
    food_ = settled.food;
    pauseMenu_->setVisible(false);
    // (The caller sounds the fall or tells the host the run was quit.)
    ended_ = true;
    stamina_.stop();

    ball_->setVisible(false);
    playerFigure_->stopAllActions();
    playerBox_->stopAllActions();
}

void StrollScreen::damaged(int panel, int slot) {
    if (ended_) {
        return;
    }
    engine::Sprite* hazard = activeBox(panel, slot);
    const engine::Vec2 at = hazard ? hazard->getPosition() : playerBox_->getPosition();
    settle();
    // A run that has ended takes no pause: a pause opened in the frame of the hit goes
    // unanswered, and the fall and the result follow.
    withdrawPause();
    sound::playEffect("sounds/damage.mp3");

    runRunner("chara-down");
    playerBox_->runAction(engine::JumpBy::create(0.8f, {-50, 0}, 50, 1));
    RefPtr<engine::Sprite> damage = sheetSprite(kDamageRect);
    damage->setPosition(at.x - 30, at.y + 30);
    damage->setOpacity(0);
    damage->setTag(kDamageTag);
    addChild(damage, kDamageZ);
    damage->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.1f), engine::DelayTime::create(0.8f),
         engine::FadeOut::create(0.3f), engine::CallFunc::create([this] { gotoResult(); }),
         engine::RemoveSelf::create()}));
}

void StrollScreen::endGame() {
    if (ended_) {
        // Settled already (the fall came first): stopping still leads home.
        gotoGame();
        return;
    }
    settle();
    platform::ActivityAccessor::doFunction(host::kTracker, "MiniGameResultForce");
    gotoGame();
}

// --- the result ---

void StrollScreen::moveCounter(engine::Sprite* icon, Digits& digits, float y, int value) {
    const float centreX = origin_.x + visible_.width / 2;
    icon->setPosition(centreX - 100, y);
    for (std::size_t p = 0; p < digits.size(); ++p) {
        for (const RefPtr<engine::Sprite>& digit : digits[p]) {
            digit->setPosition(centreX - 28 * static_cast<float>(p), y - 25);
            digit->setVisible(false);
        }
    }
    showCounter(digits, value);
}

void StrollScreen::gotoResult() {
    if (leaving_) {
        return;
    }
    staminaBack_->setVisible(false);
    staminaFill_->setVisible(false);
    for (int i = 0; i < static_cast<int>(kPanels); ++i) {
        for (int s = 0; s < static_cast<int>(kSlots); ++s) {
            const int k = activeKind(i, s);
            if (k < 0) {
                continue;
            }
            Entity& entity =
                entityOf(k, activeSlot_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)]);
            if (!entity.box->isVisible()) {
                continue;
            }
            entity.hitMarker->stopAllActions();
            entity.figure->stopAllActions();
            entity.box->stopAllActions();
            entity.hitMarker->setVisible(false);
            entity.box->setVisible(false);
        }
    }
    platform::ActivityAccessor::doFunction(host::kTracker, "MiniGameResult");

    const float centreX = origin_.x + visible_.width / 2;
    RefPtr<engine::Sprite> heading = sheetSprite(kHeadingRect);
    heading->setPosition(centreX, top_ - 80);
    addChild(heading, kHeadingZ, kResultHeadingTag);
    moveCounter(acornIcon_.get(), acornDigits_, top_ - 225, score_);
    moveCounter(cheeseIcon_.get(), cheeseDigits_, top_ - 280, specialScore_);

    RefPtr<engine::MenuItemSprite> retry =
        engine::MenuItemSprite::create(sheetSprite(kRetryRect), sheetSprite(pressed(kRetryRect)),
                                       [this](engine::Node*) { gotoStroll(); });
    retry->setPosition(centreX, top_ - 450);
    retry->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.8f, 1.0f), engine::ScaleTo::create(0.8f, 0.9f)})));
    RefPtr<engine::Menu> retryMenu = engine::Menu::create({retry});
    retryMenu->setPosition(0, 0);
    addChild(retryMenu, kButtonZ, kRetryMenuTag);

    RefPtr<engine::MenuItemSprite> back =
        engine::MenuItemSprite::create(sheetSprite(kBackRect), sheetSprite(pressed(kBackRect)),
                                       [this](engine::Node*) { gotoGame(); });
    back->setPosition(centreX, top_ - 600);
    RefPtr<engine::Menu> backMenu = engine::Menu::create({back});
    backMenu->setPosition(0, 0);
    addChild(backMenu, kButtonZ, kBackMenuTag);
}

// --- leaving ---

void StrollScreen::gotoGame() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    engine::Director::get()->resume();
    sound::playEffect(sound::kMenu);
    Navigator::gotoBack(); // "viewMode" 1, then the fade to the pot screen
}

void StrollScreen::gotoStroll() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    sound::playEffect(sound::kMenu);
    Navigator::switchTo(Screen::Stroll); // resumes the engine and fades for a second
}

} // namespace game
