// Building the stroll: the saved state it reads, the runner and its gauge, the animations of
// the sheet, the entity pools, the four panels and the two counters.
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/dialogs/DialogLayer.h"
#include "game/dialogs/HelpLayer.h"
#include "game/services/HostMethods.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"
#include "game/stroll/StrollScreen.h"
#include "game/stroll/StrollTakings.h"
#include "platform/ActivityAccessor.h"

#include <vector>

namespace game {

using engine::RefPtr;
using engine::Sprite;

namespace {

// These layers order the screen's own children: a higher number is drawn in front, so the ball
// (510) covers the runner (500), the runner covers the entities (480), and the pause button (1400)
// stays above the gauge and the counters.
constexpr int kBatchZ = 0;
constexpr int kPanelZ = 200;
constexpr int kEntityZ = 480;
constexpr int kRunnerZ = 500;
constexpr int kBallZ = 510;
constexpr int kCounterZ = 600;
constexpr int kStaminaBackZ = 780;
constexpr int kStaminaFillZ = 790;
constexpr int kPauseZ = 1400;
// These two order the children inside one entity's box, so they are compared with each other and
// not with the layers above: the marker lies over the figure.
constexpr int kFigureZ = 500;
constexpr int kMarkerZ = 510;

const engine::Rect kPauseRect{1267, 965, 230, 55};
const engine::Rect kBallRect{1444, 137, 92, 90};
const engine::Rect kAcornIconRect{1414, 511, 35, 36};
const engine::Rect kCheeseIconRect{1406, 567, 64, 77};

// One frame animation of the sheet.
struct SheetAnimation {
    const char* name;
    std::vector<engine::Rect> frames;
    float delay;
};

engine::Rect frame(float x, float y, float w = 140, float h = 90) {
    return {x, y, w, h};
}

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. "chara-walking" must stay first, because a failed lookup by name falls back to the first
// entry. The entries with a single picture carry a delay of 10, as they have no second picture to
// alternate with. "chara-owl" and "chara-juck" show the same two pictures.
const std::vector<SheetAnimation>& sheetAnimations() {
    static const std::vector<SheetAnimation> animations = {
        {"chara-walking", {frame(1260, 0), frame(1260, 90)}, 0.3f},
        {"chara-tired", {frame(1900, 480), frame(1900, 570)}, 0.3f},
        {"chara-hide", {frame(1260, 180)}, 10},
        {"chara-down", {frame(1260, 270)}, 10},
        {"chara-nekomajiro", {frame(1600, 160), frame(1600, 250)}, 0.4f},
        {"chara-marron", {frame(1600, 340), frame(1600, 430)}, 0.9f},
        {"chara-flog", {frame(1600, 520), frame(1600, 610)}, 0.5f},
        {"chara-flog-jump", {frame(1780, 563, 100, 131)}, 10},
        {"chara-owl", {frame(1600, 700), frame(1600, 790)}, 0.6f},
        {"chara-juck", {frame(1600, 700), frame(1600, 790)}, 0.6f},
        {"chara-mole", {frame(1750, 160), frame(1750, 250)}, 0.3f},
        {"chara-mole-peep", {frame(1750, 340)}, 10},
        {"chara-donguri", {frame(1409, 489, 68, 62), frame(1483, 489, 68, 62)}, 0.5f},
        {"chara-cake", {frame(1409, 569, 68, 73), frame(1409, 569, 68, 73)}, 0.5f},
    };
    return animations;
}

// Compares the text of the names one by one. An unknown name gives the walking entry instead of
// failing, so callers can take frames.front() without a check as long as no entry has an empty
// frame list.
const SheetAnimation& sheetAnimationNamed(const std::string& name) {
    for (const SheetAnimation& entry : sheetAnimations()) {
        if (name == entry.name) {
            return entry;
        }
    }
    return sheetAnimations().front();
}

} // namespace

// Looks the animation up in the director's store, which buildAnimations fills, so it must not be
// called before that has run. The tag lets later code find this one action on a node that may run
// several.
RefPtr<engine::Action> StrollScreen::forever(const char* animation, int tag) {
    engine::Animation* frames = engine::Director::get()->animations().animationByName(animation);
    RefPtr<engine::Action> action =
        engine::RepeatForever::create(engine::Animate::create(RefPtr<engine::Animation>(frames)));
    action->setTag(tag);
    return action;
}

RefPtr<engine::Scene> StrollScreen::scene() {
    RefPtr<engine::Scene> scene = namedScene(Screen::Stroll);
    scene->addChild(create());
    return scene;
}

// A stroll whose init fails is dropped here, so the caller gets either a fully built screen or
// null.
RefPtr<StrollScreen> StrollScreen::create() {
    RefPtr<StrollScreen> stroll = engine::makeRef<StrollScreen>();
    if (!stroll->init()) {
        return nullptr;
    }
    return stroll;
}

// The children go while the members are still alive, since members are destroyed only after this
// body has finished.
StrollScreen::~StrollScreen() {
    removeAllChildren();
}

// The order of the steps matters. The letter table and the visible area come before the saved
// state and the run state that use them, the sheet's batch before the first sprite, the animations
// before whatever plays them, and the pools before the panels that place entities. Nothing moves
// yet: the updates are scheduled only by startRun, after the entry transition.
bool StrollScreen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    platform::ActivityAccessor::doFunction(host::kTracker, "MiniGame");
    setTag(kTag);
    // Hidden until everything stands; the last steps of init show it and turn on touches and keys.
    setVisible(false);

    engine::Director* director = engine::Director::get();
    engine::Preferences& prefs = director->preferences();
    // A run the app never came back to is paid before this one takes over its record.
    settleLeftStrollRun(director->files().getWritablePath(), prefs, director->wallClock().now());
    prefs.setIntegerForKey(keys::kGuide3, 1);
    prefs.flush();

    sound::playMusic();
    letter_ = TableLoader::loadPacked(tables::kLetter);
    origin_ = director->getVisibleOrigin();
    visible_ = director->getVisibleSize();
    top_ = origin_.y + visible_.height;
    right_ = origin_.x + visible_.width;

    loadSavedState();
    startRunState();

    batch_ = engine::SpriteBatchNode::create(kSheet, engine::SpriteBatchNode::kDefaultCapacity);
    addChild(batch_, kBatchZ);

    // The pressed picture is the normal one shifted by (5, -5) on the sheet: 1267, 965 becomes
    // 1272, 960 at the same size.
    RefPtr<engine::MenuItemSprite> pause = engine::MenuItemSprite::create(
        sheetSprite(kPauseRect),
        sheetSprite({kPauseRect.origin.x + 5, kPauseRect.origin.y - 5, kPauseRect.size.width,
                     kPauseRect.size.height}),
        [this](engine::Node*) { pauseGame(); });
    pause->setPosition(origin_.x + 120, top_ - 30);
    pauseMenu_ = engine::Menu::create({pause});
    pauseMenu_->setPosition(0, 0);
    addChild(pauseMenu_, kPauseZ, kPauseMenuTag);

    buildRunner();
    buildAnimations();
    buildPools();
    // The figure is a child of the runner's box, so it follows wherever the box is moved. It has
    // to exist before runRunner starts its animation.
    playerFigure_ = sheetSprite(sheetAnimationNamed("chara-walking").frames.front());
    playerFigure_->setPosition(30, 35);
    playerBox_->addChild(playerFigure_, 1);
    runRunner("chara-walking");
    addChild(playerBox_, kRunnerZ);
    buildPanels();
    buildCounters();

    setVisible(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void StrollScreen::loadSavedState() {
    engine::Director* director = engine::Director::get();
    const std::string writable = director->files().getWritablePath();
    if (std::optional<UserInfo> saved =
            UserInfo::readSaved(saved::pathIn(writable, saved::kUserInfo))) {
        // hadUserInfo_ records whether a purse was really read. settle() relies on it: without a
        // saved purse it pays into a first-start purse and not into this placeholder.
        info_ = *saved;
        hadUserInfo_ = true;
    } else {
        info_ = UserInfo::noFile();
        hadUserInfo_ = false;
    }
    // Stamina and shields are built from the owned goods each time the screen opens. They are not
    // among the stored run values, so a restored run also begins with new ones.
    const StrollGoodsEffect goods =
        strollGoodsEffect(OwnedListFile::read(writable, saved::kHaveGoods));
    stamina_ = StrollStamina(goods);
    guard_ = StrollGuard(goods.shieldCount);

    // An acorn is worth 1 unless the letter last read has a row in the table with its own rate; 1
    // is also the fallback handed to the cell lookup.
    acornValue_ = 1;
    if (const TableRow* row = findRow(letter_, info_.readLetter)) {
        acornValue_ = cellInt(*row, col::letter::kSubCoinRate, 1);
    }
    food_ = OwnedListFile::read(writable, saved::kHaveFood);
}

// Reads the five stored values, lets restoreStrollRun decide between going on and starting fresh,
// and writes the decision back, so the preferences and the members agree from the start. It needs
// origin_ and top_ for the runner's place, and it must run before the counters are built, because
// they show the restored score.
void StrollScreen::startRunState() {
    leaving_ = false;
    engine::Preferences& prefs = engine::Director::get()->preferences();
    StrollRunState stored;
    stored.ended = prefs.getBoolForKey(keys::kEnd, keys::kEndDefault);
    stored.score = prefs.getIntegerForKey(keys::kScore, keys::kScoreDefault);
    stored.specialScore = prefs.getIntegerForKey(keys::kSpecialScore, keys::kSpecialScoreDefault);
    stored.stepCount = prefs.getIntegerForKey(keys::kStepCount, keys::kStepCountDefault);
    stored.charaBgPosition =
        prefs.getIntegerForKey(keys::kCharaBgPosition, keys::kCharaBgPositionDefault);
    const StrollRunState run =
        restoreStrollRun(prefs.getBoolForKey(keys::kForcePause, keys::kForcePauseDefault), stored);
    ended_ = run.ended;
    score_ = run.score;
    specialScore_ = run.specialScore;
    stepCount_ = run.stepCount;
    charaBgPosition_ = run.charaBgPosition;

    // The run is open from here on, with what it starts with ("inMiniGame" and the takings
    // reach the disk together).
    prefs.setBoolForKey(keys::kInMiniGame, true);
    prefs.setBoolForKey(keys::kEnd, ended_);
    prefs.setIntegerForKey(keys::kStepCount, stepCount_);
    prefs.setIntegerForKey(keys::kScore, score_);
    prefs.setIntegerForKey(keys::kSpecialScore, specialScore_);
    prefs.setIntegerForKey(keys::kCharaBgPosition, charaBgPosition_);
    prefs.flush();

    playing_ = false;
    pauseOpen_ = false;
    clock_.reset();
    playerX_ = origin_.x + 110;
    playerY_ = top_ - 705;
}

// Takes the sprite from the shared batch once that exists. Before that, or if no batch could be
// made, it creates a sprite of its own from the same sheet, with the same rectangle.
RefPtr<Sprite> StrollScreen::sheetSprite(const engine::Rect& rect) const {
    if (batch_) {
        return batch_->createSprite(rect);
    }
    return Sprite::create(kSheet, rect);
}

void StrollScreen::buildRunner() {
    ball_ = sheetSprite(kBallRect);
    ball_->setPosition(playerX_, playerY_ - 10);
    ball_->setVisible(false);
    addChild(ball_, kBallZ);

    // The box is made transparent and not invisible, because hiding it would hide the figure
    // inside it as well. It is not added to the screen here; init does that once the figure is in
    // place.
    playerBox_ = Sprite::createBox({kStrollBoxSide, kStrollBoxSide});
    playerBox_->setOpacity(0);
    playerBox_->setPosition(playerX_, playerY_);

    // The fill lies inside the back with a margin of 5 on each side: with a visible width of 640
    // the back runs from 10 to 630 and the fill from 15 to 625, and their heights are 30 and 20.
    // Both are anchored at the lower left, so a change of width leaves the left edge where it is.
    staminaBack_ = Sprite::createBox({visible_.width - 20, 30});
    staminaBack_->setAnchorPoint({0, 0});
    staminaBack_->setPosition(origin_.x + 10, top_ - 820);
    staminaBack_->setColor({255, 180, 0});
    addChild(staminaBack_, kStaminaBackZ);
    staminaFill_ = Sprite::createBox({visible_.width - 30, 20});
    staminaFill_->setAnchorPoint({0, 0});
    staminaFill_->setPosition(origin_.x + 15, top_ - 815);
    staminaFill_->setColor({255, 255, 0});
    addChild(staminaFill_, kStaminaFillZ);
}

// Registers the animations under their names in the director's store. The frames refer to the
// batch's texture, so batch_ must exist first.
void StrollScreen::buildAnimations() {
    engine::Director* director = engine::Director::get();
    const RefPtr<engine::Texture>& sheet = batch_->getTexture();
    for (const SheetAnimation& entry : sheetAnimations()) {
        std::vector<engine::SpriteFrame> frames;
        for (const engine::Rect& rect : entry.frames) {
            frames.push_back({sheet, rect});
        }
        director->animations().addAnimation(
            engine::Animation::create(std::move(frames), entry.delay), entry.name);
    }
}

// Creates every entity of every kind once, hidden and parked outside the visible area, so that the
// run can reuse them instead of making nodes while it scrolls. The box carries figure and marker
// as children, so moving, turning or hiding the box does the same to both.
void StrollScreen::buildPools() {
    for (std::size_t k = 0; k < kKinds; ++k) {
        const EncounterKind kind = kindAt(static_cast<int>(k));
        const bool pickup = isPickup(kind);
        const engine::Vec2 inner{30, pickup ? 30.0f : 35.0f};
        const char* animation = animationOf(kind);
        for (Entity& entity : pools_[k]) {
            entity.box = Sprite::createBox({kStrollBoxSide, kStrollBoxSide});
            entity.box->setOpacity(0);
            entity.box->setVisible(false);
            entity.box->setPosition(pickup ? engine::Vec2{origin_.x - 100, origin_.y - 100}
                                           : engine::Vec2{right_ + 200, origin_.y - 100});
            if (kind == EncounterKind::owl) {
                entity.box->setRotation(20);
            }
            addChild(entity.box, kEntityZ);

            entity.figure = sheetSprite(sheetAnimationNamed(animation).frames.front());
            entity.figure->setPosition(inner);
            entity.box->addChild(entity.figure, kFigureZ);
            entity.figure->runAction(forever(animation, kFigureAnimationTag));

            // The mole's marker is a picture of its own, the peeping mole, and is not hidden here,
            // though it stays unseen while its box is. For the other kinds the marker is a
            // transparent box whose visibility serves only as a flag.
            if (kind == EncounterKind::mole) {
                entity.hitMarker =
                    sheetSprite(sheetAnimationNamed("chara-mole-peep").frames.front());
                entity.hitMarker->runAction(forever("chara-mole-peep", kFigureAnimationTag));
            } else {
                entity.hitMarker = Sprite::createBox({kStrollBoxSide, kStrollBoxSide});
                entity.hitMarker->setOpacity(0);
                entity.hitMarker->setVisible(false);
            }
            entity.hitMarker->setPosition(inner);
            entity.box->addChild(entity.hitMarker, kMarkerZ);
            entity.triggered = 0;
        }
        poolNext_[k] = 0;
    }
}

void StrollScreen::buildPanels() {
    for (std::size_t i = 0; i < kPanels; ++i) {
        // A kind of -1 means an empty slot; gotoResult, for one, skips such slots before it looks
        // up an entity.
        plans_[i] = PanelPlan();
        activeKind_[i].fill(-1);
        activeSlot_[i].fill(-1);
        RefPtr<Sprite> panel = ui::showImage(this, "bg_tenngai.png", kPanelZ, 0, 0, 640, 1136);
        panel->setAnchorPoint({0, 0});
        // The panels stand side by side, 640 apart: panel 2 starts 1280 to the right of the
        // origin. The upper edge of each 1136 high picture meets the top of the visible area.
        panel->setPosition(origin_.x + 640 * static_cast<float>(i), top_ - 1136);
        panels_[i] = panel;
        // Panel 0, where the runner starts, gets no draw and no entities, so a run opens with a
        // free stretch. For the others the draw must come before the placing, because enncount
        // places what the draw planned.
        if (i > 0) {
            lottery(static_cast<int>(i));
            for (int s = 0; s < static_cast<int>(kSlots); ++s) {
                enncount(static_cast<int>(i), s);
            }
        }
    }
}

// Each place of the counter holds all ten digits on top of one another, all hidden; showing a
// number is then only a matter of visibility. Place 0 is the rightmost, and each further place
// lies 28 to the left, so place 2 sits at rightX - 56. The pictures for 0 to 9 stand below one
// another on the sheet, 46 apart: 7 begins at 322.
void StrollScreen::buildDigits(Digits& digits, float rightX, float y) {
    for (std::size_t p = 0; p < digits.size(); ++p) {
        for (std::size_t d = 0; d < 10; ++d) {
            RefPtr<Sprite> digit = sheetSprite({1960, 46 * static_cast<float>(d), 33, 46});
            digit->setAnchorPoint({0, 0});
            digit->setPosition(rightX - 28 * static_cast<float>(p), y);
            digit->setVisible(false);
            addChild(digit, kCounterZ);
            digits[p][d] = digit;
        }
    }
}

void StrollScreen::buildCounters() {
    acornIcon_ = sheetSprite(kAcornIconRect);
    acornIcon_->setPosition(right_ - 130, top_ - 30);
    addChild(acornIcon_, kCounterZ);
    buildDigits(acornDigits_, right_ - 40, top_ - 60);
    showCounter(acornDigits_, score_);

    cheeseIcon_ = sheetSprite(kCheeseIconRect);
    cheeseIcon_->setPosition(right_ - 280, top_ - 30);
    addChild(cheeseIcon_, kCounterZ);
    buildDigits(cheeseDigits_, right_ - 190, top_ - 60);
    showCounter(cheeseDigits_, specialScore_);
}

// --- entry ---

void StrollScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::Preferences& prefs = engine::Director::get()->preferences();
    // The run waits for the tutorial when the preference is still 0. Both ways end in startRun,
    // the tutorial's through returnTutorial.
    if (prefs.getIntegerForKey(keys::kTutorial3, keys::kTutorial3Default) == 0) {
        showTutorial(3);
    } else {
        startRun();
    }
}

void StrollScreen::showTutorial(int page) {
    // pauseOpen_ stands for the help page as well as for the pause dialog, so a second call while
    // either is open does nothing.
    if (pauseOpen_) {
        return;
    }
    pauseOpen_ = true;
    help_ = HelpLayer::create(
        "", this, [this](engine::Node*) { returnTutorial(); }, page);
    // Without a help page nobody would ever call returnTutorial and the run would never start, so
    // it is called directly.
    if (!help_) {
        returnTutorial();
        return;
    }
    addChild(help_, DialogLayer::kOpenerZ, kHelpTag);
}

void StrollScreen::returnTutorial() {
    help_ = nullptr;
    pauseOpen_ = false;
    startRun();
}

// The check on playing_ keeps the two updates from being scheduled twice, for instance when a
// tutorial is closed during a run. Movement gets no interval of its own, while updateFlags runs at
// the collision interval.
void StrollScreen::startRun() {
    if (playing_) {
        return;
    }
    playing_ = true;
    schedule("updateStroll", [this](float dt) { updateStroll(dt); });
    schedule(
        "updateFlags", [this](float dt) { updateFlags(dt); }, numbers::kStrollCollisionInterval);
}

} // namespace game
