// The game around the board: the per-frame update, the countdown pictures, the time bar and
// label, fever and hurry-up, the pause menu and the end with its payout.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/ModalLayer.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"

#include <string>

namespace game {

using engine::RefPtr;
using engine::Sprite;

namespace {

// These values share one scale with the nodes of the build: the countdown lies over the board, the
// time-up picture under the glows, flying captions over the glows, and the pause dialog above all
// of them.
constexpr int kCountdownZ = 30;
// The keys of the timers for the next tutorial page and for the end of a game.
constexpr const char* kTutorialTimer = "showTutorialLayer";
// checkEndPuzzle removes its own timer by this key, so both uses have to name the same one.
constexpr const char* kEndTimer = "checkEndPuzzle";
constexpr int kTimeUpZ = 1500;
constexpr int kCaptionZ = 3000;
constexpr int kPauseDialogZ = 100001;
constexpr float kPauseDelay = 0.1f;
constexpr float kEndWaitSeconds = 5.0f;

const engine::Rect kQuitRect{125, 360, 172, 57};
const engine::Rect kBackRect{300, 360, 172, 57};

RefPtr<engine::Sequence> sequence(std::vector<RefPtr<engine::FiniteTimeAction>> actions) {
    return engine::Sequence::create(std::move(actions));
}

// A pressed button is its picture shifted by (5, -5) in the atlas.
engine::Rect pressed(const engine::Rect& rect) {
    // For example, the quit button at (125, 360) has its pressed picture at (130, 355), with the
    // same size.
    return {rect.origin.x + 5, rect.origin.y - 5, rect.size.width, rect.size.height};
}

} // namespace

// Runs one frame in a fixed order: refill the hand, move the clock on and react to a state just
// entered, bring up a tutorial page if one is due, do the work of play, and start the ending. The
// refill comes first, so runHint already sees the new jewel in the same frame.
void PuzzleScreen::updatePuzzle(float dt) {
    // The queue starts empty, so the first frame also comes through here and deals the opening
    // jewels.
    if (!queue_.hasJewelInHand()) {
        advanceQueue();
        if (isTutorialGame_ && script_.pageDueAfterRefill()) {
            script_.markPagePending();
            scheduleOnce(
                kTutorialTimer, [this](float) { showTutorialLayer(); },
                PuzzleTutorialScript::kPageDelaySeconds);
        }
    }

    const PuzzleClock::Frame frame = clock_.update(dt);
    // Acting only on entry makes one picture for each countdown step instead of one every frame.
    if (frame.entered) {
        switch (clock_.state()) {
        case PuzzleState::ready3:
            showCountdownPicture("Images/ready3.png", false);
            break;
        case PuzzleState::ready2:
            showCountdownPicture("Images/ready2.png", false);
            break;
        case PuzzleState::ready1:
            showCountdownPicture("Images/ready1.png", false);
            break;
        case PuzzleState::go:
            showCountdownPicture("Images/go.png", true);
            menuOpen_ = false; // from here on the game can be paused
            break;
        case PuzzleState::play:
            if (isTutorialGame_) {
                // This does not make the practice game pausable, since showMenu tests
                // isTutorialGame_ as well.
                menuOpen_ = false;
            }
            break;
        default:
            break;
        }
    }

    if (clock_.state() == PuzzleState::play && isTutorialGame_ && script_.pageDueInPlay()) {
        // The test above runs every frame, so the page is marked as pending together with setting
        // its timer.
        script_.markPagePending();
        scheduleOnce(
            kTutorialTimer, [this](float) { showTutorialLayer(); },
            PuzzleTutorialScript::kPageDelaySeconds);
    }

    if (frame.playing) {
        // A true result means that fever has just run out, and its glow goes with it.
        if (tally_.updateFever(dt)) {
            stopFever();
        }
        countDown();
        // On the frame the time runs out the label is still refreshed above, but both glows go
        // dark, and the hint and the bars are left alone.
        if (frame.timeUp) {
            showGlows(hurryGlows_, false);
            showGlows(feverGlows_, false);
        } else {
            if (frame.hurryStarted) {
                // The glow comes on with every start of hurry-up, but the caption flies only when
                // the clock asks for it as well.
                if (frame.hurryCaption) {
                    flyCaption("Images/hurryup.png", origin_.y + visible_.height / 2 + 300,
                               origin_.x - 900, origin_.x + 900);
                }
                showGlows(hurryGlows_, true);
            }
            if (frame.hurryStopped) {
                showGlows(hurryGlows_, false);
            }
            runHint(dt);
            countDownBars();
        }
    }

    // The state is tested every frame, so timeUpShown_ keeps the picture and the end timer to a
    // single start.
    if (clock_.state() == PuzzleState::timeUp && !timeUpShown_) {
        timeUpShown_ = true;
        showTimeUp();
        schedule(kEndTimer, [this](float delta) { checkEndPuzzle(delta); });
    }
}

// The number is cast unchecked, so it has to be the value of a PuzzleState.
void PuzzleScreen::setPuzzleStatus(int state) {
    clock_.setState(static_cast<PuzzleState>(state));
}

// The picture grows from nothing in 0.2 s and removes itself. A number then holds for 0.8 s, 1 s
// in all, while the go picture fades at once and is gone after 0.6 s.
void PuzzleScreen::showCountdownPicture(const char* picture, bool isGo) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    sprite->setPosition(origin_.x + visible_.width / 2, origin_.y + visible_.height / 2);
    sprite->setScale(0);
    addChild(sprite, kCountdownZ, kCountdownTag);
    // The clock moves the state on; the picture only has to grow and go.
    if (isGo) {
        sprite->runAction(sequence({engine::ScaleTo::create(0.2f, 1), engine::FadeOut::create(0.4f),
                                    engine::RemoveSelf::create()}));
    } else {
        sprite->runAction(
            sequence({engine::ScaleTo::create(0.2f, 1), engine::DelayTime::create(0.8f),
                      engine::RemoveSelf::create()}));
    }
}

void PuzzleScreen::showTimeUp() {
    RefPtr<Sprite> sprite = Sprite::create("Images/timeup.png");
    sprite->setPosition(origin_.x + visible_.width / 2, origin_.y + visible_.height / 2);
    sprite->setScale(0);
    addChild(sprite, kTimeUpZ, kTimeUpTag);
    // Nothing removes this picture, so it stays up through the wait before the screen is left.
    sprite->runAction(engine::ScaleTo::create(1.0f, 1));
}

// --- counters ---

void PuzzleScreen::countDown() {
    timeLabel_->setString(std::to_string(clock_.timeLabel()));
}

void PuzzleScreen::countDownBars() {
    timeBar_->setContentSize(
        {static_cast<float>(clock_.timeBarWidth()), timeBar_->getContentSize().height});
    gaugeBar_->setContentSize({static_cast<float>(PuzzleClock::gaugeBarWidth(tally_.feverGauge())),
                               gaugeBar_->getContentSize().height});
}

void PuzzleScreen::showScore() {
    // Eight places, the unused ones showing the blank cell after 9.
    std::string digits = std::to_string(tally_.score());
    // Fills from the right. A score of 120 puts 0, 2 and 1 in places 0 to 2 and the blank cell 10
    // in places 3 to 7. A score of 0 shows a single 0, and digits beyond the eighth place are not
    // drawn.
    for (std::size_t place = 0; place < scoreDigits_.size(); ++place) {
        int cell = 10;
        if (place < digits.size()) {
            cell = digits[digits.size() - 1 - place] - '0';
        }
        scoreDigits_[place]->setTextureRect({480, 46.0f * static_cast<float>(cell), 30, 46});
    }
}

void PuzzleScreen::calcScore(int points) {
    tally_.calcScore(points);
    showScore();
}

void PuzzleScreen::showCoin() {
    coinLabel_->setString(std::to_string(tally_.coinCount()));
}

// --- fever and hurry-up ---

void PuzzleScreen::startFever() {
    // Crosses from right to left, 100 lower than the hurry-up caption, which flies the other way,
    // so the two keep to separate heights.
    flyCaption("Images/fevertext.png", origin_.y + visible_.height / 2 + 200, origin_.x + 900,
               origin_.x - 900);
    showGlows(feverGlows_, true);
}

void PuzzleScreen::stopFever() {
    showGlows(feverGlows_, false);
}

void PuzzleScreen::flyCaption(const char* picture, float y, float fromX, float toX) {
    RefPtr<Sprite> caption = Sprite::create(picture);
    caption->setPosition(fromX, y);
    addChild(caption, kCaptionZ);
    // Takes one second: 0.3 to reach the middle, 0.4 to swell and settle, 0.3 to leave. The
    // caption then removes itself, so the caller has nothing to clean up.
    caption->runAction(
        sequence({engine::MoveTo::create(0.3f, {origin_.x + 320, y}),
                  engine::ScaleTo::create(0.3f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f),
                  engine::MoveTo::create(0.3f, {toX, y}), engine::RemoveSelf::create()}));
}

void PuzzleScreen::showGlows(std::array<engine::LayerGradient*, 2>& glows, bool shown) {
    for (engine::LayerGradient* glow : glows) {
        // A glow can be stopped halfway through a fade, so the old pulse is ended and full opacity
        // restored before the next use. Showing a pair that is already lit just restarts its pulse
        // of 1.1 s.
        glow->stopAllActions();
        glow->setOpacity(255);
        glow->setVisible(shown);
        if (shown) {
            glow->runAction(engine::RepeatForever::create(
                sequence({engine::FadeOut::create(0.3f), engine::FadeIn::create(0.8f)})));
        }
    }
}

// --- the pause menu ---

void PuzzleScreen::menuPauseCallBack(engine::Node*) {
    showMenu();
}

void PuzzleScreen::keyBackClicked() {
    showMenu();
}

void PuzzleScreen::showMenu() {
    // menuOpen_ is true from init until the go picture, so the pause button and the back key do
    // nothing during the countdown. It also keeps a second dialog from being stacked on the first.
    if (isTutorialGame_ || menuOpen_ || leaving_) {
        return;
    }
    menuOpen_ = true;
    RefPtr<ModalLayer> dialog = ModalLayer::create(
        true, Sprite::create("Images/window_small.png"),
        "ゲームを続けるときは\n「もどる」をタップしてね", this, atlasSprite(kQuitRect),
        atlasSprite(pressed(kQuitRect)),
        [this](engine::Node* sender) { menuPauseTitleCallback(sender); }, atlasSprite(kBackRect),
        atlasSprite(pressed(kBackRect)),
        [this](engine::Node* sender) { menuPauseBackCallback(sender); });
    addChild(dialog, kPauseDialogZ, kPauseDialogTag);
    scheduleOnce(
        "pausePuzzle", [this](float) { pausePuzzle(); }, kPauseDelay);
}

void PuzzleScreen::pausePuzzle() {
    // The buttons are enabled only after the engine has paused. If もどる could be answered sooner,
    // the resume would come first and this timer would then pause a game whose menu is gone.
    engine::Director::get()->pause();
    // The menu just opened, not one still closing after the last もどる.
    if (auto* dialog = DialogLayer::findOpen<ModalLayer>(*this, kPauseDialogTag)) {
        dialog->enableBtn();
    }
}

void PuzzleScreen::menuPauseBackCallback(engine::Node*) {
    engine::Director* director = engine::Director::get();
    director->resume();
    if (!director->audio().isBackgroundMusicPlaying()) {
        director->audio().resumeBackgroundMusic();
    }
    menuOpen_ = false;
}

void PuzzleScreen::menuPauseTitleCallback(engine::Node*) {
    // Quitting keeps nothing of this game: its coins are lost and its medal stays spent.
    leaveTo();
    // leaving_ is already set by now, so clearing this cannot let the menu open again while the
    // screen changes.
    menuOpen_ = false;
}

// --- the end ---

void PuzzleScreen::checkEndPuzzle(float) {
    // The timer is meant to fire once, so it is removed first; endScheduled_ guards against a
    // second call from elsewhere. The time-up picture then stays for 5 s before the payout.
    unschedule(kEndTimer);
    if (endScheduled_) {
        return;
    }
    endScheduled_ = true;
    scheduleOnce(
        "timeup", [this](float) { timeup(); }, kEndWaitSeconds);
}

void PuzzleScreen::timeup() {
    // The player may have quit from the pause menu during the wait, and a game that was quit must
    // not be paid out.
    if (leaving_) {
        return;
    }
    engine::Preferences& prefs = engine::Director::get()->preferences();
    prefs.setIntegerForKey(keys::kLastScore, tally_.score());
    prefs.setIntegerForKey(keys::kIsMax, 0);
    prefs.setIntegerForKey(keys::kIsCharaNew, 0);
    if (!isTutorialGame_) {
        // The tally began with the coins not yet collected, so overwriting the key loses none: 30
        // waiting and 12 won are stored as 42. The practice game leaves the key as it was.
        prefs.setIntegerForKey(keys::kGetKoban, tally_.coinCount());
    }
    prefs.flush();
    leaveTo();
}

void PuzzleScreen::leaveTo() {
    // Both the quit button and the end timer lead here, and the flag lets only the first of them
    // change the music and the screen.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    sound::changeMusic(1);
    Navigator::switchTo(Screen::Pot); // resumes the engine and fades for a second
}

} // namespace game
