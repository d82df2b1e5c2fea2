/*
 * Puts one dialog at a time over the pot screen, either a popup the judge has queued or a dialog
 * the player opens with a button. popupOpen_ is the shared lock: it is raised before a dialog is
 * built, and the openers here refuse to start while it is up or the screen is leaving. addPopup
 * and addConfirmation attach the built dialog, and its callbacks lead to returnGameFromAlert or
 * returnGame, which tell the judge and lower the lock. Choosing the puzzle or the end keeps the
 * lock up, because the screen is on its way out.
 */
#include "game/pot/PotScreen.h"

#include "engine/director/Director.h"
#include "game/album/CharaDetailLayer.h"
#include "game/dialogs/GameEndLayer.h"
#include "game/dialogs/GetCoinLayer.h"
#include "game/dialogs/RewardConfirmLayer.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/puzzle/PuzzleResultLayer.h"
#include "game/services/HostMethods.h"
#include "game/services/Sound.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::RefPtr;

// --- the queue: a new cat's card, the puzzle's coins, the reward wall's coins ---

void PotScreen::showPopup() {
    // A popup that cannot be shown now stays in the judge's queue, since nothing is taken before
    // this check passes.
    if (judge_->state().popupQueue.empty() || popupOpen_ || judge_->isDialogOpen() || leaving_) {
        return;
    }
    popupOpen_ = true;
    const std::optional<Popup> next = judge_->takeNextPopup();
    if (!next) {
        popupOpen_ = false;
        return;
    }
    shownPopup_ = next;
    // A new cat's card leaves the icons as they are; the coin popups hide them first.
    if (view_ == PotView::Back && next->code != Popup::kNewCat) {
        platform::ActivityAccessor::doFunction(host::kIconHide, host::kIconsCentred);
    }
    // The meaning of value depends on the code: a cat's id for kNewCat, a number of coins for the
    // other two.
    switch (next->code) {
    case Popup::kNewCat:
        charaNewPopup(next->value);
        break;
    case Popup::kRewardCoins:
        getCoinPopup(next->value);
        break;
    case Popup::kPuzzleCoins:
        getPuzzleCoinPopup(next->value);
        break;
    default:
        popupOpen_ = false;
        break;
    }
}

void PotScreen::addPopup(const RefPtr<engine::Node>& dialog) {
    if (!dialog) {
        // A dialog that could not be built must not hold the screen.
        returnGame();
        return;
    }
    dialog->setTag(kPopupTag);
    addChild(dialog, DialogLayer::kOpenerZ);
    popup_ = dialog;
}

void PotScreen::charaNewPopup(int id) {
    addPopup(CharaDetailLayer::create(
        "", this, [this](engine::Node*) { returnGameFromAlert(); }, id, 0));
}

void PotScreen::getCoinPopup(int coins) {
    addPopup(GetCoinLayer::create(
        "", this, [this](engine::Node*) { returnGameFromAlert(); }, coins));
}

void PotScreen::getPuzzleCoinPopup(int coins) {
    addPopup(PuzzleResultLayer::create(
        "", this, [this](engine::Node*) { returnGameFromAlert(); }, coins));
}

void PotScreen::returnGameFromAlert() {
    popup_ = nullptr;
    shownPopup_.reset();
    judge_->dialogClosed();
    popupOpen_ = false;
    if (view_ == PotView::Back) {
        // Both calls run whichever popup has closed, even a cat's card that never hid the icons;
        // the last one leaves them shown.
        platform::ActivityAccessor::doFunction(host::kIconHide, host::kIconsCentred);
        platform::ActivityAccessor::doFunction(host::kIconShow, host::kIconsCentred);
    }
}

// Also the way out when a dialog could not be built, so it must work with nothing attached. Unlike
// returnGameFromAlert it leaves popup_ and the icons alone.
void PotScreen::returnGame() {
    shownPopup_.reset();
    timeDialog_ = nullptr;
    confirmation_ = nullptr;
    judge_->dialogClosed();
    popupOpen_ = false;
}

// --- the buttons that open a dialog ---

void PotScreen::addConfirmation(const RefPtr<engine::Node>& dialog) {
    // Callers raise popupOpen_ before calling, because this path lowers it again; raised
    // afterwards, it would stay up with no dialog to close.
    if (!dialog) {
        returnGame();
        return;
    }
    dialog->setTag(kConfirmTag);
    addChild(dialog, DialogLayer::kOpenerZ);
    confirmation_ = dialog;
}

void PotScreen::openPuzzle() {
    if (popupOpen_ || leaving_) {
        return;
    }
    sound::playEffect(sound::kButton);
    if (view_ == PotView::Back) {
        platform::ActivityAccessor::doFunction(host::kIconHide, host::kIconsCentred);
    }
    popupOpen_ = true;
    addPopup(PuzzleReadyLayer::create(
        "", this, [this](engine::Node*) { gotoPuzzle(); },
        [this](engine::Node*) { returnGameFromAlert(); }));
}

void PotScreen::confirmAppcReward() {
    if (popupOpen_ || leaving_) {
        return;
    }
    popupOpen_ = true;
    addConfirmation(RewardConfirmLayer::create(
        "", this, [this](engine::Node*) { gotoAppcReward(); },
        [this](engine::Node*) { returnGame(); }));
}

void PotScreen::gotoAppcReward() {
    platform::ActivityAccessor::doFunction("reward", "");
    // The dialog is gone once the wall opens: the screen takes popups and buttons again
    // (its coins come through the reward checks).
    returnGame();
}

void PotScreen::gotoEnd() {
    if (popupOpen_ || leaving_) {
        return;
    }
    sound::playEffect(sound::kButton);
    popupOpen_ = true;
    // Agreeing takes the path of the back key, which saves and ends from a timer once the judge is
    // not busy.
    addConfirmation(GameEndLayer::create(
        "", this, [this](engine::Node*) { keyBackClicked(); },
        [this](engine::Node*) { returnGame(); }));
}

} // namespace game
