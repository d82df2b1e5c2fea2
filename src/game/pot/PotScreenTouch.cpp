/*
 * Puts cats and foods on the pot screen, answers taps on them and plays the coins and fades that
 * follow a collection. checkTouchChara is the way in: it hands the touched point to touchFront or
 * touchBack, which ask the judge and PotCollection what the tap earned. One slot number ties the
 * judge's slot, the stored sprite and, in front, the pot together. A collected sprite stays until
 * its closing action calls resetChara or resetSub, which release the slot in the judge and drop
 * the stored sprite.
 */
#include "game/pot/PotScreen.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/PreferenceKeys.h"
#include "game/pot/PotCollection.h"
#include "game/pot/PotScreenPlaces.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

#include <cmath>

namespace game {

using engine::Director;
using engine::RefPtr;

namespace {

using engine::DelayTime;
using engine::Sequence;

// Uniform from low, low + 0.1 ... in `count` steps.
float tenths(float low, int count) {
    // With 16 steps from 1.0 the result runs from 1.0 to 2.5; with 31 steps from 2.0 it runs from
    // 2.0 to 5.0.
    return low + 0.1f * static_cast<float>(Director::get()->random().below(count));
}

// The lid wobbles and the knock sign blinks while a cat waits in a closed pot.
RefPtr<engine::Action> lidWobble() {
    // The pause is drawn once, while the action is built, so one lid keeps a fixed rhythm while
    // separate lids can fall out of step. The last turn goes back to 0, so each round starts with
    // a straight lid.
    return engine::RepeatForever::create(
        Sequence::create({DelayTime::create(tenths(1.0f, 16)), engine::RotateTo::create(0.05f, 5),
                          DelayTime::create(0.05f), engine::RotateTo::create(0.05f, -5),
                          DelayTime::create(0.05f), engine::RotateTo::create(0.05f, 5),
                          DelayTime::create(0.05f), engine::RotateTo::create(0.05f, -5),
                          DelayTime::create(0.05f), engine::RotateTo::create(0.05f, 5),
                          DelayTime::create(0.05f), engine::RotateTo::create(0.05f, 0)}));
}

// Every button the screen shows, in its coordinates (the screen lies at the origin).
void collectButtons(const engine::Node& node, std::vector<engine::Rect>& into) {
    for (const RefPtr<engine::Node>& child : node.getChildren()) {
        // A hidden node hides its whole subtree, so its buttons are left out by not descending
        // into it.
        if (!child->isVisible()) {
            continue;
        }
        if (dynamic_cast<const engine::MenuItem*>(child.get()) != nullptr) {
            const engine::Size size = child->getContentSize();
            // The transform includes the position and scale of the parents, so a button nested in
            // a scaled panel is still measured as it is drawn.
            into.push_back(
                child->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height}));
        }
        collectButtons(*child, into);
    }
}

// After the pause the sign blinks twice, which takes 1.3 seconds. The round ends faded out, so the
// sign stays unseen through the pause of the next round.
RefPtr<engine::Action> knockBlink() {
    return engine::RepeatForever::create(Sequence::create(
        {DelayTime::create(tenths(1.0f, 16)), engine::FadeIn::create(0.1f), DelayTime::create(0.3f),
         engine::FadeOut::create(0.05f), DelayTime::create(0.2f), engine::FadeIn::create(0.1f),
         DelayTime::create(0.3f), engine::FadeOut::create(0.05f), DelayTime::create(0.2f)}));
}

} // namespace

void PotScreen::effectGetChara() {
    sound::playEffect(sound::kCat);
}

void PotScreen::effectGetCoin() {
    sound::playEffect(sound::kCoin);
}

// --- placing ---

void PotScreen::placeCat(int slot, int id, bool arrival) {
    // Cats belong to the front view only, and the slot must fit both the judge's slots and the
    // table of places. Otherwise nothing is created and the stored sprites stay as they are.
    if (view_ != PotView::Front || slot < 0 || slot >= EncounterJudge::kCatSlots ||
        slot >= static_cast<int>(kPotPlaces.size())) {
        return;
    }
    const PotPlace& place = kPotPlaces[static_cast<std::size_t>(slot)];
    const CatSeat seat = catSeat(slot);
    const float backX = origin_.x + place.x;
    // place.y counts down from the top of the visible area while node coordinates grow upwards,
    // hence the subtraction. With origin 0, height 1000, y 300 and v 20 this gives 720, before the
    // seat's own offset.
    const float backY = origin_.y + visible_.height - place.y + place.v;
    RefPtr<engine::Sprite> cat =
        ui::showImage(this, "chara/chara" + std::to_string(id) + ".png", 403 + seat.dz,
                      backX + seat.dx, backY + seat.dy, 200, 200);
    cat->setTag(kCatTag + slot);
    // The cat stays hidden until touchFront opens the pot, but the sprite must exist already,
    // because its bounding box is what the opening tap is tested against.
    cat->setVisible(false);
    cat->setScale(seat.scale);
    if (arrival) {
        effectGetChara();
        cat->setOpacity(letterOnScreen_ ? 0 : 255);
    }
    catSprites_[static_cast<std::size_t>(slot)] = cat;
    setCharaStanding(cat.get());

    if (slot >= static_cast<int>(pots_.size())) {
        return; // the table holds fewer pots than places: the cat sits without a lid
    }
    Pot& pot = pots_[static_cast<std::size_t>(slot)];
    engine::Sprite* lid = pot.part(kLid);
    // The old action has to stop before the lid is straightened and wobbles again; otherwise two
    // wobbles would turn the same lid, or a half-finished one would leave it tilted.
    lid->stopAllActions();
    lid->setRotation(0);
    lid->runAction(lidWobble());
    engine::Sprite* knock = pot.part(kKnock);
    knock->stopAllActions();
    knock->setRotation(0);
    knock->setVisible(true);
    knock->runAction(knockBlink());
}

void PotScreen::setCharaStanding(engine::Node* cat) {
    // d1 is the short wait before both jumps and d2 the long rest after them. With d1 = 0.5 and d2
    // = 3.0 one round lasts 0.5 + 1 + 0.5 + 1 + 3 = 6 seconds.
    const float d1 = tenths(0.1f, 9);
    const float d2 = tenths(2.0f, 31);
    RefPtr<engine::Action> hops = engine::RepeatForever::create(Sequence::create(
        {DelayTime::create(d1), engine::JumpBy::create(1.0f, {0, 0}, 2, 3), DelayTime::create(d1),
         engine::JumpBy::create(1.0f, {0, 0}, 2, 3), DelayTime::create(d2)}));
    hops->setAmbient(true);
    cat->runAction(hops);

    int owned = 0;
    for (const OwnedEntry& entry : cats_) {
        // A negative count adds nothing, so it cannot cancel out cats that are really owned and
        // bring the beginner's hint back.
        owned += std::max(entry.count, 0);
    }
    if (owned == 0 && hintIndex_ == -1) {
        // The very first cat: show where to tap.
        engine::Vec2 at = cat->getPosition();
        tapHint_ = showTapHint(at.x + 60, at.y - 60, 920);
        // 1 means a hint is showing and -1 that none is. Setting it here keeps a second cat from
        // adding another hint before hideTapHint has run.
        hintIndex_ = 1;
    }
}

void PotScreen::placeFood(int slot, int id, int band) {
    if (view_ != PotView::Back || slot < 0 || slot >= EncounterJudge::kFoodSlots) {
        return;
    }
    if (!outside_) {
        // The places are set up with the first food and reused for later ones, so the buttons to
        // keep clear of are those visible at this moment.
        std::vector<engine::Rect> buttons;
        collectButtons(*this, buttons);
        outside_.emplace(engine::Rect{origin_.x, origin_.y, visible_.width, visible_.height},
                         std::move(buttons));
    }
    const engine::Vec2 at = outside_->take(band, Director::get()->random());
    RefPtr<engine::Sprite> food =
        ui::showImage(this, "tenngai/gomi" + std::to_string(id) + ".png", 420, at.x, at.y,
                      OutsidePlaces::kPicture, OutsidePlaces::kPicture);
    food->setTag(kFoodTag + slot);
    foodSprites_[static_cast<std::size_t>(slot)] = food;
}

// --- touch ---

void PotScreen::resetTouch() {
    touchLock_ = false;
}

void PotScreen::checkTouchChara(engine::Touch& touch) {
    // A touch that comes while the lock is held is dropped, not queued.
    if (touchLock_) {
        return;
    }
    touchLock_ = true;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (view_ == PotView::Front) {
        bool collected = false;
        bool albumGrew = false;
        // A catch is one commit: the medal count, the album, the cats, the purse and the
        // schedules reach the disk together or not at all.
        engine::SaveCommit commit;
        touchFront(point, collected, albumGrew);
        // A tap that only opens a pot leaves collected false, so none of these saves run for it.
        if (collected) {
            if (albumGrew) {
                saveAlbumChara();
            }
            saveHaveChara();
            saveAll();
        }
        commit.apply();
        if (collected) {
            navi();
        }
    } else {
        bool collected = false;
        touchBack(point, collected);
        if (collected) {
            saveHaveFood();
            saveAll();
        }
    }
    // The lock is released 0.1 seconds later by an action of the screen itself, whether or not the
    // touch hit anything.
    runAction(Sequence::create(
        {DelayTime::create(0.1f), engine::CallFunc::create([this] { resetTouch(); })}));
}

// Catching takes two taps: the first opens the pot and shows the cat, a later one collects it.
// Every slot is tested, so one tap can act on several cats whose boxes overlap. The caller must
// hold the SaveCommit open, because the medal count is written in here.
void PotScreen::touchFront(engine::Vec2 point, bool& collected, bool& albumGrew) {
    const std::int64_t now = Director::get()->wallClock().now();
    for (int s = 0; s < EncounterJudge::kCatSlots; ++s) {
        const PotSlot& place = judge_->state().catSlots[static_cast<std::size_t>(s)];
        RefPtr<engine::Sprite> cat = catSprites_[static_cast<std::size_t>(s)];
        if (place.coinValue <= 0 || !cat || !cat->boundingBox().containsPoint(point)) {
            continue;
        }
        // A cat can sit at a place that has no pot; pot is then null and the steps on its parts
        // are skipped.
        Pot* pot =
            s < static_cast<int>(pots_.size()) ? &pots_[static_cast<std::size_t>(s)] : nullptr;
        if (!place.opened) {
            if (!judge_->openCat(s)) {
                continue;
            }
            effectGetChara();
            cat->setVisible(true);
            if (pot) {
                pot->part(kSteam)->stopAllActions();
                pot->part(kSteam)->setVisible(false);
                pot->part(kLid)->stopAllActions();
                pot->part(kLid)->setRotation(0);
                pot->part(kLid)->setVisible(false);
                pot->part(kKnock)->stopAllActions();
                pot->part(kKnock)->setVisible(false);
                pot->part(kOpenPot)->setVisible(true);
            }
            // place refers to the judge's live state, so opened may have changed by now. Leaving
            // the round here keeps the same tap from also collecting the cat.
            continue;
        }
        // A cat already on its way out ignores taps, so it is not paid for twice while it fades.
        if (place.collecting) {
            continue;
        }
        const CatCollected caught =
            PotCollection::collectCat(*judge_, s, now, info_, cats_, album_, haveMedal_);
        if (!caught.collected) {
            continue;
        }
        collected = true;
        albumGrew = albumGrew || caught.firstTime;
        auto& prefs = Director::get()->preferences();
        prefs.setIntegerForKey(keys::kHaveMedal, haveMedal_);
        prefs.flush();
        if (hintIndex_ == 1) {
            hideTapHint();
        }
        if (pot) {
            pot->part(kOpenPot)->setVisible(false);
        }
        coinBurst(cat->getPosition(), caught.coins,
                  0.1f * static_cast<float>(Director::get()->random().below(3)));
        // The endless hopping from setCharaStanding must end first, or it would keep moving the
        // cat during its last jump.
        cat->stopAllActions();
        cat->setScaleX(std::fabs(cat->getScaleX()));
        // The jump and the fade take 0.3 seconds each, so the slot is released after 0.6 seconds.
        // resetChara drops the stored sprite just before RemoveSelf takes the cat off the screen.
        cat->runAction(Sequence::create({engine::JumpBy::create(0.3f, {0, 0}, 50, 1),
                                         engine::FadeOut::create(0.3f),
                                         engine::CallFunc::create([this, s] { resetChara(s); }),
                                         engine::RemoveSelf::create()}));
    }
}

// Foods need a single tap. The hit area comes from OutsidePlaces::touchArea around the food's
// position, not from the sprite's own box as with cats.
void PotScreen::touchBack(engine::Vec2 point, bool& collected) {
    const std::int64_t now = Director::get()->wallClock().now();
    for (int s = 0; s < EncounterJudge::kFoodSlots; ++s) {
        const PotSlot& place = judge_->state().foodSlots[static_cast<std::size_t>(s)];
        RefPtr<engine::Sprite> food = foodSprites_[static_cast<std::size_t>(s)];
        if (place.coinValue <= 0 || place.collecting || !food ||
            !OutsidePlaces::touchArea(food->getPosition()).containsPoint(point)) {
            continue;
        }
        const FoodCollected found = PotCollection::collectFood(*judge_, s, now, info_, foods_);
        if (!found.collected) {
            continue;
        }
        collected = true;
        const float base = 0.1f * static_cast<float>(Director::get()->random().below(3));
        if (found.coins > 0) {
            coinBurst(food->getPosition(), found.coins, base);
        } else {
            // A food that pays nothing has no coins to play the sound, so it is played once here.
            effectGetCoin();
        }
        // base is 0, 0.1 or 0.2 seconds, the same delay the coins got, so the slot is released 0.8
        // to 1.0 seconds after the tap.
        food->runAction(Sequence::create({engine::JumpBy::create(0.3f, {0, 0}, 50, 1),
                                          DelayTime::create(base), engine::FadeOut::create(0.5f),
                                          engine::CallFunc::create([this, s] { resetSub(s); }),
                                          engine::RemoveSelf::create()}));
    }
}

void PotScreen::coinBurst(engine::Vec2 from, int coins, float baseDelay) {
    const CoinBurst burst = PotCollection::coinBurst(coins);
    struct Kind {
        const char* picture;
        int count;
        float height;
    };
    const Kind kinds[3] = {{"coin1.png", burst.tens, 150},
                           {"coin2.png", burst.fives, 130},
                           {"coin3.png", burst.ones, 110}};
    engine::Random& random = Director::get()->random();
    // k runs on across the three kinds, so the coins follow one another in a single row. With one
    // ten, one five, two ones and a base delay of 0.1 they start at 0.1, 0.4, 0.7 and 1.0 seconds.
    int k = 0;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kind.count; ++i, ++k) {
            // The same offset is used for x and y, so the coins scatter along a diagonal.
            const float r = static_cast<float>(random.range(-20, 21));
            RefPtr<engine::Sprite> coin =
                ui::showImage(this, kind.picture, 3500, from.x + r, from.y - 40 + r, 45, 57);
            coin->setTag(kCoinTag);
            coin->setScale(0.8f);
            coin->setOpacity(0);
            // Each coin waits unseen for its turn, then shows for 0.7 seconds and removes itself.
            // Coins are children of the screen, not of the cat or food, so a long burst goes on
            // after that sprite is gone.
            coin->runAction(Sequence::create(
                {DelayTime::create(baseDelay + 0.3f * static_cast<float>(k)),
                 engine::FadeIn::create(0.1f),
                 engine::CallFunc::create([this] { effectGetCoin(); }),
                 engine::Spawn::create({engine::JumpBy::create(0.5f, {0, -50}, kind.height, 1),
                                        engine::RotateTo::create(0.5f, 720)}),
                 engine::FadeOut::create(0.1f), engine::RemoveSelf::create()}));
        }
    }
}

void PotScreen::hideTapHint() {
    if (tapHint_) {
        tapHint_->stopAllActions();
        tapHint_->setVisible(false);
    }
    // Back to -1, so setCharaStanding may show the hint again as long as no cat is owned.
    hintIndex_ = -1;
}

// --- the end of a collection ---

void PotScreen::resetChara(int slot) {
    if (slot < 0 || slot >= EncounterJudge::kCatSlots) {
        return;
    }
    // The judge's slot and the stored sprite are cleared even where there is no pot; only the
    // picture work below needs one.
    judge_->releaseCat(slot);
    catSprites_[static_cast<std::size_t>(slot)] = nullptr;
    if (slot >= static_cast<int>(pots_.size())) {
        return;
    }
    Pot& pot = pots_[static_cast<std::size_t>(slot)];
    pot.part(kOpenPot)->setVisible(false);
    pot.part(kKnock)->stopAllActions();
    pot.part(kKnock)->setVisible(false);
    pot.part(kLid)->setRotation(0);
    pot.part(kLid)->setVisible(true);
    // The closed pot steams again only while the simmer is still running.
    if (simmerFinished(Director::get()->wallClock().now())) {
        pot.part(kSteam)->stopAllActions();
        pot.part(kSteam)->setVisible(false);
    } else {
        glowSteam(pot.part(kSteam));
    }
}

void PotScreen::resetSub(int slot) {
    if (slot < 0 || slot >= EncounterJudge::kFoodSlots) {
        return;
    }
    // Outside there is no pot to restore, so releasing the slot and dropping the sprite is all.
    judge_->releaseFood(slot);
    foodSprites_[static_cast<std::size_t>(slot)] = nullptr;
}

} // namespace game
