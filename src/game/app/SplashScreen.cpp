/*
 * Shows the opening picture, does the bookkeeping of a start and then switches to the pot screen.
 * init() updates the counters and resets keys in the preferences, flushes them once, builds the
 * picture and starts the timers. Two paths lead to gotoTitle(): onEnterTransitionDidFinish() waits
 * kStayTime when no review dialog is up, otherwise the dialog's answer goes through returnGame()
 * and a shorter wait. canLeave_ lets only the first of these calls switch screens.
 */
#include "game/app/SplashScreen.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogLayer.h"
#include "game/dialogs/RateLayer.h"
#include "game/pot/PotScreen.h"
#include "game/services/HostMethods.h"
#include "game/services/Links.h"
#include "game/services/Navigator.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"
#include "platform/ActivityAccessor.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Director;

engine::RefPtr<engine::Scene> SplashScreen::scene() {
    engine::RefPtr<engine::Scene> scene = namedScene(Screen::Splash);
    if (engine::RefPtr<SplashScreen> layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

engine::RefPtr<SplashScreen> SplashScreen::create() {
    engine::RefPtr<SplashScreen> layer = engine::makeRef<SplashScreen>();
    // A failed init() gives null, and scene() then returns a scene without this layer.
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

SplashScreen::~SplashScreen() = default;

// The stored number works as a small state: below -1 it restarts the countdown at 5, -1 stays
// silent, and a positive number drops by one per start. From -2, the first start stores 5, the
// next four bring it down to 1, and the sixth stores 0 and asks. Nothing is flushed here; init()
// does that.
bool SplashScreen::countDownReview() {
    auto& prefs = Director::get()->preferences();
    int left = prefs.getIntegerForKey(keys::kAlreadyReview, keys::kAlreadyReviewDefault);
    if (left <= -2) {
        prefs.setIntegerForKey(keys::kAlreadyReview, 5);
        return false;
    }
    if (left == -1) {
        return false; // answered: never again
    }
    if (left > 0) {
        prefs.setIntegerForKey(keys::kAlreadyReview, left - 1);
        return left == 1;
    }
    return true; // 0: asked before and not answered yet
}

bool SplashScreen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    platform::ActivityAccessor::doFunction(host::kTracker, "splash");
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The splash's picture decodes on another thread while the preferences below are written
    // and flushed to disk; showing it then takes the decoded picture.
    Director::get()->textures().decodeAhead({ui::imagePath(kPicture)});

    auto& prefs = Director::get()->preferences();
    int starts = prefs.getIntegerForKey(keys::kStartCount, keys::kStartCountDefault);
    // The count stops at kMaxStartCount: a stored 10 stays 10.
    prefs.setIntegerForKey(keys::kStartCount, std::min(starts + 1, kMaxStartCount));

    bool askForReview = countDownReview();

    setTag(kTag);
    prefs.setIntegerForKey(keys::kAdViewId, 0);
    prefs.setBoolForKey(keys::kAdViewd, false);
    prefs.setIntegerForKey(keys::kViewMode, 0);
    prefs.setIntegerForKey(keys::kBuyItemId, 0);
    // One write for the start count, the review countdown and the keys reset above: each
    // flush is a file flushed to disk, and the first frame waits for them.
    prefs.flush();

    sound::preload();
    canLeave_ = true;

    engine::Vec2 origin = Director::get()->getVisibleOrigin();
    engine::Size size = Director::get()->getVisibleSize();
    engine::Vec2 centre{std::floor(origin.x + size.width / 2),
                        std::floor(origin.y + size.height / 2)};
    engine::RefPtr<engine::LayerColor> black =
        engine::LayerColor::create({0, 0, 0, 255}, size.width, size.height);
    black->setPosition(origin);
    addChild(black, 30);
    ui::showText(this, "ゲームを終了する場合は\n「X 終了」からお願いいたします", 26,
                 {255, 255, 255}, 440, origin.x + 120, centre.y - 250, 400,
                 engine::TextAlignment::Center);
    picture_ = ui::showImage(this, kPicture, 80, centre.x, centre.y, 300, 200).get();
    // FadeIn raises the opacity over one second, so the picture has to start at 0.
    picture_->setOpacity(0);
    picture_->runAction(engine::FadeIn::create(1.0f));
    // The pot screen comes next: its pictures decode while the splash is up, from a moment
    // after it is first shown.
    scheduleOnce(
        "decodeAhead",
        [](float) { Director::get()->textures().decodeAhead(PotScreen::picturesToDecodeAhead()); },
        kDecodeAheadDelay);

    schedule(
        "setupTapJoy", [this](float dt) { setupTapJoy(dt); }, kTapJoyInterval);

    if (askForReview) {
        // Set before the enter transition ends, so that onEnterTransitionDidFinish() does not
        // start the stay timer behind an open dialog.
        reviewShown_ = true;
        showReview();
    }
    return true;
}

void SplashScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (!reviewShown_) {
        runAction(engine::Sequence::create({engine::DelayTime::create(kStayTime),
                                            engine::CallFunc::create([this] { gotoTitle(); })}));
    }
}

// The touch is claimed here and ignored in onTouchEnded(), so a tap does not shorten the splash.
bool SplashScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void SplashScreen::onTouchEnded(engine::Touch&) {}

void SplashScreen::keyBackClicked() {
    Director::get()->resume();
    Navigator::endGame();
}

void SplashScreen::keyMenuClicked() {}

void SplashScreen::setupTapJoy(float) {
    // The flag is tested first, so the host is no longer asked once it has answered 1, although
    // the timer keeps ticking. The coins are therefore refreshed at most once per splash.
    if (!tapJoyChecked_ &&
        platform::ActivityAccessor::doIntFunction(host::kOfferWallAvailable, "") == 1) {
        tapJoyChecked_ = true;
        platform::ActivityAccessor::doFunction(host::kRefreshOfferWallCoins, "");
    }
}

void SplashScreen::gotoTitle() {
    // Only the first call gets past this; a second wait that runs out later cannot switch screens
    // again.
    if (!canLeave_) {
        return;
    }
    canLeave_ = false;
    Director::get()->resume();
    Navigator::switchTo(Screen::Pot);
}

// Both answers end in returnGame(); the first callback also opens the store page. The screen's
// child list holds the dialog, while review_ is only a plain pointer to it.
void SplashScreen::showReview() {
    engine::RefPtr<RateLayer> dialog = RateLayer::create(
        "", this, [this](engine::Node*) { returnGameToPlay(); },
        [this](engine::Node*) { returnGame(); });
    review_ = dialog.get();
    addChild(dialog, DialogLayer::kOpenerZ);
}

void SplashScreen::returnGame() {
    // review_ owns nothing, so it is cleared as soon as the dialog has been answered.
    review_ = nullptr;
    reviewShown_ = false;
    runAction(engine::Sequence::create({engine::DelayTime::create(kAfterReviewTime),
                                        engine::CallFunc::create([this] { gotoTitle(); })}));
}

void SplashScreen::returnGameToPlay() {
    // The wait before the pot screen is queued first, then the store page is opened.
    returnGame();
    platform::ActivityAccessor::doFunction(host::kLaunchUrl, links::kStorePage);
}

} // namespace game
