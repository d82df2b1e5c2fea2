#include "game/pot/PotScreen.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/pot/ChangeTimeLayer.h"
#include "game/pot/SimmerStart.h"
#include "game/services/HostMethods.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::Director;
using engine::RefPtr;

namespace {

constexpr int kSteamGlowTag = 31;

std::int64_t wallNow() {
    return Director::get()->wallClock().now();
}

} // namespace

bool PotScreen::simmerFinished(std::int64_t now) const {
    return static_cast<std::int64_t>(judge_->state().simmerMinutes) * 60 <
           now - static_cast<std::int64_t>(info_.startTime);
}

// --- starting a simmer ---

void PotScreen::changeTime(engine::Node* button) {
    if (judge_->isDialogOpen() || leaving_) {
        return;
    }
    if (hintIndex_ >= 0) {
        hideTapHint();
    }
    sound::playEffect(sound::kButton);
    judge_->dialogOpened();
    pendingTimeId_ = button->getTag() - kTimeButtonTag;
    const bool running = !simmerFinished(wallNow());
    openTimeDialog(running, running ? judge_->state().simmerMinutes : 0);
}

void PotScreen::changeTimeDone() {
    timeDialog_ = nullptr;
    changeTimeDoneAction(wallNow(), false);
    setHeaderInfo();
}

void PotScreen::openTimeDialog(bool running, int minutes) {
    RefPtr<ChangeTimeLayer> dialog = ChangeTimeLayer::create(
        "", this, [this](engine::Node*) { changeTimeDone(); },
        [this](engine::Node*) { returnGame(); }, pendingTimeId_, running, minutes);
    if (!dialog) {
        returnGame();
        return;
    }
    dialog->setTag(kTimeDialogTag);
    addChild(dialog, 10011);
    timeDialog_ = dialog;
}

void PotScreen::changeTimeDoneAction(std::int64_t start, bool regenerate) {
    if (!judge_->isDialogOpen()) {
        return;
    }
    if (!regenerate) {
        unschedule(kJudgeTimer);
    }
    judgeBusy_ = false;
    judge_->commitTakenOver();
    auto& prefs = Director::get()->preferences();
    const std::int64_t now = wallNow();
    // A card shared over this screen saved its second: the roll goes faster after a share.
    info_.takeSaved(savedPath(saved::kUserInfo), kOwnedUserInfo);

    const SimmerStartRequest request{
        time_,          rare_,
        chara_,         gomi_,
        tuning_,        view_,
        pendingTimeId_, prefs.getIntegerForKey(keys::kSetFoodId, keys::kSetFoodIdDefault),
        start,          now,
        regenerate,     collectedTotal_};
    Schedule charaSchedule = judge_->state().charaSchedule;
    Schedule subSchedule = judge_->state().subSchedule;
    const SimmerStartOutcome outcome = SimmerStart::run(request, info_, foods_, charaSchedule,
                                                        subSchedule, Director::get()->random());
    if (outcome.started) {
        judge_->schedulesRolled(std::move(charaSchedule), std::move(subSchedule));
        prefs.setIntegerForKey(keys::kSetFoodId, 0);
        prefs.flush();
        saveUserData();
        if (outcome.writeFoods) {
            saveHaveFood();
        }
        if (outcome.foodTimer) {
            judge_->foodBoost(*outcome.foodTimer);
        }
        if (view_ == PotView::Front) {
            showSelectedFoodPicture(outcome.foodPictureId);
        }
        if (outcome.writeCharaSchedule) {
            saveTimeSchedule();
        }
        if (outcome.writeSubSchedule) {
            saveTimeScheduleSub();
        }
    } else if (!regenerate) {
        // The purse could not pay for the option: the food picked for it is not kept for a
        // later re-roll, which would use it up without a simmer of the player's choosing.
        prefs.setIntegerForKey(keys::kSetFoodId, 0);
        prefs.flush();
        showCoinsShort(pendingTimeId_);
    }

    pendingTimeId_ = -1;
    judge_->dialogClosed();
    if (!regenerate) {
        startJudge();
    }
}

void PotScreen::showSelectedFoodPicture(int foodId) {
    for (auto& [id, picture] : foodPictures_) {
        picture->setVisible(id == foodId);
    }
}

// --- the judge ---

void PotScreen::updateEnncount(float dt) {
    if (letterOnScreen_ || judge_->isDialogOpen()) {
        return;
    }
    updateEnncountJudge(dt, false);
}

void PotScreen::updateEnncountJudge(float dt, bool initial) {
    judgeBusy_ = true;
    JudgeReport report = judge_->tick(dt, initial, wallNow(), info_, [] {
        return platform::ActivityAccessor::doIntFunction("rewardCheck", "");
    });
    judgeBusy_ = false;
    if (!report.ran) {
        return;
    }
    if (report.rebuild) {
        requestRebuild();
        return;
    }

    // What one tick changes (a puzzle's coins paid in, schedules, the purse) is one commit.
    engine::SaveCommit commit;
    showTimeButtons(report);
    simmering_ = report.simmering;
    if (report.simmerStateChanged) {
        if (view_ == PotView::Front && report.simmerState == 1) {
            showSelectedFoodPicture(info_.selectItemId);
        }
        updatePots(report.simmerState);
    }

    for (const JudgeEvent& event : report.events) {
        switch (event.kind) {
        case JudgeEvent::Kind::PlaceCat:
            placeCat(event.slot, event.id, event.arrival);
            break;
        case JudgeEvent::Kind::PlaceFood:
            placeFood(event.slot, event.id, event.band);
            break;
        case JudgeEvent::Kind::PuzzleCoins: {
            auto& prefs = Director::get()->preferences();
            prefs.setIntegerForKey(keys::kGetKoban, 0);
            prefs.flush();
            break;
        }
        case JudgeEvent::Kind::RewardCoins:
            break;
        }
    }
    // A cat on show that was not written yet only comes back to its place at the next build:
    // the lists wait for the commit that pays for what left them.
    charaScheduleUnsaved_ = charaScheduleUnsaved_ || report.writeCharaSchedule;
    subScheduleUnsaved_ = subScheduleUnsaved_ || report.writeSubSchedule;
    if (report.commit) {
        saveUserData();
        saveChangedSchedules();
        if (report.header) {
            showHeader(*report.header);
        }
    }
    commit.apply();
    if (view_ == PotView::Front) {
        navi();
    }
    if (report.openLetter) {
        // The judge rests while the letter holds the screen; reading it starts it again.
        unschedule(kJudgeTimer);
        gotoLetterView(judge_->state().waitingLetter, judge_->state().waitingTextId);
    } else if (report.showNextPopup) {
        showPopup();
    }
}

void PotScreen::showTimeButtons(const JudgeReport& report) {
    if (view_ != PotView::Front) {
        return;
    }
    for (TimeOption& option : timeOptions_) {
        // An option the purse cannot pay for yet stands greyed.
        const engine::Color3B tint = info_.haveCoin >= option.threshold
                                         ? engine::Color3B{255, 255, 255}
                                         : engine::Color3B{140, 140, 140};
        for (engine::Node* image :
             {option.plain->getNormalImage(), option.plain->getSelectedImage()}) {
            if (image != nullptr) {
                image->setColor(tint);
            }
        }
        for (const TimeButtonState& state : report.timeButtons) {
            if (state.timeId != option.id) {
                continue;
            }
            option.plain->setVisible(!state.lit);
            option.lit->setVisible(state.lit);
            option.timeBar->setVisible(state.lit);
            option.timeBar->setScaleX(state.barScale);
            option.foodBar->setVisible(state.lit && state.foodBar);
            option.foodBar->setScaleX(state.barScale);
            break;
        }
    }
    if (report.simmerState == -1) {
        showSelectedFoodPicture(0);
    }
    const bool countdown = report.foodCountdown >= 0;
    foodBadge_->setVisible(countdown);
    foodCountdown_->setVisible(countdown);
    if (countdown) {
        foodCountdown_->setString(std::to_string(report.foodCountdown));
    }
}

void PotScreen::glowSteam(engine::Sprite* steam) {
    steam->stopAllActions();
    steam->setOpacity(0);
    steam->setVisible(true);
    const float wait = 1.0f + 0.1f * static_cast<float>(Director::get()->random().below(21));
    RefPtr<engine::Action> glow = engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(wait), engine::FadeIn::create(0.3f),
                                  engine::FadeOut::create(1.0f)}));
    glow->setTag(kSteamGlowTag);
    glow->setAmbient(true);
    steam->runAction(glow);
}

void PotScreen::updatePots(int state) {
    if (view_ != PotView::Front) {
        return;
    }
    const bool settled = state == -1 || state == 1;
    for (std::size_t k = 0; k < pots_.size(); ++k) {
        Pot& pot = pots_[k];
        engine::Sprite* steam = pot.part(kSteam);
        engine::Sprite* lid = pot.part(kLid);
        engine::Sprite* front = pot.part(kFront);
        engine::Sprite* back = pot.part(kBack);
        engine::Sprite* open = pot.part(kOpenPot);
        if (!pot.owned) {
            steam->stopAllActions();
            steam->setVisible(false);
            lid->stopAllActions();
            lid->setVisible(false);
            front->setVisible(false);
            open->setVisible(false);
            back->setVisible(false);
            continue;
        }
        const bool catOpened = k < judge_->state().catSlots.size() &&
                               !judge_->state().catSlots[k].isFree() &&
                               judge_->state().catSlots[k].opened;
        // Steam only while a simmer runs: before the first one (no option chosen) the pots
        // stand as still as after the last.
        if (state != 1 || catOpened) {
            steam->stopAllActions();
            steam->setVisible(false);
        } else {
            glowSteam(steam);
        }
        if (!settled) {
            continue;
        }
        if (newItem_ > 0 && pot.id == newItem_) {
            // The pot just bought makes its entrance.
            newItem_ = 0;
            auto& prefs = Director::get()->preferences();
            prefs.setIntegerForKey(keys::kNewItem, 0);
            prefs.flush();
            for (engine::Sprite* part : {lid, front}) {
                part->setOpacity(0);
                part->setVisible(true);
                part->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(1.0f), engine::FadeIn::create(0.3f),
                     engine::FadeOut::create(0.1f), engine::DelayTime::create(0.2f),
                     engine::FadeIn::create(0.3f), engine::FadeOut::create(0.1f),
                     engine::DelayTime::create(0.2f), engine::FadeIn::create(2.5f)}));
            }
            back->setOpacity(0);
            back->setVisible(true);
            back->runAction(engine::Sequence::create(
                {engine::DelayTime::create(4.2f), engine::FadeIn::create(0.5f)}));
            continue;
        }
        front->setVisible(true);
        back->setVisible(true);
        if (catOpened) {
            lid->setVisible(false);
            open->setVisible(true);
            steam->stopAllActions();
            steam->setVisible(false);
        } else {
            lid->setVisible(true);
            open->setVisible(false);
            if (state == -1) {
                steam->setVisible(false);
            }
        }
    }
}

void PotScreen::requestRebuild() {
    if (leaving_) {
        // A switch is already on its way and the next screen reads the files as a rebuilt one
        // would. The judge has stopped for the rebuild and will never commit: what it held
        // back is saved now, or the switch would wait for that commit for ever.
        saveAll();
        judge_->commitTakenOver();
        return;
    }
    leaving_ = true;
    // A catch may still wait for its commit; the new screen reads everything from the files.
    saveAll();
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kViewMode, static_cast<int>(view_));
    prefs.flush();
    Director::get()->resume();
    platform::ActivityAccessor::doFunction(host::kIconHide, "");
    // A notice still open goes to the new screen with those waiting behind it; its coins are
    // already in the purse, only the telling is left.
    std::vector<Popup> notices;
    if (shownPopup_ && popup_ && popup_->getParent() == this) {
        notices.push_back(*shownPopup_);
    }
    notices.insert(notices.end(), judge_->state().popupQueue.begin(),
                   judge_->state().popupQueue.end());
    Navigator::switchTo(PotScreen::scene(std::move(notices)));
}

} // namespace game
