/*
 * Builds the pot screen from preferences and saved files, passes touches and background changes
 * on, and writes the player's data back. init restores the schedules and queued popups into the
 * judge, then draws the view and runs the first pass; touches and keys are switched on once the
 * entry transition has finished. From then on the judge owns the schedules, while the user info,
 * stock, cats and album stay members here, so a full save draws on both.
 */
#include "game/pot/PotScreen.h"

#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/album/CharaDetailLayer.h"
#include "game/data/FoodsMet.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/ScheduleFile.h"
#include "game/pot/PotCollection.h"
#include "game/pot/ScheduleRoll.h"
#include "game/services/HostMethods.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "platform/ActivityAccessor.h"

namespace game {

using engine::Director;
using engine::RefPtr;

RefPtr<engine::Scene> PotScreen::scene() {
    return scene(std::vector<Popup>{});
}

RefPtr<PotScreen> PotScreen::create() {
    auto screen = engine::makeRef<PotScreen>();
    screen->init();
    return screen;
}

RefPtr<engine::Scene> PotScreen::scene(std::vector<Popup> notices) {
    auto screen = engine::makeRef<PotScreen>();
    // The notices must be in place before init, which moves them into the judge's popup queue; set
    // later, they would never be shown.
    screen->carriedPopups_ = std::move(notices);
    screen->init();
    RefPtr<engine::Scene> scene = namedScene(Screen::Pot);
    scene->addChild(screen);
    return scene;
}

PotScreen::PotScreen() = default;

// Tables, lists and nodes are members and go with the screen.
PotScreen::~PotScreen() = default;

bool PotScreen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTag(kTag);
    Director* director = Director::get();
    auto& prefs = director->preferences();
    // Only a stored 1 gives the back view; any other value falls back to the front.
    view_ = prefs.getIntegerForKey(keys::kViewMode, keys::kViewModeDefault) == 1 ? PotView::Back
                                                                                 : PotView::Front;
    newItem_ = prefs.getIntegerForKey(keys::kNewItem, keys::kNewItemDefault);
    newTweet_ = prefs.getIntegerForKey(keys::kNewTweet, keys::kNewTweetDefault);
    const int getKoban = prefs.getIntegerForKey(keys::kGetKoban, keys::kGetKobanDefault);
    platform::ActivityAccessor::doFunction(host::kTracker,
                                           view_ == PotView::Front ? "game" : "sub");

    origin_ = director->getVisibleOrigin();
    visible_ = director->getVisibleSize();
    sound::playMusic();

    const std::int64_t now = director->wallClock().now();
    // Tables come first: both schedules are sanitized against them, and the judge keeps references
    // to them.
    loadTables();
    buildFoodPictures();
    loadSavedState(now);

    JudgeState restored;
    restored.charaSchedule =
        ScheduleRoll::sanitize(ScheduleFile::read(savedPath(saved::kTimeSchedule)), chara_);
    restored.subSchedule =
        ScheduleRoll::sanitize(ScheduleFile::read(savedPath(saved::kTimeScheduleSub)), gomi_);
    // Coins from the puzzle are only handed over here; a judge pass adds them to the user info.
    restored.pendingKoban = getKoban;
    restored.popupQueue = std::move(carriedPopups_);
    judge_ = std::make_unique<EncounterJudge>(EncounterJudge::Tables{time_, chara_, gomi_, letter_},
                                              tuning_, view_, std::move(restored));
    buildPots();

    // Puzzle plays: counted once from the cats collected so far, then kept up by every catch.
    collectedTotal_ = PotCollection::collectedTotal(chara_, album_, cats_);
    haveMedal_ = prefs.getIntegerForKey(keys::kHaveMedal, keys::kHaveMedalDefault);
    // -1 means no count was ever stored. With 12 cats collected, 12 is stored now, and later
    // builds read the stored number instead of counting again.
    if (haveMedal_ == -1) {
        haveMedal_ = collectedTotal_;
        prefs.setIntegerForKey(keys::kHaveMedal, haveMedal_);
        prefs.flush();
    }

    // A pot just bought or a card just shared re-rolls the rest of the simmer; outside, the
    // foods of the time away are rolled at every visit.
    const bool reroll = view_ == PotView::Back || newItem_ > 0 || newTweet_ == 1;
    // The share flag is used up only when it alone causes the re-roll: with newItem_ 2 and
    // newTweet_ 1 it stays 1 for a later build. Clearing it here doesn't cancel this re-roll,
    // since reroll is already computed.
    if (view_ == PotView::Front && newItem_ <= 0 && newTweet_ == 1) {
        newTweet_ = 0;
        prefs.setIntegerForKey(keys::kNewTweet, 0);
        prefs.flush();
    }
    if (reroll) {
        judge_->dialogOpened();
        // The same option and the saved start time are passed back in, so the running simmer gets
        // new lists without starting over.
        pendingTimeId_ = info_.selectTimeId;
        changeTimeDoneAction(info_.startTime, true);
    }

    if (view_ == PotView::Front) {
        buildFrontView(now);
    } else {
        buildBackView();
    }
    buildHeader();
    buildButtons();
    // The header refresh precedes the first pass because the judge's outside coin rate is -1 until
    // then, and food values are worked out from that rate.
    setHeaderInfo();
    updateEnncountJudge(0, true);
    return true;
}

void PotScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The help pages of a first visit come first; the judge starts when they are read.
    showEntryTutorial();
    touchLock_ = false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

bool PotScreen::onTouchBegan(engine::Touch& touch) {
    if (!judge_->state().rebuildRequested) {
        checkTouchChara(touch);
    }
    return true;
}

void PotScreen::onTouchMoved(engine::Touch& touch) {
    // Dragging collects foods outside. In front, one touch opens a pot and the next catches the
    // cat, so a drag there must not count as further touches.
    if (view_ == PotView::Back && !judge_->state().rebuildRequested) {
        checkTouchChara(touch);
    }
}

void PotScreen::onTouchEnded(engine::Touch&) {}

void PotScreen::keyMenuClicked() {}

// --- background and foreground ---

void PotScreen::saveBeforeBackground() {
    saveAll();
}

bool PotScreen::clearShareInProgress() {
    // Only an open card of a new cat can have a share with the host activity.
    auto* card = dynamic_cast<CharaDetailLayer*>(popup_.get());
    // The cast gives null for no popup or another kind of dialog, so the share is cleared only on
    // a card that is still open.
    return card != nullptr && !card->isClosed() && card->clearShareInProgress();
}

void PotScreen::returnedFromBackground(bool shareCleared) {
    judge_->askRewardWallAgain();
    if (!shareCleared) {
        // From this request on, touches are ignored, so nothing more is collected on a screen
        // about to be replaced.
        judge_->requestRebuild();
    } else {
        gotoFront();
    }
}

// --- saving ---

std::string PotScreen::savedPath(std::string_view name) const {
    return saved::pathIn(Director::get()->files().getWritablePath(), name);
}

void PotScreen::saveUserData() {
    info_.save(savedPath(saved::kUserInfo), kOwnedUserInfo);
}

void PotScreen::saveUserItem() {
    OwnedListFile::write(Director::get()->files().getWritablePath(), saved::kHaveItem, items_);
}

void PotScreen::saveHaveFood() {
    const std::string& writable = Director::get()->files().getWritablePath();
    OwnedListFile::write(writable, saved::kHaveFood, foods_);
    // A food that came into the stock (found outside, given with a letter) is met.
    recordFoodsHeld(writable, foods_, Director::get()->wallClock().now());
}

void PotScreen::saveHaveChara() {
    OwnedListFile::write(Director::get()->files().getWritablePath(), saved::kHaveChara, cats_);
}

void PotScreen::saveAlbumChara() {
    AlbumListFile::write(savedPath(saved::kAlbumChara), album_);
}

void PotScreen::saveTimeSchedule() {
    // Lowering the flag here, whoever calls, keeps saveChangedSchedules from writing the same list
    // again.
    charaScheduleUnsaved_ = false;
    ScheduleFile::write(savedPath(saved::kTimeSchedule), judge_->state().charaSchedule);
}

void PotScreen::saveTimeScheduleSub() {
    subScheduleUnsaved_ = false;
    ScheduleFile::write(savedPath(saved::kTimeScheduleSub), judge_->state().subSchedule);
}

void PotScreen::saveChangedSchedules() {
    // Each list has its own flag, so a change to the cats alone leaves the foods' file untouched.
    if (charaScheduleUnsaved_) {
        saveTimeSchedule();
    }
    if (subScheduleUnsaved_) {
        saveTimeScheduleSub();
    }
}

} // namespace game
