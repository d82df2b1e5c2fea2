#include "game/data/GameNumbers.h"
#include "game/pot/PotScreen.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/PreferenceKeys.h"
#include "game/letters/LetterNewLayer.h"
#include "game/letters/LetterViewLayer.h"
#include "game/services/HostMethods.h"
#include "platform/ActivityAccessor.h"

#include <algorithm>

namespace game {

using engine::RefPtr;

namespace {

constexpr int kLetterFadeTag = 41;
constexpr float kLetterFadeSeconds = 1.0f;
constexpr int kLetterViewZ = 10031;
constexpr int kLetterCueZ = 10033;
using numbers::kMostOfAFood;

void hideAdStrip(PotView view) {
    if (view == PotView::Back) {
        platform::ActivityAccessor::doFunction(host::kIconHide, host::kIconsCentred);
    }
}

} // namespace

// Cats in their pots (front) or foods outside (back) step aside while a letter is read.
void PotScreen::fadePlaced(bool in) {
    auto fade = [in](engine::Sprite* sprite) {
        sprite->stopActionByTag(kLetterFadeTag);
        RefPtr<engine::Action> action =
            in ? RefPtr<engine::Action>(engine::FadeIn::create(kLetterFadeSeconds))
               : RefPtr<engine::Action>(engine::FadeOut::create(kLetterFadeSeconds));
        action->setTag(kLetterFadeTag);
        sprite->runAction(action);
    };
    if (view_ == PotView::Front) {
        for (std::size_t s = 0; s < catSprites_.size(); ++s) {
            const PotSlot& place = judge_->state().catSlots[s];
            if (catSprites_[s] && !place.isFree() && !place.collecting) {
                fade(catSprites_[s].get());
            }
        }
        return;
    }
    for (std::size_t s = 0; s < foodSprites_.size(); ++s) {
        const PotSlot& place = judge_->state().foodSlots[s];
        if (foodSprites_[s] && !place.isFree() && !place.collecting) {
            fade(foodSprites_[s].get());
        }
    }
}

void PotScreen::gotoLetterView(int letter, int textId) {
    letterOnScreen_ = true;
    judge_->dialogOpened();
    fadePlaced(false);
    if (view_ == PotView::Front) {
        for (std::size_t k = 0; k < timeOptions_.size() && k < 5; ++k) {
            TimeOption& option = timeOptions_[k];
            option.plain->setVisible(false);
            option.lit->setVisible(false);
            option.timeBar->setVisible(false);
            option.foodBar->setVisible(false);
        }
        if (naviButton_) {
            naviButton_->setVisible(false);
        }
        for (const RefPtr<engine::Sprite>& bubble : bubbles_) {
            if (bubble) {
                bubble->setVisible(false);
            }
        }
    }
    hideAdStrip(view_);
    RefPtr<LetterViewLayer> pause = LetterViewLayer::create(
        "", this, [this](engine::Node*) { returnGameFromLetterView(); }, letter, textId);
    if (!pause) {
        returnGameFromLetterView();
        return;
    }
    pause->setTag(kLetterViewTag);
    addChild(pause, kLetterViewZ);
    letterView_ = pause;
}

void PotScreen::returnGameFromLetterView() {
    letterView_ = nullptr;
    hideAdStrip(view_);
    letterNewPopup(judge_->state().waitingLetter);
}

void PotScreen::letterNewPopup(int letter) {
    // The letter comes in from the next step of the frame loop, after the pause has gone.
    RefPtr<engine::Node> cue = engine::Node::create();
    cue->setTag(kLetterCueTag);
    cue->setPosition(origin_.x + visible_.width / 2, origin_.y + visible_.height / 2 - 90);
    addChild(cue, kLetterCueZ);
    cue->runAction(
        engine::Sequence::create({engine::CallFunc::create([this, letter] { flashLetter(letter); }),
                                  engine::RemoveSelf::create()}));
}

void PotScreen::flashLetter(int letter) {
    hideAdStrip(view_);
    lastShownLetter_ = letter;
    if (letterNew_ && letterNew_->getParent() != nullptr) {
        letterNew_->removeFromParent(true);
    }
    letterNew_ = nullptr;
    RefPtr<LetterNewLayer> dialog = LetterNewLayer::create(
        "", this, [this](engine::Node*) { returnGameFromLetter(); }, letter);
    if (!dialog) {
        returnGameFromLetter();
        return;
    }
    dialog->setTag(kLetterNewTag);
    addChild(dialog, DialogLayer::kOpenerZ);
    letterNew_ = dialog;
}

void PotScreen::returnGameFromLetter() {
    letterNew_ = nullptr;
    hideAdStrip(view_);
    if (view_ == PotView::Front) {
        if (naviButton_) {
            naviButton_->setVisible(true);
        }
        if (canBuyItem_ && bubbles_[0]) {
            bubbles_[0]->setVisible(true);
        }
        navi();
    }
    // The level rises; the judge commits it (file and header) at its next tick. The file is
    // written now as well, so a letter read is never read twice.
    const bool firstLetter = info_.readLetter <= 0;
    // The level, the page switches and the first letter's food are one commit.
    engine::SaveCommit commit;
    judge_->letterRead(info_);
    saveUserData();
    letterOnScreen_ = false;
    popupOpen_ = false;
    fadePlaced(true);

    auto& prefs = engine::Director::get()->preferences();
    if (prefs.getIntegerForKey(keys::kTutorial4, keys::kTutorial4Default) != 0) {
        if (view_ == PotView::Back) {
            platform::ActivityAccessor::doFunction(host::kIconShow, host::kIconsCentred);
        }
        startJudge();
        return;
    }
    // The first letter brings a food to simmer with, and the page that tells how. The page
    // comes again with a later letter when the app was closed over it; the food does not.
    if (firstLetter) {
        for (OwnedEntry& entry : foods_) {
            if (entry.id == kFirstLetterFood) {
                entry.count += 1;
            }
            entry.count = std::clamp(entry.count, 0, kMostOfAFood);
        }
        saveHaveFood();
    }
    showTutorial(4);
}

} // namespace game
