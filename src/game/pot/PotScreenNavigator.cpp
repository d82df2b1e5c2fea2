#include "game/pot/PotScreen.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "game/pot/ChangeTimeLayer.h"
#include "game/pot/SimmerStart.h"
#include "game/services/Ui.h"

namespace game {

using engine::DelayTime;
using engine::JumpBy;
using engine::RefPtr;

namespace {

constexpr int kFewCatsYet = 4;           // owned cats at build up to this: the "tap a pot" hint
constexpr std::int64_t kNewPlayer = 600; // seconds after the first start with the waiting tips

} // namespace

// The navigator cat beside the pots and its five speech bubbles; it only paces and talks.
void PotScreen::buildNavigator() {
    const float left = origin_.x;
    const float top = origin_.y + visible_.height;
    RefPtr<engine::Menu> menu = ui::showMenu(
        this, kNaviTag, "naviChara.png", "naviChara.png", 300, [](engine::Node*) {}, left + 216,
        top - 420, 100, 80);
    naviButton_ = static_cast<engine::MenuItemSprite*>(menu->getChildByTag(kNaviTag));
    auto hop = [](float dx) { return JumpBy::create(1.0f, {dx, 0}, 4, 3); };
    RefPtr<engine::Action> hops = engine::RepeatForever::create(
        engine::Sequence::create({DelayTime::create(0.2f), hop(10), DelayTime::create(0.2f),
                                  hop(10), DelayTime::create(0.4f), hop(-10),
                                  DelayTime::create(0.2f), hop(-10), DelayTime::create(0.4f)}));
    hops->setAmbient(true);
    naviButton_->runAction(hops);

    static constexpr int bubbleZ[5] = {4601, 4602, 4603, 4603, 4603};
    for (int i = 0; i < 5; ++i) {
        RefPtr<engine::Sprite> bubble =
            ui::showImage(this, "fukidashi" + std::to_string(i + 1) + ".png", bubbleZ[i],
                          left + 440, top - 380, 287, 57);
        bubble->setTag(kBubbleTag + i + 1);
        bubble->setVisible(false);
        bubbles_[static_cast<std::size_t>(i)] = bubble;
    }
    // The shop hint stays from the build on while a pot can be bought.
    bubbles_[0]->setVisible(canBuyItem_);
}

// One of the navigator's own tips (2 to 5) at a time; 0 hides them all. The shop hint (1)
// lies beneath and is left as it is.
void PotScreen::showNaviBubble(int number) {
    for (int i = 2; i <= 5; ++i) {
        if (bubbles_[static_cast<std::size_t>(i - 1)]) {
            bubbles_[static_cast<std::size_t>(i - 1)]->setVisible(i == number);
        }
    }
}

void PotScreen::navi() {
    if (view_ != PotView::Front || !bubbles_[1] || letterOnScreen_) {
        return;
    }
    auto shown = [this](int number) {
        return bubbles_[static_cast<std::size_t>(number - 1)]->isVisible();
    };
    const std::int64_t now = engine::Director::get()->wallClock().now();
    if (judge_->state().charaOut >= 1 && ownedCatsAtBuild_ <= kFewCatsYet) {
        showNaviBubble(3);
    } else if (!simmering_) {
        showNaviBubble(2);
    } else if (now - info_.initTime <= kNewPlayer) {
        // One of the two waiting tips, drawn when the case begins and kept while it lasts.
        if (!shown(4) && !shown(5)) {
            showNaviBubble(engine::Director::get()->random().below(2) == 0 ? 5 : 4);
        }
    } else {
        showNaviBubble(0);
    }
}

// The navigator tells what an option the purse cannot pay for yet needs, beside its bubbles
// for a few seconds.
void PotScreen::showCoinsShort(int timeId) {
    const SimmerOption option = SimmerOption::find(time_, timeId);
    if (option.threshold <= info_.haveCoin) {
        return;
    }
    removeChildByTag(kCoinsShortTag);
    const std::string text = "「" + ChangeTimeLayer::titleFor(time_, timeId) + "」は\n" +
                             ui::formatNumber(option.threshold) + "両から えらべるにゃ\nあと " +
                             ui::formatNumber(option.threshold - info_.haveCoin) + "両！";
    // A card beside the navigator, over its bubbles, in the colours of the dialogs.
    constexpr float kWidth = 356;
    constexpr float kHeight = 104;
    constexpr float kBorder = 3;
    const float left = origin_.x;
    const float top = origin_.y + visible_.height;
    RefPtr<engine::LayerColor> notice =
        engine::LayerColor::create({120, 72, 40, 240}, kWidth, kHeight);
    notice->setPosition(left + 452 - kWidth / 2, top - 380 - kHeight / 2);
    notice->setCascadeOpacityEnabled(true);
    notice->setTag(kCoinsShortTag);
    addChild(notice, 4700); // over the bubbles, under every dialog
    RefPtr<engine::LayerColor> card = engine::LayerColor::create(
        {255, 250, 235, 255}, kWidth - 2 * kBorder, kHeight - 2 * kBorder);
    card->setPosition(kBorder, kBorder);
    card->setCascadeOpacityEnabled(true);
    notice->addChild(card, 0);
    ui::showText(card.get(), text, 22, {66, 33, 33}, 1, 6, kHeight - 2 * kBorder - 8,
                 kWidth - 2 * kBorder - 12, engine::TextAlignment::Center);
    notice->runAction(engine::Sequence::create(
        {DelayTime::create(2.5f), engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
}

} // namespace game
