/*
 * Shows unread help pages when the pot screen is entered and starts the judge's timer once none is
 * left to show. showEntryTutorial picks the page, showTutorial opens it, and returnTutorial runs
 * on closing and either opens page 10 or starts the judge.
 */
#include "game/pot/PotScreen.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/HelpLayer.h"
#include "game/services/HostMethods.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::RefPtr;

namespace {

bool seen(int page) {
    // A page with no stored value counts as unread.
    return engine::Director::get()->preferences().getIntegerForKey(keys::tutorialKey(page), 0) != 0;
}

} // namespace

void PotScreen::startJudge() {
    schedule(
        kJudgeTimer, [this](float dt) { updateEnncount(dt); }, 0.5f);
}

// Once the screen has faded in: the first help topic not read yet, or the judge.
void PotScreen::showEntryTutorial() {
    if (letterOnScreen_) {
        // A letter opened as the screen was built; reading it starts the judge (or its page).
        return;
    }
    if (view_ == PotView::Back) {
        if (seen(2)) {
            platform::ActivityAccessor::doFunction(host::kIconShow, host::kIconsCentred);
            startJudge();
        } else {
            showTutorial(2);
        }
        return;
    }
    // Only the first unread page opens. returnTutorial never goes on to 101, so that page waits
    // for an entry with 1 and 10 already read.
    for (int page : {1, 10, 101}) {
        if (!seen(page)) {
            showTutorial(page);
            return;
        }
    }
    startJudge();
}

void PotScreen::showTutorial(int page) {
    if (judge_->isDialogOpen()) {
        return;
    }
    judge_->dialogOpened();
    RefPtr<HelpLayer> dialog = HelpLayer::create(
        "", this, [this](engine::Node*) { returnTutorial(); }, page);
    if (!dialog) {
        // Going through returnTutorial balances the dialogOpened call above.
        returnTutorial();
        return;
    }
    dialog->setTag(kHelpTag);
    addChild(dialog, DialogLayer::kOpenerZ);
    help_ = dialog;
}

void PotScreen::returnTutorial() {
    help_ = nullptr;
    // This must come before showTutorial(10), which does nothing while the judge counts a dialog
    // as open.
    judge_->dialogClosed();
    popupOpen_ = false;
    if (view_ == PotView::Back) {
        platform::ActivityAccessor::doFunction(host::kIconShow, host::kIconsCentred);
    }
    if (view_ == PotView::Back || seen(10)) {
        startJudge();
    } else {
        showTutorial(10);
    }
}

} // namespace game
