// The stroll while it runs: the tick clock that scrolls the panels and moves what stands on
// them, the hazards' approach, the panel wrap with its lottery, rolling, the collision pass,
// the counters and the pause.
#include "engine/actions/Animate.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncND.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "game/dialogs/DialogLayer.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"
#include "game/stroll/StrollPauseLayer.h"
#include "game/stroll/StrollScreen.h"
#include "game/stroll/StrollTakings.h"

#include <cmath>

namespace game {

using engine::RefPtr;

namespace {

constexpr int kShieldZ = 490;
constexpr float kBallSpinSeconds = 0.8f;
// A hop of the hopping cat, and the rest after it.
constexpr float kHopSeconds = 1.1f;
// Together with the hop this makes a cycle of 1.3 seconds, 1.1 in the air and 0.2 at rest.
constexpr float kHopPause = 0.2f;
// The flog uses this delay on both its box and its figure, so that the leap and the jump animation
// begin together.
constexpr float kTriggerDelay = 0.1f;

using Action = RefPtr<engine::FiniteTimeAction>;

// The vector gives the braced lists below one element type, so that delays, jumps and calls can
// stand in the same list. They play in list order.
RefPtr<engine::Sequence> sequence(std::vector<Action> actions) {
    return engine::Sequence::create(std::move(actions));
}

// The window of x (from the visible left edge) in which a hazard starts its approach.
struct Window {
    float low;
    float high;
};

// Where the hazard starts its approach; none for the kinds that only drift.
bool triggerWindow(EncounterKind kind, Window& window) {
    // The ranges are measured from the visible left edge, so approach() takes origin_.x off a
    // position before comparing. A kind without a case leaves the window untouched and gets false.
    switch (kind) {
    case EncounterKind::nekomajiro:
    case EncounterKind::mole:
        window = {250, 600};
        return true;
    case EncounterKind::marron:
        window = {180, 200};
        return true;
    case EncounterKind::flog:
        window = {280, 300};
        return true;
    case EncounterKind::juck:
        window = {380, 480};
        return true;
    default:
        return false;
    }
}

} // namespace

// Neither index is checked here. An empty slot holds -1, which the cast would turn into a huge
// index, so callers test the kind first.
StrollScreen::Entity& StrollScreen::entityOf(int kind, int index) {
    return pools_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
}

const StrollScreen::Entity& StrollScreen::entityOf(int kind, int index) const {
    return pools_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
}

int StrollScreen::activeKind(int panel, int slot) const {
    return activeKind_[static_cast<std::size_t>(panel)][static_cast<std::size_t>(slot)];
}

// Gives null for an empty slot, and otherwise the box of the pool entity that the slot refers to.
// The pool keeps its reference to the box.
engine::Sprite* StrollScreen::activeBox(int panel, int slot) const {
    const int kind = activeKind(panel, slot);
    if (kind < 0) {
        return nullptr;
    }
    return entityOf(kind,
                    activeSlot_[static_cast<std::size_t>(panel)][static_cast<std::size_t>(slot)])
        .box.get();
}

// The runner's looping animation goes under one tag. Stopping that tag first keeps a new loop from
// running beside the old one and fighting over the picture.
void StrollScreen::runRunner(const char* animation) {
    playerFigure_->stopActionByTag(kRunnerAnimationTag);
    playerFigure_->runAction(forever(animation, kRunnerAnimationTag));
}

// --- the tick clock ---

void StrollScreen::updateStroll(float dt) {
    if (!playing_ || ended_) {
        return;
    }
    // The speed is taken from the stamina as it stood before this batch. A batch that empties the
    // gauge is therefore still counted at the rolling pace, and the slower pace starts with the
    // next call.
    const int n = clock_.advance(dt, stamina_.isFast());
    // A frame too short for a whole tick moves nothing and leaves the stamina alone.
    if (n <= 0) {
        return;
    }
    switch (stamina_.step(n)) {
    case StrollStamina::Change::tired:
        staminaFill_->setColor({255, 0, 0});
        ball_->stopActionByTag(kBallSpinTag);
        ball_->setVisible(false);
        runRunner("chara-tired");
        break;
    case StrollStamina::Change::rested:
        staminaFill_->setColor({255, 255, 0});
        ball_->stopActionByTag(kBallSpinTag);
        ball_->setVisible(false);
        runRunner("chara-walking");
        break;
    case StrollStamina::Change::none:
        break;
    }
    staminaFill_->setScaleX(stamina_.fraction());

    // The panels shift together before one of them wraps, because wrapPanel() takes its new place
    // from a neighbour. A neighbour that had not moved yet would leave a gap of n between the two.
    for (const RefPtr<engine::Sprite>& panel : panels_) {
        panel->setPosition(panel->getPositionX() - static_cast<float>(n), panel->getPositionY());
    }
    for (int i = 0; i < static_cast<int>(kPanels); ++i) {
        // Entities move before their panel wraps. The wrap sets new ones down relative to the
        // panel's already shifted place, so moving them afterwards would put them n off their
        // planned offset.
        moveEntities(i, n);
        if (panels_[static_cast<std::size_t>(i)]->getPositionX() < origin_.x - 640) {
            wrapPanel(i);
        }
    }
}

void StrollScreen::moveEntities(int panel, int ticks) {
    const auto p = static_cast<std::size_t>(panel);
    const float n = static_cast<float>(ticks);
    for (std::size_t s = 0; s < kSlots; ++s) {
        const int k = activeKind_[p][s];
        if (k < 0) {
            continue;
        }
        const int index = activeSlot_[p][s];
        Entity& entity = entityOf(k, index);
        // A box can be hidden while its slot still refers to it. It then neither drifts nor starts
        // an approach.
        if (!entity.box->isVisible()) {
            continue;
        }
        const EncounterKind kind = kindAt(k);
        engine::Vec2 at = entity.box->getPosition();
        const float before = at.x;
        // The owl climbs by the batch and keeps its x while the street slides past. The others
        // drift left with the panels, except that the nekomajiro gains on them: in 10 ticks it
        // covers 12 where the panel covers 10.
        if (kind == EncounterKind::owl) {
            at.y += n;
        } else {
            at.x -= kind == EncounterKind::nekomajiro ? 1.2f * n : n;
        }
        entity.box->setPosition(at);
        approach(kind, entity, index, before);
    }
}

void StrollScreen::approach(EncounterKind kind, Entity& entity, int index, float before) {
    Window window{};
    // An approach starts once per placement. The flag goes back to 0 when enncount() sets the
    // entity down again or clearEntity() takes a visible one away.
    if (entity.triggered != 0 || !triggerWindow(kind, window)) {
        return;
    }
    // Inside the window after the move, or passed over it by one long batch.
    const float after = entity.box->getPositionX() - origin_.x;
    // The first test means the window is not reached yet, the second that it was already behind
    // before this batch. For the marron's 180 to 200, a batch from 205 to 175 passes both tests
    // and triggers, though neither end lies inside.
    if (after > window.high || before - origin_.x < window.low) {
        return;
    }
    entity.triggered = 1;
    engine::Sprite* box = entity.box.get();
    engine::Sprite* figure = entity.figure.get();
    switch (kind) {
    case EncounterKind::nekomajiro:
        // A hop carries the box 60 to the left with a peak of 210, and it repeats until the box's
        // actions are stopped. The drift of moveEntities() goes on meanwhile.
        box->runAction(engine::RepeatForever::create(
            sequence({engine::JumpBy::create(kHopSeconds, {-60, 0}, 210, 1),
                      engine::DelayTime::create(kHopPause)})));
        break;
    case EncounterKind::marron:
        box->runAction(
            sequence({engine::DelayTime::create(kTriggerDelay),
                      engine::CallFuncN::create([this](engine::Node* b) { jumpMarron(b); })}));
        break;
    case EncounterKind::flog:
        box->runAction(
            sequence({engine::DelayTime::create(kTriggerDelay),
                      engine::CallFuncN::create([this](engine::Node* b) { jumpFlog(b); }),
                      engine::DelayTime::create(1.1f),
                      engine::CallFuncN::create([this](engine::Node* b) { resetFlog(b); })}));
        // The figure has its own sequence because its animation is separate from the box's path.
        // It returns to the chara-flog loop at 0.1 + 1.3 = 1.4 seconds, when the leap that began
        // at 0.1 has run its 1.3 seconds.
        figure->runAction(
            sequence({engine::DelayTime::create(kTriggerDelay),
                      engine::CallFuncN::create([this](engine::Node* f) { jumpFlogShow(f); }),
                      engine::DelayTime::create(1.3f),
                      engine::CallFuncN::create([this](engine::Node* f) { resetFlogShow(f); })}));
        break;
    case EncounterKind::juck:
        box->runAction(
            sequence({engine::DelayTime::create(kTriggerDelay),
                      engine::CallFuncN::create([this](engine::Node* b) { jumpJuck(b); })}));
        break;
    case EncounterKind::mole: {
        // The cycle lasts 2 seconds: 1.5 with the figure up, then 0.5 with the hit marker in its
        // place. The callbacks get the pool index because they must reach the marker as well as
        // the node that runs the action.
        RefPtr<engine::Action> peeping = engine::RepeatForever::create(sequence(
            {engine::DelayTime::create(1.5f),
             engine::CallFuncND::create([this](engine::Node*, int i) { peepMoleShow(i); }, index),
             engine::DelayTime::create(0.5f),
             engine::CallFuncND::create([this](engine::Node*, int i) { surfaceMoleShow(i); },
                                        index)}));
        peeping->setTag(kMolePeepTag);
        figure->runAction(peeping);
        break;
    }
    default:
        break;
    }
}

void StrollScreen::jumpMarron(engine::Node* box) {
    // The landing point is fixed when the jump starts, 100 to the right of the runner, and is not
    // adjusted afterwards.
    RefPtr<engine::Action> drop = engine::JumpTo::create(1.1f, {playerX_ + 100, playerY_}, 20, 1);
    drop->setTag(kLeapTag);
    box->runAction(drop);
}

void StrollScreen::jumpFlog(engine::Node* box) {
    // The leap starts tilted at 50 and turns by -90 on the way, which ends at -40. The zero-length
    // RotateTo then sets the box upright at once.
    box->setRotation(50);
    RefPtr<engine::Action> leap = sequence(
        {engine::Spawn::create({engine::JumpTo::create(1.3f, {playerX_ + 100, playerY_}, 170, 1),
                                engine::RotateBy::create(1.3f, -90)}),
         engine::RotateTo::create(0, 0)});
    leap->setTag(kLeapTag);
    box->runAction(leap);
}

void StrollScreen::resetFlog(engine::Node* box) {
    box->setRotation(0);
}

void StrollScreen::jumpFlogShow(engine::Node* figure) {
    // The old loop is stopped by its tag and not with stopAllActions(), which would also end the
    // sequence that is calling this and that still has to call resetFlogShow().
    figure->stopActionByTag(kFigureAnimationTag);
    figure->runAction(forever("chara-flog-jump", kFigureAnimationTag));
}

void StrollScreen::resetFlogShow(engine::Node* figure) {
    figure->stopActionByTag(kFigureAnimationTag);
    figure->runAction(forever("chara-flog", kFigureAnimationTag));
}

void StrollScreen::jumpJuck(engine::Node* box) {
    // The first jump comes down 100 to the right of the runner after 2 seconds. The second has a
    // negative height, so it dips below the runner's line and leaves 200 beyond the left edge 1.2
    // seconds later.
    RefPtr<engine::Action> leap =
        sequence({engine::JumpTo::create(2.0f, {playerX_ + 100, playerY_}, 100, 1),
                  engine::JumpTo::create(1.2f, {origin_.x - 200, playerY_}, -100, 1)});
    leap->setTag(kLeapTag);
    box->runAction(leap);
}

void StrollScreen::peepMoleShow(int index) {
    Entity& mole = entityOf(kindIndex(EncounterKind::mole), index);
    mole.figure->setVisible(false);
    // The marker is more than a picture: updateFlags() skips an entity whose marker is hidden.
    // Once the first surfacing has hidden it, the mole can be touched just in the half second of a
    // peep.
    mole.hitMarker->setVisible(true);
}

void StrollScreen::surfaceMoleShow(int index) {
    Entity& mole = entityOf(kindIndex(EncounterKind::mole), index);
    mole.figure->setVisible(true);
    mole.hitMarker->setVisible(false);
}

// --- panels and their plans ---

void StrollScreen::wrapPanel(int panel) {
    const auto p = static_cast<std::size_t>(panel);
    // Adding kPanels before taking 1 away keeps the unsigned index from wrapping below zero, so
    // panel 0 finds the last panel. With that neighbour at x 600 the wrapped panel goes to 1240.
    const engine::Sprite* behind = panels_[(p + kPanels - 1) % kPanels].get();
    panels_[p]->setPosition(behind->getPositionX() + 640, panels_[p]->getPositionY());
    panels_[p]->setVisible(true);
    // The draw comes before the slots are filled because enncount() reads the plan it leaves in
    // plans_.
    lottery(panel);
    for (int s = 0; s < static_cast<int>(kSlots); ++s) {
        // The old entity has to go first. enncount() overwrites the slot's kind and index, after
        // which the old one could no longer be found, moved or hidden.
        clearEntity(panel, s);
        enncount(panel, s);
    }
    // Records the panel that follows the wrapped one in the ring, which is now the leftmost.
    // Wrapping the last panel gives 0.
    charaBgPosition_ = (panel + 1) % static_cast<int>(kPanels);
}

void StrollScreen::lottery(int panel) {
    // The draw sees the step count before it is raised, and the cheese gathered so far.
    plans_[static_cast<std::size_t>(panel)] =
        StrollLottery::draw(stepCount_, specialScore_, engine::Director::get()->random());
    ++stepCount_;
}

void StrollScreen::planPanel(int panel, const PanelPlan& plan) {
    if (panel < 0 || panel >= static_cast<int>(kPanels)) {
        return;
    }
    // Sets a given plan in place of a drawn one. The step count stays as it is, so the next
    // lottery() draws as if this had not happened.
    plans_[static_cast<std::size_t>(panel)] = plan;
    for (int s = 0; s < static_cast<int>(kSlots); ++s) {
        clearEntity(panel, s);
        enncount(panel, s);
    }
}

void StrollScreen::clearEntity(int panel, int slot) {
    const auto p = static_cast<std::size_t>(panel);
    const auto s = static_cast<std::size_t>(slot);
    const int k = activeKind_[p][s];
    if (k < 0) {
        return;
    }
    Entity& entity = entityOf(k, activeSlot_[p][s]);
    // An entity that is still shown is stopped, hidden and parked outside the visible corner. With
    // a hidden box just the slot's reference is dropped.
    if (entity.box->isVisible()) {
        entity.hitMarker->stopAllActions();
        entity.box->stopAllActions();
        entity.figure->stopAllActions();
        entity.hitMarker->setVisible(false);
        entity.box->setVisible(false);
        entity.box->setPosition(origin_.x - 100, origin_.y - 100);
        entity.triggered = 0;
    }
    // With -1 the slot counts as empty for the tick clock and for the collision pass.
    activeKind_[p][s] = -1;
    activeSlot_[p][s] = -1;
}

void StrollScreen::enncount(int panel, int slot) {
    if (panel < 0 || panel >= static_cast<int>(kPanels) || slot < 0 ||
        slot >= numbers::kStrollPlacedSlots) {
        return;
    }
    const auto p = static_cast<std::size_t>(panel);
    const auto s = static_cast<std::size_t>(slot);
    const int k = plans_[p].kind[s];
    float offset = 0;
    // A kind outside the table, or a variant without an offset, leaves the slot empty. The test
    // comes before the pool is touched, so such a slot uses up no entity.
    if (k < 0 || k >= static_cast<int>(kKinds) ||
        !StrollLottery::offsetOf(plans_[p].variant[s], offset)) {
        return;
    }
    const EncounterKind kind = kindAt(k);
    const int j = poolNext_[static_cast<std::size_t>(k)];
    Entity& entity = entityOf(k, j);
    // Safe from a pool entity still standing elsewhere: a kind fills at most 16 slots at once.
    activeKind_[p][s] = k;
    activeSlot_[p][s] = j;

    // The entity may come back from an earlier use with a leap or a peep still running and the
    // figure hidden by it. Both are undone before the new animation starts.
    entity.figure->stopAllActions();
    entity.figure->setVisible(true);
    entity.box->stopAllActions();
    // The tilt counts for more than looks, since updateFlags() hands the box's rotation to
    // strollHitBounds().
    entity.box->setRotation(kind == EncounterKind::owl ? 20.0f : 0.0f);
    entity.triggered = 0;
    entity.figure->runAction(forever(animationOf(kind), kFigureAnimationTag));
    if (kind == EncounterKind::juck) {
        entity.box->setRotation(-10);
    }
    if (kind == EncounterKind::mole) {
        entity.hitMarker->stopAllActions();
        entity.hitMarker->runAction(forever("chara-mole-peep", kFigureAnimationTag));
    }
    entity.hitMarker->setVisible(true);
    entity.box->setVisible(true);
    entity.box->setPosition(panels_[p]->getPositionX() + offset,
                            top_ - StrollLottery::depthOf(kind));
    // The pool is used as a ring: after its last entity comes index 0 again, so the one just
    // placed is the last to be reused.
    poolNext_[static_cast<std::size_t>(k)] = j >= numbers::kStrollPoolSize - 1 ? 0 : j + 1;
}

// --- rolling ---

bool StrollScreen::onTouchBegan(engine::Touch&) {
    // A tired runner, or a run that is not going on, gets no ball. The touch is answered with true
    // all the same.
    if (playing_ && !ended_ && stamina_.startRolling()) {
        RefPtr<engine::Action> spin =
            engine::RepeatForever::create(engine::RotateBy::create(kBallSpinSeconds, 360));
        spin->setTag(kBallSpinTag);
        ball_->runAction(spin);
        ball_->setVisible(true);
        runRunner("chara-hide");
    }
    return true;
}

void StrollScreen::onTouchEnded(engine::Touch&) {
    // When the gauge ran out under the finger, the roll has ended already and stopRolling() gives
    // false. The lifted finger then leaves the tired walk in place.
    if (playing_ && !ended_ && stamina_.stopRolling()) {
        ball_->stopActionByTag(kBallSpinTag);
        ball_->setVisible(false);
        runRunner("chara-walking");
    }
}

void StrollScreen::onTouchCancelled(engine::Touch& touch) {
    // A cancelled touch has to end the roll too, or the ball would go on spinning with no finger
    // down.
    onTouchEnded(touch);
}

// --- the collision pass ---

void StrollScreen::updateFlags(float dt) {
    if (!playing_ || ended_) {
        return;
    }
    // The guard's time runs on before the contacts are looked at, also in frames where nothing
    // touches.
    guard_.elapse(dt);
    const engine::Rect runner = strollHitBounds(playerBox_->getPosition(), 0);

    struct Touching {
        int panel;
        int slot;
    };
    // The two arrays share their indices, so a position in the outcome leads back to the panel and
    // slot. They have room for every slot of every panel, so count cannot run past them.
    std::array<Touching, kPanels * kSlots> where{};
    std::array<EncounterKind, kPanels * kSlots> kinds{};
    std::size_t count = 0;
    for (int i = 0; i < static_cast<int>(kPanels); ++i) {
        for (int s = 0; s < static_cast<int>(kSlots); ++s) {
            const int k = activeKind(i, s);
            if (k < 0) {
                continue;
            }
            const Entity& entity =
                entityOf(k, activeSlot_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)]);
            if (!entity.hitMarker->isVisible() || !entity.box->isVisible() ||
                !strollTouches(runner, strollHitBounds(entity.box->getPosition(),
                                                       entity.box->getRotation()))) {
                continue;
            }
            where[count] = {i, s};
            kinds[count] = kindAt(k);
            ++count;
        }
    }
    if (count == 0) {
        return;
    }

    const StrollPassOutcome outcome =
        resolveStrollContacts(std::span<const EncounterKind>(kinds.data(), count), guard_);
    // Contacts from outcome.examined on are left standing: they give no sound and are not cleared.
    for (int c = 0; c < outcome.examined; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (!isPickup(kinds[at])) {
            continue;
        }
        sound::playEffect("sounds/get.mp3");
        clearEntity(where[at].panel, where[at].slot);
    }
    if (outcome.cheese > 0) {
        specialScore_ += outcome.cheese;
        showCounter(cheeseDigits_, specialScore_);
    }
    if (outcome.acorns > 0) {
        // The score holds points, not pieces. With an acornValue_ of 2, three acorns in one pass
        // add 6.
        score_ += outcome.acorns * acornValue_;
        showCounter(acornDigits_, score_);
    }
    if (outcome.fatal < 0 && (outcome.acorns > 0 || outcome.cheese > 0)) {
        keepTakings(); // (a fatal hit pays them at once)
    }
    if (outcome.absorbed) {
        showShield();
    }
    // A negative index means no fatal contact. The hit is handled last, when this pass's pickups
    // are already in both counters.
    if (outcome.fatal >= 0) {
        const Touching& hit = where[static_cast<std::size_t>(outcome.fatal)];
        damaged(hit.panel, hit.slot);
    }
}

void StrollScreen::showShield() {
    const engine::Vec2 at = playerBox_->getPosition();
    RefPtr<engine::Sprite> shield = ui::showImage(
        this, "goods/goods3.png", kShieldZ, std::floor(at.x), std::floor(at.y + 50), 100, 100);
    shield->setTag(kShieldPictureTag);
    // The picture rises by 50 while it fades for a second, then removes itself, so no caller has
    // to keep track of it.
    shield->runAction(sequence({engine::Spawn::create({engine::MoveBy::create(1.0f, {0, 50}),
                                                       engine::FadeOut::create(1.0f)}),
                                engine::RemoveSelf::create()}));
}

// --- counters ---

void StrollScreen::showCounter(Digits& digits, int value) {
    // Just the picture is capped; the count itself goes on unchanged.
    const int shown = std::min(value, numbers::kStrollCounterMost);
    if (shown <= 0) {
        for (const RefPtr<engine::Sprite>& digit : digits[0]) {
            digit->setVisible(false);
        }
        digits[0][0]->setVisible(true);
        return;
    }
    int rest = shown;
    // Digits are set from the ones upward: 305 shows 5, then 0, then 3, and stops when nothing is
    // left. Higher positions are not touched, so this relies on a count that does not lose digits
    // during a run.
    for (std::size_t p = 0; p < digits.size() && rest > 0; ++p) {
        for (const RefPtr<engine::Sprite>& digit : digits[p]) {
            digit->setVisible(false);
        }
        digits[p][static_cast<std::size_t>(rest % 10)]->setVisible(true);
        rest /= 10;
    }
}

std::string StrollScreen::shownCounter(bool acorns) const {
    const Digits& digits = acorns ? acornDigits_ : cheeseDigits_;
    std::string shown;
    // Reads from the highest position down to the ones. A position with no visible digit adds
    // nothing, so 305 comes back as "305" without leading zeros.
    for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
        for (std::size_t d = 0; d < position->size(); ++d) {
            if ((*position)[d]->isVisible()) {
                shown += static_cast<char>('0' + d);
            }
        }
    }
    return shown;
}

// --- the pause ---

void StrollScreen::pauseGame() {
    openPause(true);
}

void StrollScreen::openPause(bool tapped) {
    if (pauseOpen_ || ended_ || leaving_) {
        return;
    }
    pauseOpen_ = true;
    if (tapped) {
        sound::playEffect(DialogLayer::kButtonSound);
    }
    pauseDialog_ = StrollPauseLayer::create(
        "", this, [this](engine::Node*) { endGame(); }, [this](engine::Node*) { returnGame(); },
        score_, specialScore_);
    // Without a dialog nobody could answer, so the open flag is taken back and the director
    // resumed at once.
    if (!pauseDialog_) {
        returnGame();
        return;
    }
    addChild(pauseDialog_, DialogLayer::kOpenerZ, kPauseDialogTag);
}

void StrollScreen::withdrawPause() {
    if (!pauseDialog_) {
        return;
    }
    // The dialog is withdrawn first because returnGame() lets go of the pointer. With no dialog
    // held, the director is not resumed from here.
    pauseDialog_->withdraw();
    returnGame();
}

void StrollScreen::returnGame() {
    pauseDialog_ = nullptr;
    pauseOpen_ = false;
    engine::Director::get()->resume();
}

// --- background ---

void StrollScreen::keepTakings() {
    keepStrollTakings(engine::Director::get()->preferences(), {score_, specialScore_});
}

void StrollScreen::saveBeforeBackground() {
    if (ended_ || leaving_) {
        return; // paid already
    }
    // This comes before the playing_ test, so a run whose help pages are still open is kept as
    // well.
    keepTakings();
    if (!playing_) {
        return; // the help pages are still open: the run has not begun
    }
    // The finger is gone with the app.
    if (stamina_.stopRolling()) {
        ball_->stopActionByTag(kBallSpinTag);
        ball_->setVisible(false);
        runRunner("chara-walking");
    }
    openPause(false);
    // openPause() may have failed to make its dialog and cleared the flag again. Pausing then
    // would leave the director stopped with no dialog to resume it.
    if (pauseOpen_) {
        // Still from the first frame back, before the dialog's own hold begins.
        engine::Director::get()->pause();
    }
}

} // namespace game
