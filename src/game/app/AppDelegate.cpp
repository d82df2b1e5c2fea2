#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/app/Screens.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/SaveFailedLayer.h"
#include "game/services/HostMethods.h"
#include "game/services/Navigator.h"
#include "game/services/Reminders.h"
#include "game/services/ScreenLifecycle.h"
#include "game/settings/SaveImportScreen.h"
#include "game/stroll/StrollScreen.h"
#include "game/stroll/StrollTakings.h"
#include "platform/ActivityAccessor.h"

namespace game {
namespace {

// Compared with the tag of the running scene's first child to tell which screen is in front.
constexpr int kPotScreenTag = 9123;
constexpr int kCharaAlbumTag = 9124;
constexpr int kFoodAlbumTag = 9125;

// The screen layer: the first child of the running scene.
engine::Node* runningScreen() {
    engine::Scene* scene = engine::Director::get()->getRunningScene();
    // No scene runs yet during launch, and a scene may have no layer; callers have to expect null
    // for both.
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front().get();
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::get();
    director->setDesignResolutionSize({640, 1136});
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // First: the writes of the start (the reminders withdrawn, the tune) may fail already.
    SaveFailedLayer::listenForFailures(*director);
    Navigator::setSceneFactory(createScene);
    Reminders::cancelAll();
    // A stroll the app never came back to is paid before any screen reads the purse.
    settleLeftStrollRun(director->files().getWritablePath(), director->preferences(),
                        director->wallClock().now());
    // A timed puzzle game killed with the app left its tune in "bgm"; every start is on the
    // pot screen's. The splash writes it together with the keys it resets as it opens, right
    // below (each write is a file flushed to disk, and the first frame waits for them).
    auto& prefs = director->preferences();
    prefs.setIntegerForKey(keys::kBgm, keys::kBgmDefault);
    // A saved game brought from a file is offered first; the splash follows the answer.
    if (SaveImportScreen::hasPending()) {
        prefs.flush();
        director->runWithScene(SaveImportScreen::scene());
    } else {
        director->runWithScene(createScene(Screen::Splash));
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::get();
    director->stopAnimation();
    auto& prefs = director->preferences();
    int offerWallCoins = platform::ActivityAccessor::doIntFunction("getTapJoyCoin", "");
    if (offerWallCoins > 0) {
        prefs.setIntegerForKey(keys::kGetTapJoyCoin, offerWallCoins);
        prefs.flush();
    }
    director->audio().pauseBackgroundMusic();
    director->audio().pauseAllEffects();
    director->audio().setEffectsVolume(0);
    prefs.setBoolForKey(keys::kPause, true);
    prefs.flush();
    Reminders::scheduleNow();

    // The pot screen and the stroll hold what the player earned until they save it.
    engine::Node* screen = runningScreen();
    if (!screen || (screen->getTag() != kPotScreenTag && screen->getTag() != StrollScreen::kTag)) {
        return;
    }
    if (auto* lifecycle = dynamic_cast<ScreenLifecycle*>(screen)) {
        lifecycle->saveBeforeBackground();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::get();
    director->startAnimation();
    platform::ActivityAccessor::doFunction(host::kRefreshOfferWallCoins, "");
    Reminders::cancelAll();
    auto& prefs = director->preferences();
    director->audio().resumeBackgroundMusic();
    director->audio().resumeAllEffects();
    // Effects come back at full volume, unless the player switched sound off.
    bool soundOn = prefs.getIntegerForKey(keys::kSoundFlag, 1) == 1;
    director->audio().setEffectsVolume(soundOn ? 1.0f : 0.0f);

    if (!prefs.getBoolForKey(keys::kPause, false)) {
        return;
    }
    prefs.setBoolForKey(keys::kPause, false);
    prefs.setBoolForKey(keys::kRefresh, true);
    prefs.flush();

    engine::Node* screen = runningScreen();
    if (!screen) {
        return;
    }
    int tag = screen->getTag();
    if (tag != kPotScreenTag && tag != kCharaAlbumTag && tag != kFoodAlbumTag) {
        return;
    }
    if (auto* lifecycle = dynamic_cast<ScreenLifecycle*>(screen)) {
        bool shareCleared = lifecycle->clearShareInProgress();
        lifecycle->returnedFromBackground(shareCleared);
    }
}

void AppDelegate::applicationDidRecreateRenderer() {
    engine::Director::get()->reloadGraphics();
}

} // namespace game
