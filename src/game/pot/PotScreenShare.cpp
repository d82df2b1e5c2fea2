#include "game/pot/PotScreen.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/album/CharaDetailLayer.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/services/HostMethods.h"
#include "game/services/Links.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::Director;

namespace {

// The shared picture of the shop: the full width, this high, its middle this far above the
// middle of the screen (the bare strip of floor under the time bar stays out of it).
constexpr float kShotHeight = 1036;
constexpr float kShotRaise = 50;

} // namespace

// The share button of the header: a picture of the screen and the game's page. It does not
// count as the share of a cat's card, which alone speeds up the next simmer.
void PotScreen::gotoTweet() {
    if (judge_->isDialogOpen() || leaving_) {
        return;
    }
    sound::playEffect(sound::kButton);
    saveScreenShot();
    platform::ActivityAccessor::doFunctionWithArg("sendTwitter", links::kSharePage,
                                                  CharaDetailLayer::shareMessage(links::kSharePage),
                                                  savedPath(saved::kScreenshot), "");
}

void PotScreen::saveScreenShot() {
    const float middle = origin_.y + visible_.height / 2 + kShotRaise;
    const engine::Rect band(origin_.x, middle - kShotHeight / 2, visible_.width, kShotHeight);
    Director::get()->saveScreenshot(savedPath(saved::kScreenshot), band, engine::ImageFormat::Jpeg);
}

// --- the review button: shown to a player who has come back often and not reviewed yet ---

void PotScreen::buildReviewButton() {
    auto& prefs = Director::get()->preferences();
    if (view_ != PotView::Front ||
        prefs.getIntegerForKey(keys::kStartCount, keys::kStartCountDefault) <= 9 ||
        prefs.getIntegerForKey(keys::kIsAlreadyGotoReview, keys::kIsAlreadyGotoReviewDefault) !=
            0) {
        return;
    }
    // Under the share button, clear of the navigator and its bubbles.
    engine::RefPtr<engine::Menu> menu = ui::showMenu(
        this, kReviewButtonTag, "rate.png", "rate.png", 1500,
        [this](engine::Node*) { gotoReview(); }, origin_.x + 225, origin_.y + visible_.height - 250,
        160, 60);
    reviewMenu_ = menu;
}

void PotScreen::gotoReview() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kIsAlreadyGotoReview, 1);
    prefs.flush();
    if (reviewMenu_) {
        reviewMenu_->setVisible(false);
    }
    platform::ActivityAccessor::doFunction(host::kLaunchUrl, links::kStorePage);
}

} // namespace game
