/*
 * Builds the header with placeholder zeros and then keeps its level, coins, rate and experience
 * bar up to date. Figures arrive as a HeaderInfo, either asked of the judge by setHeaderInfo or
 * passed straight to showHeader from a judge tick. buildHeader must run first, since showHeader
 * writes to the labels and the bar without checking them.
 */
#include "game/pot/PotScreen.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "game/services/Ui.h"

namespace game {

using engine::RefPtr;

namespace {

constexpr float kCoinFontSize = 26;
constexpr float kCoinFontSmallest = 14;
// The coin count ends at the right of its box (centre.x + 305) and starts no further left than
// just past the rate badge, whose coin ends at centre.x + 137.5.
constexpr float kCoinRoom = 305 - 142;

// The coin count at the largest size up to its usual one that fits its room, keeping the
// line's middle where it was.
void fitCoinCount(engine::Label& label) {
    engine::Renderer& renderer = engine::Director::get()->renderer();
    float size = kCoinFontSize;
    // Each call starts again from the usual size, so a count that gets shorter grows back. If a
    // text measures 180 at size 26, it is about 166 at 24 and 159 at 23, the first to fit the room
    // of 163. At the smallest size the loop stops, even if the text is still too wide.
    while (size > kCoinFontSmallest && renderer.measureText(label.getString(), size) > kCoinRoom) {
        size -= 1;
    }
    if (size == label.getFontSize()) {
        return;
    }
    // The label's y is its top edge, so the middle has to be taken before the font changes the
    // height. With y 100 and height 30 the middle is 85; a new height of 26 puts y at 98.
    const float middle = label.getPositionY() - label.getContentSize().height / 2;
    label.setFontSize(size);
    label.setPosition(label.getPositionX(), middle + label.getContentSize().height / 2);
}

} // namespace

void PotScreen::buildHeader() {
    const float centreX = origin_.x + visible_.width / 2;
    const float top = origin_.y + visible_.height;
    ui::showImage(this, "header_main.png", 900, centreX, top - 68, 640, 136);
    ui::showImage(this, "status_star.png", 930, centreX + 30, top - 170, 84, 88);
    ui::showImage(this, "status_exp.png", 910, centreX + 185, top - 180, 255, 64);
    expBar_ =
        ui::showImagePositionZero(this, "expmater.png", 920, centreX + 57, top - 168, 252, 18);
    expBar_->setTag(kExpBarTag);
    expBar_->setScaleX(0);
    levelLabel_ = ui::showText(this, "0", 36, {255, 255, 200}, 940, centreX + 5, top - 145, 50,
                               engine::TextAlignment::Center);
    levelLabel_->setTag(kLevelLabelTag);
    rateLabel_ = ui::showText(this, "0", 20, {0, 0, 0}, 1200, centreX + 76, top - 175, 50,
                              engine::TextAlignment::Center);
    rateLabel_->setTag(kRateLabelTag);
    coinLabel_ = ui::showText(this, "0 両", 26, {255, 255, 255}, 1200, centreX + 5, top - 173, 300,
                              engine::TextAlignment::Right);
    coinLabel_->setTag(kCoinLabelTag);
    // Lies exactly over the coin count, so only one of the two can be visible at a time.
    // showHeader fills both, which keeps the hidden one ready.
    totalLabel_ = ui::showText(this, "0 両", 26, {255, 255, 255}, 1200, centreX + 5, top - 173, 300,
                               engine::TextAlignment::Right);
    totalLabel_->setTag(kTotalLabelTag);
    totalLabel_->setVisible(false);
}

void PotScreen::setHeaderInfo() {
    showHeader(judge_->refreshHeader(info_));
}

void PotScreen::showHeader(const HeaderInfo& header) {
    coinLabel_->setString(ui::formatNumber(header.haveCoin) + " 両");
    fitCoinCount(*coinLabel_);
    totalLabel_->setString(std::to_string(header.totalCoin) + " 両");
    expBar_->setScaleX(header.barScale);
    // The rate is rewritten only together with the level, so a rate that changed while the level
    // stayed the same would not appear.
    if (header.level == displayedLevel_) {
        return;
    }
    levelLabel_->setString(std::to_string(header.level));
    rateLabel_->setString(std::to_string(header.subCoinRate));
    displayedLevel_ = header.level;
}

} // namespace game
