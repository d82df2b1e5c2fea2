#include "game/pot/PotScreen.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/HostMethods.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::Director;

namespace {

constexpr float kCheckInterval = 0.1f;
// The keys of the timers that wait for the judge before a switch and before the end.
constexpr const char* kSwitchTimer = "checkSwitch";
constexpr const char* kEndTimer = "checkEnd";

} // namespace

// --- deferred switches: the screen leaves only once the judge has nothing half done ---

void PotScreen::gotoFront() {
    requestSwitch(Switch::Front);
}

void PotScreen::gotoBack() {
    requestSwitch(Switch::Back);
}

void PotScreen::gotoShop() {
    requestSwitch(Switch::Shop);
}

void PotScreen::gotoAlbum() {
    requestSwitch(Switch::Album);
}

void PotScreen::gotoSettings() {
    requestSwitch(Switch::Settings);
}

void PotScreen::gotoPuzzle() {
    requestSwitch(Switch::Puzzle);
}

void PotScreen::requestSwitch(Switch target) {
    if (leaving_ || pendingSwitch_ != Switch::None) {
        return;
    }
    leaving_ = true;
    pendingSwitch_ = target;
    if (!isScheduled(kSwitchTimer)) {
        schedule(
            kSwitchTimer, [this](float) { checkSwitch(); }, kCheckInterval);
    }
}

void PotScreen::saveAll() {
    // The coins and the lists without what was caught, in one commit: a catch never comes
    // back, and its coins are never lost.
    engine::SaveCommit commit;
    saveUserData();
    judge_->dropCollectedCats();
    judge_->dropCollectedFoods();
    saveTimeSchedule();
    saveTimeScheduleSub();
}

void PotScreen::checkSwitch() {
    if (judgeBusy_ || judge_->state().commitPending || switchFired_) {
        return;
    }
    switchFired_ = true;
    unschedule(kSwitchTimer);
    Director* director = Director::get();
    director->resume();
    saveAll();
    if (pendingSwitch_ != Switch::Puzzle) {
        sound::playEffect(sound::kMenu);
    }

    auto& prefs = director->preferences();
    Screen target = Screen::Pot;
    switch (pendingSwitch_) {
    case Switch::Front:
    case Switch::Puzzle:
        prefs.setIntegerForKey(keys::kViewMode, 0);
        target = pendingSwitch_ == Switch::Front ? Screen::Pot : Screen::Puzzle;
        break;
    case Switch::Back:
        prefs.setIntegerForKey(keys::kViewMode, 1);
        break;
    case Switch::Stroll:
        target = Screen::Stroll;
        break;
    case Switch::Shop:
        target = Screen::ItemShop;
        break;
    case Switch::Album:
        prefs.setIntegerForKey(keys::kAlbumCharaOffset, 0);
        target = Screen::CharaAlbum;
        break;
    case Switch::Settings:
        target = Screen::Settings;
        break;
    case Switch::None:
        return;
    }
    prefs.flush();
    director->resume();
    platform::ActivityAccessor::doFunction(host::kIconHide, "");
    Navigator::switchTo(target);
}

// --- the back key: save and quit ---

void PotScreen::keyBackClicked() {
    endWhenSaved();
}

bool PotScreen::endWhenSaved() {
    if (!endRequested_) {
        endRequested_ = true;
        schedule(
            kEndTimer, [this](float) { checkEnd(); }, kCheckInterval);
    }
    return true;
}

void PotScreen::checkEnd() {
    // What the judge has still to commit is saved here; it may be resting under a help page
    // and would never come to it.
    if (judgeBusy_ || endFired_) {
        return;
    }
    endFired_ = true;
    unschedule(kEndTimer);
    saveAll();
    Director::get()->resume();
    Navigator::endGame();
}

// --- buttons ---

void PotScreen::gotoTapJoy() {
    platform::ActivityAccessor::doFunction("tapJoyOffer", "");
}

void PotScreen::gotoAppli() {
    sound::playEffect(sound::kButton);
    platform::ActivityAccessor::doFunction(view_ == PotView::Front ? "adAppli" : "gfAppli", "");
}

} // namespace game
