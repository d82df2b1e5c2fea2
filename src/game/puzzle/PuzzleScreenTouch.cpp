// A shot on screen: the touch on an arrow, then the board's decision shown step by step (the
// flip, the clear with its coins and paws, the removal, the combo caption and the refill),
// the queue of jewels and the hint.
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/services/Sound.h"

#include <cstdio>

namespace game {

using engine::RefPtr;
using engine::Sprite;

namespace {

// Lets sparkle() stop only the previous shine on a sprite, so a fall or scale running on the same
// sprite goes on.
constexpr int kSparkleTag = 1;
constexpr int kCoinZ = 1200;
constexpr int kPawZ = 1210;
constexpr int kPowerZ = 1220;
// Below the coin, paw and power layers, so pictures still flying from the clear pass over the
// caption.
constexpr int kComboZ = 1100;
constexpr const char* kCoinSound = "Sounds/effect_coin.mp3";

RefPtr<engine::Sequence> sequence(std::vector<RefPtr<engine::FiniteTimeAction>> actions) {
    return engine::Sequence::create(std::move(actions));
}

} // namespace

bool PuzzleScreen::onTouchBegan(engine::Touch& touch) {
    // Any touch is claimed, but it fires only in play, with no shot running and a jewel in hand.
    // In the practice game the script calls setTouchJewel() itself.
    if (clock_.state() != PuzzleState::play || busy_ || !queue_.hasJewelInHand() ||
        isTutorialGame_) {
        return true;
    }
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    const auto& ring = PuzzleEntry::ring();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // entries_ and the ring share one index. Testing busy_ again keeps a touch inside two
        // overlapping areas from firing twice; a refused shot clears busy_, so a later area may
        // still take the touch.
        if (entries_[i].touchArea.containsPoint(at) && !busy_) {
            busy_ = true;
            setTouchJewel(ring[i].x, ring[i].y);
        }
    }
    return true;
}

// With checkOnly it just asks the board and leaves busy_, the tally and the sprites alone, which
// is what runHint() relies on. Otherwise it fires: the board works out the entire shot at once
// into shot_, and the setTouchJewel2() to setTouchJewel6() chain then replays that result with
// delays. Returns false for a position off the ring or a shot the board refuses.
bool PuzzleScreen::setTouchJewel(int x, int y, bool checkOnly) {
    const int ringIndex = PuzzleEntry::find(x, y);
    if (ringIndex < 0) {
        return false;
    }
    const PuzzleEntry& entry = PuzzleEntry::ring()[static_cast<std::size_t>(ringIndex)];
    const int held = queue_.heldKind();
    if (checkOnly) {
        return board_.checkShot(entry, held);
    }
    // Set here too, because the tutorial script comes in without passing onTouchBegan().
    busy_ = true;
    tally_.startShot();
    // The jewel in hand appears over the arrow, with a copy behind it.
    const engine::Vec2 at = entryPosition(x, y);
    entryJewels_[0]->setTextureRect(jewelRect(held));
    entryJewels_[0]->setPosition(at.x + 3, at.y - 3);
    entryJewels_[1]->setTextureRect(jewelRect(held));
    entryJewels_[1]->setPosition(at);
    for (auto& sprite : entryJewels_) {
        sprite->setVisible(held != 0);
    }

    // Refills of the practice game bring only the first kind.
    const PuzzleRefill rule =
        isTutorialGame_ && script_.step() <= 19 ? PuzzleRefill::tutorial : PuzzleRefill::normal;
    shot_ = board_.shoot(entry, held, engine::Director::get()->random(), rule);
    // A refused shot takes back the arrow jewels and the lock; the queue was not touched, so the
    // jewel stays in hand.
    if (!shot_.valid) {
        hideEntryJewels();
        busy_ = false;
        return false;
    }
    // Only the picture leaves the hand now. queue_ goes on holding the jewel until finishShot()
    // releases it.
    queueSprites_[0]->setVisible(false);
    setTouchJewel2();
    return true;
}

// Runs a step at once for a delay of zero or less, otherwise as an action of the screen itself.
// Stopping the screen's actions in mid-shot would therefore cut the chain before finishShot() and
// leave busy_ set.
void PuzzleScreen::after(float delay, void (PuzzleScreen::*step)()) {
    if (delay <= 0.0f) {
        (this->*step)();
        return;
    }
    runAction(sequence({engine::DelayTime::create(delay),
                        engine::CallFunc::create([this, step] { (this->*step)(); })}));
}

// Plays the shine and then the rest frames of a kind, for kind 3 "jewel_3" followed by
// "jewel_end_3". If either is missing, the sprite keeps its present picture and any shine already
// running.
void PuzzleScreen::sparkle(Sprite* sprite, int kind) {
    engine::AnimationCache& animations = engine::Director::get()->animations();
    char name[32];
    std::snprintf(name, sizeof name, "jewel_%i", kind);
    engine::Animation* shine = animations.animationByName(name);
    std::snprintf(name, sizeof name, "jewel_end_%i", kind);
    engine::Animation* rest = animations.animationByName(name);
    if (!shine || !rest) {
        return;
    }
    sprite->stopActionByTag(kSparkleTag);
    RefPtr<engine::Sequence> action =
        sequence({engine::Animate::create(shine), engine::Animate::create(rest)});
    action->setTag(kSparkleTag);
    sprite->runAction(action);
}

// Changes the sprite only, never board_. Emptying a cell stops all its actions, so an unfinished
// fall or shine does not go on while it is hidden.
void PuzzleScreen::showCell(int index, int kind) {
    Sprite* sprite = cells_[static_cast<std::size_t>(index)].get();
    if (kind == PuzzleBoard::kEmpty) {
        sprite->stopAllActions();
        sprite->setVisible(false);
        return;
    }
    sprite->setTextureRect(jewelRect(kind));
    sprite->setVisible(true);
    sparkle(sprite, kind);
}

void PuzzleScreen::hideEntryJewels() {
    for (auto& sprite : entryJewels_) {
        sprite->setVisible(false);
    }
}

// --- the flip: one cell every 0.03 s from the arrow inward ---

void PuzzleScreen::setTouchJewel2() {
    // One cursor serves the flip, removal and refill lists in turn, so it must return to 0 before
    // each of them.
    stepCursor_ = 0;
    setTouchJewel3();
}

void PuzzleScreen::setTouchJewel3() {
    // The entry is read before the size is tested, so the flip list must not be empty; a valid
    // shot has at least the matching jewel in it. With three cells the step runs three times, then
    // goes on to setTouchJewel4().
    const PuzzleCell cell = shot_.flipList[stepCursor_++];
    sound::playEffect(kCoinSound);
    showCell(cell.index, shot_.heldKind);
    after(PuzzleShot::kFlipSeconds, stepCursor_ < shot_.flipList.size()
                                        ? &PuzzleScreen::setTouchJewel3
                                        : &PuzzleScreen::setTouchJewel4);
}

// --- the clear: every connected jewel of the kind pays ---

void PuzzleScreen::setTouchJewel4() {
    doReverse();
    stepCursor_ = 0; // the removal walks the clear list
    after(PuzzleShot::kClearPauseSeconds, &PuzzleScreen::setTouchJewel5);
}

// Pays the whole clear in one go, before any jewel is removed. With the gauge at 58 and no fever,
// three jewels pay 1, 1 and 2 coins and 5, 10 and 10 points: the second fills the gauge to 60 and
// starts the fever.
void PuzzleScreen::doReverse() {
    for (int index : shot_.clearList) {
        sparkle(cells_[static_cast<std::size_t>(index)].get(), shot_.heldKind);
        const PuzzleTally::JewelReward reward = tally_.rewardJewel();
        rewardFeedback(index, reward);
        // rewardJewel() has already switched the tally to fever; this call is the screen's own
        // startFever().
        if (reward.feverStarted) {
            startFever();
        }
    }
    showScore();
}

void PuzzleScreen::rewardFeedback(int index, const PuzzleTally::JewelReward& reward) {
    const engine::Vec2 at = cellPosition(index % PuzzleBoard::kSize, index / PuzzleBoard::kSize);
    const float combo = static_cast<float>(reward.combo);

    RefPtr<Sprite> coin = Sprite::create("Images/coin.png");
    coin->setScale(0.8f);
    coin->setPosition(at);
    coin->setVisible(false);
    addChild(coin, kCoinZ);
    // The combo number staggers the coins: the third jewel's coin appears after 0.3 s and is gone
    // at 0.7 s.
    coin->runAction(
        sequence({engine::DelayTime::create(combo / 10), engine::Show::create(),
                  engine::Spawn::create(
                      {engine::MoveBy::create(0.4f, {0, 60}), engine::FadeOut::create(0.4f)}),
                  engine::CallFunc::create([this] { showCoin(); }), engine::RemoveSelf::create()}));

    const engine::Vec2 target{origin_.x + 320, origin_.y + 840};
    // Copied out because the callback runs 0.8 s later, when the reward behind the reference no
    // longer exists.
    const int power = reward.power;
    const int count = reward.combo;
    RefPtr<Sprite> paw = Sprite::create("Images/nikukyu.png");
    paw->setScale(0.8f);
    paw->setPosition(at);
    addChild(paw, kPawZ);
    // Paws do not wait for their turn: all of a clear land together after 0.8 s, and popPower()
    // spreads out their numbers instead.
    paw->runAction(sequence(
        {engine::Spawn::create(
             {engine::JumpTo::create(0.8f, target, 30, 5), engine::RotateTo::create(0.8f, 720)}),
         engine::CallFunc::create([this, target, power, count] { popPower(target, power, count); }),
         engine::RemoveSelf::create()}));
}

void PuzzleScreen::popPower(engine::Vec2 at, int power, int combo) {
    engine::Random& random = engine::Director::get()->random();
    const float dx = 5.0f * static_cast<float>(random.range(-8, 9));  // -40..40
    const float dy = 5.0f * static_cast<float>(random.range(-2, 11)); // -10..50
    // The digits stand in one atlas column, 46 high each, so power 2 is cut at y = 92.
    RefPtr<Sprite> number = atlasSprite({510, 46.0f * static_cast<float>(power % 10), 34, 46});
    number->setScaleX(0.9f);
    number->setPosition(at.x + dx, at.y + dy);
    number->setVisible(false);
    addChild(number, kPowerZ);
    // The third jewel's number shows 0.3 s after its paw lands, about 1.1 s after the clear.
    number->runAction(sequence({engine::DelayTime::create(static_cast<float>(combo) * 0.1f),
                                engine::Show::create(), engine::MoveBy::create(0.3f, {0, 30}),
                                engine::RemoveSelf::create()}));
}

// --- the removal: one cell every 0.03 s in the order the clear reached them ---

void PuzzleScreen::setTouchJewel5() {
    // Also reads before testing the size, so it needs at least one cleared cell.
    const int index = shot_.clearList[stepCursor_++];
    showCell(index, PuzzleBoard::kEmpty);
    if (stepCursor_ < shot_.clearList.size()) {
        after(PuzzleShot::kRemoveSeconds, &PuzzleScreen::setTouchJewel5);
        return;
    }
    // The tally still holds this shot's count, one for each cell doReverse() paid; the next
    // startShot() resets it.
    showCombo(tally_.combo());
    stepCursor_ = 0; // the refill cursor
    after(PuzzleShot::kRemoveSeconds, &PuzzleScreen::setTouchJewel6);
}

// Slides the caption in from the left, holds it and sends it out to the right, 0.9 s in all. The
// refill does not wait for it.
void PuzzleScreen::showCombo(int combo) {
    const float y = origin_.y + visible_.height / 2;
    RefPtr<engine::Node> caption = engine::Node::create();
    caption->setPosition(origin_.x - 200, y);
    const int tens = (combo / 10) % 10;
    // A zero in the tens place takes atlas row 10 instead of the digit 0: combo 7 gives rows 10
    // and 7, combo 12 gives rows 1 and 2.
    const int digits[2] = {tens == 0 ? 10 : tens, combo % 10};
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> digit = atlasSprite({510, 46.0f * static_cast<float>(digits[i]), 34, 46});
        digit->setPosition(-95.0f + 34.0f * static_cast<float>(i), 0);
        caption->addChild(digit);
    }
    RefPtr<Sprite> words = atlasSprite({275, 438, 147, 41});
    words->setPosition(40, 0);
    caption->addChild(words);
    addChild(caption, kComboZ);
    caption->runAction(sequence(
        {engine::MoveTo::create(0.3f, {origin_.x + 320, y}), engine::DelayTime::create(0.3f),
         engine::MoveTo::create(0.3f, {origin_.x + 900, y}), engine::RemoveSelf::create()}));
}

// --- the refill: jewels fall into the gaps, new ones fill the rest ---

void PuzzleScreen::setTouchJewel6() {
    // Also the way out when the refill list is empty. Otherwise each pass shows one step and
    // waits, then checkNewJewelCheck() moves the cursor and comes back here.
    if (stepCursor_ >= shot_.refill.size()) {
        finishShot();
        return;
    }
    const PuzzleShot::RefillStep& step = shot_.refill[stepCursor_];
    Sprite* sprite = cells_[static_cast<std::size_t>(step.index)].get();
    if (step.isNew()) {
        showCell(step.index, step.kind);
        after(PuzzleShot::kNewJewelSeconds, &PuzzleScreen::newJewel);
        return;
    }
    // Sprites stay with their cells; only the picture moves. The source is emptied and the target
    // shown in its place.
    showCell(step.from, PuzzleBoard::kEmpty);
    showCell(step.index, step.kind);
    const PuzzleCell cell = PuzzleCell::fromIndex(step.index);
    const engine::Vec2 place = cellPosition(cell.column, cell.row);
    sprite->runAction(engine::ScaleTo::create(0.2f, kJewelScale));
    // The slide starts one cell pitch away however far the jewel fell, so every fall takes the
    // same 0.03 s.
    sprite->runAction(sequence({engine::Place::create({place.x, place.y + kCellPitch}),
                                engine::MoveTo::create(PuzzleShot::kFallSeconds, place)}));
    after(PuzzleShot::kFallSeconds, &PuzzleScreen::moveJewel);
}

void PuzzleScreen::moveJewel() {
    checkNewJewelCheck();
}

void PuzzleScreen::newJewel() {
    checkNewJewelCheck();
}

void PuzzleScreen::checkNewJewelCheck() {
    ++stepCursor_;
    setTouchJewel6();
}

void PuzzleScreen::finishShot() {
    // Every cell sits in its place again, whatever a fall left half done.
    for (int index = 0; index < PuzzleBoard::kCellCount; ++index) {
        const PuzzleCell cell = PuzzleCell::fromIndex(index);
        cells_[static_cast<std::size_t>(index)]->setPosition(cellPosition(cell.column, cell.row));
    }
    // Clearing busy_ alone does not allow a new shot, since onTouchBegan() also asks the queue for
    // a jewel in hand.
    queue_.releaseHeld();
    busy_ = false;
    hideEntryJewels();
}

// --- the queue and the hint ---

void PuzzleScreen::advanceQueue() {
    // The lit arrows were worked out for the old held jewel, so they go out before the queue
    // moves.
    stopHint();
    if (isTutorialGame_) {
        queue_.advanceTutorial(script_.step());
    } else {
        queue_.advance(engine::Director::get()->random());
    }
    showQueue();
}

void PuzzleScreen::showQueue() {
    // In the order of queueSprites_, which must not have more than these three slots. A kind of 0
    // hides its slot.
    const int kinds[3] = {queue_.heldKind(), queue_.nextKind(), queue_.thirdKind()};
    for (std::size_t i = 0; i < queueSprites_.size(); ++i) {
        if (kinds[i] > 0) {
            queueSprites_[i]->setTextureRect(jewelRect(kinds[i]));
        }
        queueSprites_[i]->setVisible(kinds[i] > 0);
    }
}

void PuzzleScreen::stopHint() {
    for (EntryNodes& entry : entries_) {
        entry.hint->stopAllActions();
        entry.hint->setVisible(false);
        // A hint stopped halfway keeps its faded and turned look, so both are put back for the
        // next one.
        entry.hint->setOpacity(255);
        entry.hint->setRotation(0);
    }
    hint_.reset();
}

void PuzzleScreen::runHint(float dt) {
    if (!hint_.update(dt, queue_.hasJewelInHand())) {
        return;
    }
    const auto& ring = PuzzleEntry::ring();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The last argument makes this a question to the board; without it the loop would fire a
        // shot.
        if (!setTouchJewel(ring[i].x, ring[i].y, true)) {
            continue;
        }
        Sprite* hint = entries_[i].hint.get();
        hint->setVisible(true);
        // Two half turns end at the starting angle, so the 1.2 s cycle repeats without a jump. It
        // runs until stopHint() ends it.
        hint->runAction(engine::RepeatForever::create(
            sequence({engine::Spawn::create(
                          {engine::FadeOut::create(0.5f), engine::RotateBy::create(0.5f, 180)}),
                      engine::Spawn::create(
                          {engine::FadeIn::create(0.5f), engine::RotateBy::create(0.5f, 180)}),
                      engine::DelayTime::create(0.2f)})));
    }
}

std::size_t PuzzleScreen::litHintCount() const {
    std::size_t lit = 0;
    for (const EntryNodes& entry : entries_) {
        lit += entry.hint->isVisible() ? 1 : 0;
    }
    return lit;
}

} // namespace game
