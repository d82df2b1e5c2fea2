/*
 * Runs the pot's game logic without drawing: a tick advances timers, works out the simmer's state,
 * moves due cats or foods from the schedules into places, credits coins and returns a report of
 * what to show and save. Everything works on state_, which the screen also changes between ticks.
 * Collecting takes steps: takeCat or takeFood empties a place and remembers its appear time, a
 * later pass drops the matching schedule entry, and releaseCat or releaseFood frees the place.
 * commitPending gathers reasons to save until a tick answers them with one commit.
 */
#include "game/pot/EncounterJudge.h"

#include "game/data/TableColumns.h"
#include "game/pot/PotCollection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>

namespace game {

namespace {

// Adds in 64 bits and caps at INT_MAX instead of overflowing: 2147483600 held plus 100 gives
// 2147483647.
int addCoins(int held, int coins) {
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(held) + coins, INT_MAX));
}

// The first free place among the first `count`, or -1.
template <std::size_t N> int firstFreeSlot(const std::array<PotSlot, N>& slots, int count) {
    // count must not exceed N; the judge functions clamp it to the number of places before
    // calling.
    for (int k = 0; k < count; ++k) {
        if (slots[static_cast<std::size_t>(k)].isFree()) {
            return k;
        }
    }
    return -1;
}

// True when a thing due at appearTime was collected from one of the places: the next
// rewrite drops its entry.
template <std::size_t N>
bool wasCollected(const std::array<PotSlot, N>& slots, std::int64_t appearTime) {
    // Entries are recognised by appear time alone, not by id. A negative lastCollectedTime means
    // nothing was collected there and matches no entry.
    return std::any_of(slots.begin(), slots.end(), [appearTime](const PotSlot& slot) {
        return slot.lastCollectedTime >= 0 && slot.lastCollectedTime == appearTime;
    });
}

// Takes out of the list what was collected from one of the places: for cats only shown
// entries, for foods any entry. True when something left.
template <std::size_t N>
bool dropCollected(Schedule& schedule, const std::array<PotSlot, N>& slots, bool shownOnly) {
    const auto collected = [&slots, shownOnly](const ScheduleEntry& entry) {
        return (!shownOnly || entry.state == ScheduleEntry::kShown) &&
               wasCollected(slots, entry.appearTime);
    };
    const std::size_t before = schedule.size();
    std::erase_if(schedule, collected);
    return schedule.size() != before;
}

// Slot numbers come from the screen, so one outside the array gives null and the callers turn it
// into a refusal or a no-op.
PotSlot* slotAt(auto& slots, int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        return nullptr;
    }
    return &slots[static_cast<std::size_t>(slot)];
}

// Takes what a place holds: the place stays taken (collecting) until released, and the appear
// time of its thing is remembered for the next rewrite of the list. The place as it was.
PotSlot takeFrom(PotSlot& place) {
    // The copy has to be made first, since the id and appear time are wiped below and the caller
    // needs them together with the coin value.
    const PotSlot taken = place;
    place.collecting = true;
    place.lastCollectedTime = place.appearTime;
    place.appearTime = -1;
    place.id = -1;
    return taken;
}

} // namespace

EncounterJudge::EncounterJudge(const Tables& tables, const PotTuning& tuning, PotView view,
                               JudgeState start)
    : tables_(tables), tuning_(tuning), view_(view), state_(std::move(start)) {}

JudgeReport EncounterJudge::tick(float dt, bool initial, std::int64_t now, UserInfo& info,
                                 const RewardCheck& rewardCheck) {
    JudgeReport report;
    // Frame time only runs forwards; a clock change never reaches these timers.
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;

    // Counted down before the judgeRunning check, so the food boost keeps running out even in
    // ticks that do nothing else.
    if (state_.foodTimer > 0.0f) {
        state_.foodTimer -= step;
        if (state_.foodTimer <= 0.0f) {
            state_.foodTimer = 0.0f;
        }
    }
    // Passes do not nest: a tick that comes in while one is running, for instance from inside
    // rewardCheck, returns a report with ran still false.
    if (state_.judgeRunning) {
        return report;
    }
    state_.judgeRunning = true;
    report.ran = true;
    if (state_.rebuildRequested) {
        // The screen is replaced and the new one reads the lists the old one saves: what was
        // caught since the last pass leaves them now, or it would be back to be caught again.
        report.rebuild = true;
        report.writeCharaSchedule = dropCollectedCats();
        report.writeSubSchedule = dropCollectedFoods();
        // judgeRunning stays set on purpose of this path: later ticks stop at the check above, so
        // the old screen places nothing more and the rebuild is reported once.
        return report;
    }

    // Time buttons and the simmer's state.
    int state = 0;
    // state ends as 0 when no row matches the selected time, 1 while that simmer runs and -1 once
    // its time is over.
    for (const TableRow& row : tables_.time) {
        const int id = cellInt(row, col::time::kId);
        TimeButtonState button;
        button.timeId = id;
        if (id == info.selectTimeId) {
            const int minutes = cellInt(row, col::time::kMinutes);
            state_.simmerMinutes = minutes;
            const std::int64_t length = static_cast<std::int64_t>(minutes) * 60;
            const std::int64_t elapsed = now - info.startTime;
            // For 5 minutes the length is 300: at 75 seconds elapsed the bar stands at 0.75, at
            // exactly 300 it is empty but the simmer still counts as running, and at 301 it is
            // over.
            if (elapsed > length) {
                state = -1;
            } else {
                state = 1;
                button.lit = true;
                const double left =
                    length > 0 ? 1.0 - static_cast<double>(elapsed) / static_cast<double>(length)
                               : 0.0;
                // If the clock was set back, elapsed is negative and left exceeds 1; the clamp
                // then shows a full bar.
                button.barScale = static_cast<float>(std::clamp(left, 0.0, 1.0));
                button.foodBar = state_.foodTimer > 0.0f;
            }
        }
        if (view_ == PotView::Front) {
            report.timeButtons.push_back(button);
        }
    }
    if (view_ == PotView::Front && state_.foodTimer > 0.0f) {
        // Whole seconds, cut off rather than rounded: 9.7 left shows as 9, and anything under 1 as
        // 0.
        report.foodCountdown = static_cast<int>(state_.foodTimer);
    }
    // On a first pass, no selected time is treated like a finished simmer.
    if (state == 0 && initial) {
        state = -1;
    }
    // Forces a difference from the state found, so a freshly built screen gets simmerStateChanged
    // for a simmer that was already running.
    if (state == 1 && initial) {
        state_.simmerState = 0;
    }
    report.simmerState = state;
    report.simmering = view_ == PotView::Front && state == 1;
    if (state != state_.simmerState) {
        report.simmerStateChanged = true;
        state_.simmerState = state;
    }

    // Each view works through its own schedule only; the other list stays as it is until its view
    // is up.
    if (view_ == PotView::Front) {
        judgeCats(now, initial, report);
    } else {
        judgeFoods(now, initial, report);
    }

    // Must come before the commit below, so that the coins are in info when the header is computed
    // and saved in the same tick. Zeroing pendingKoban keeps them from being paid twice.
    if (state_.pendingKoban > 0) {
        const int coins = state_.pendingKoban;
        state_.popupQueue.push_back({Popup::kPuzzleCoins, coins});
        state_.commitPending = true;
        info.haveCoin = addCoins(info.haveCoin, coins);
        state_.pendingKoban = 0;
        report.events.push_back({JudgeEvent::Kind::PuzzleCoins, -1, 0, coins, false, 0});
    }

    if (state_.rewardChecksLeft > 0) {
        state_.rewardCheckTimer -= step;
        if (state_.rewardCheckTimer <= 0.0f) {
            // A check is used up whatever the answer. The first one waits for the timer set
            // beforehand, further ones follow a second apart, and without a rewardCheck the answer
            // counts as 0.
            state_.rewardChecksLeft -= 1;
            state_.rewardCheckTimer = 1.0f;
            const int answer = rewardCheck ? rewardCheck() : 0;
            if (answer > 0) {
                state_.commitPending = true;
                info.haveCoin = addCoins(info.haveCoin, answer);
                state_.popupQueue.push_back({Popup::kRewardCoins, answer});
                report.events.push_back({JudgeEvent::Kind::RewardCoins, -1, 0, answer, false, 0});
            }
        }
    }
    if (state_.rewardChecksLeft <= 0) {
        state_.rewardChecksLeft = 0;
    }

    // A letter waits when a commit finds its threshold reached. One that could not open then
    // (another dialog held the screen) opens at the first tick after.
    const bool committing = state_.commitPending;
    // The flag is cleared after refreshHeader, which may raise it again for a letter that has just
    // arrived; this commit already covers that letter.
    if (committing) {
        report.commit = true;
        report.header = refreshHeader(info);
        state_.commitPending = false;
    }
    // Marking the dialog as open here keeps the next tick from asking for the same letter again.
    // Popups wait while a letter opens and during a tick that commits.
    if (state_.waitingLetter > 0 && !state_.timeDialogOpen) {
        state_.timeDialogOpen = true;
        report.openLetter = true;
    } else if (!committing) {
        report.showNextPopup = true;
    }

    state_.judgeRunning = false;
    return report;
}

// The slot must be free and valid, as firstFreeSlot gives it. lastCollectedTime is left alone,
// because an entry further down the list may still have to be matched against it in the same pass.
void EncounterJudge::placeCat(const ScheduleEntry& entry, int slot, bool arrival,
                              JudgeReport& report) {
    state_.charaOut += 1;
    PotSlot& place = state_.catSlots[static_cast<std::size_t>(slot)];
    const TableRow* row = findRow(tables_.chara, entry.id);
    // A cat missing from the table is still placed, with a base value of 0 coins.
    place.coinValue = PotCollection::catCoinValue(
        row != nullptr ? cellInt(*row, col::chara::kCoin) : 0, tuning_.coinRate);
    place.appearTime = entry.appearTime;
    place.id = entry.id;
    place.opened = false;
    place.collecting = false;
    report.events.push_back(
        {JudgeEvent::Kind::PlaceCat, slot, entry.id, place.coinValue, arrival, 0});
}

void EncounterJudge::placeFood(const ScheduleEntry& entry, int slot, JudgeReport& report) {
    state_.subOut += 1;
    PotSlot& place = state_.foodSlots[static_cast<std::size_t>(slot)];
    const TableRow* row = findRow(tables_.gomi, entry.id);
    // Priced with the rate the last refreshHeader left in state_, or the start state's if none has
    // run, so a rate that changes in this tick's commit does not touch foods already laid out.
    place.coinValue = PotCollection::foodCoinValue(
        row != nullptr ? cellInt(*row, col::gomi::kCoin) : 0, state_.subCoinRate);
    place.appearTime = entry.appearTime;
    place.id = entry.id;
    place.opened = false;
    place.collecting = false;
    // Any band other than 1, or a missing row, is reported as 0.
    const int band = row != nullptr && cellInt(*row, col::gomi::kBand) == 1 ? 1 : 0;
    report.events.push_back(
        {JudgeEvent::Kind::PlaceFood, slot, entry.id, place.coinValue, false, band});
}

void EncounterJudge::judgeCats(std::int64_t now, bool initial, JudgeReport& report) {
    // Cats sit in the places of the owned pots only: a cat still leaving holds its place.
    const int most = std::clamp(tuning_.maxCharaOut, 0, kCatSlots);
    bool changed = state_.charaScheduleChanged;
    std::int64_t seenUpTo = now; // a cat still waiting for its place is looked at again
    std::size_t kept = 0;
    for (std::size_t i = 0; i < state_.charaSchedule.size(); ++i) {
        ScheduleEntry entry = state_.charaSchedule[i];
        bool keep = true;
        // A shown cat already has its place, so later passes only check whether it was collected.
        // A first pass has to seat it again on the new screen, and drops it if there is no room.
        if (entry.state == ScheduleEntry::kShown) {
            if (wasCollected(state_.catSlots, entry.appearTime)) {
                keep = false;
            } else if (initial) {
                const int slot = state_.charaOut < most ? firstFreeSlot(state_.catSlots, most) : -1;
                if (slot >= 0) {
                    placeCat(entry, slot, false, report);
                    changed = true;
                } else {
                    keep = false;
                }
            }
        } else if (entry.state == ScheduleEntry::kWaiting) {
            // A waiting cat that is not due yet is simply kept.
            const bool due = now >= entry.appearTime;
            const bool fresh = now <= static_cast<std::int64_t>(entry.appearTime) + kLateSeconds;
            // Lets in a cat whose time fell between two passes, however long the gap was, where
            // the lateness limit alone would refuse it. A negative lastCatPass means there was no
            // pass yet.
            const bool cameWhileResting =
                state_.lastCatPass >= 0 && entry.appearTime > state_.lastCatPass;
            if (due) {
                // With every allowed cat out, one that comes due is dropped rather than queued. A
                // late one that fails the test below stays waiting in the list.
                if (state_.charaOut >= most) {
                    keep = false;
                } else if (initial || fresh || cameWhileResting) {
                    // Can fail although charaOut is below the limit: takeCat lowers the count at
                    // once, but the place is held until releaseCat.
                    const int slot = firstFreeSlot(state_.catSlots, most);
                    if (slot >= 0) {
                        // Cats seated by a first pass were there already as far as the player is
                        // concerned, so they are not reported as arrivals.
                        placeCat(entry, slot, !initial, report);
                        entry.state = ScheduleEntry::kShown;
                        changed = true;
                    } else {
                        // A collected cat is still leaving its place; try again next tick.
                        seenUpTo = std::min<std::int64_t>(seenUpTo, entry.appearTime - 1);
                    }
                }
            }
        } else {
            keep = false;
        }
        if (keep) {
            // The list is compacted in place; kept never passes i, so no unread entry is
            // overwritten.
            state_.charaSchedule[kept++] = entry;
        } else {
            changed = true;
        }
    }
    state_.charaSchedule.resize(kept);
    // A first pass never asks for a write, even if it seated or dropped cats; those changes remain
    // in state_.
    report.writeCharaSchedule = changed && !initial;
    state_.charaScheduleChanged = false;
    // Example: at 1000 a cat due at 990 finds its place still being left, so 989 is stored. At the
    // next pass 990 > 989 counts it as newly come, even if the lateness limit has passed by then.
    state_.lastCatPass = seenUpTo;
}

void EncounterJudge::judgeFoods(std::int64_t now, bool initial, JudgeReport& report) {
    const int most = std::clamp(tuning_.maxSubOut, 0, kFoodSlots);
    bool changed = state_.subScheduleChanged;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < state_.subSchedule.size(); ++i) {
        ScheduleEntry entry = state_.subSchedule[i];
        // An entry in an unknown state is dropped.
        bool keep = entry.state == ScheduleEntry::kWaiting || entry.state == ScheduleEntry::kShown;
        if (keep && wasCollected(state_.foodSlots, entry.appearTime)) {
            keep = false;
        }
        // Foods are laid out only when the back view is built; later they just wait.
        const bool due = entry.state == ScheduleEntry::kShown || now >= entry.appearTime;
        if (keep && initial && due) {
            // A due food without a free place is lost, not kept for later.
            const int slot = state_.subOut < most ? firstFreeSlot(state_.foodSlots, most) : -1;
            if (slot >= 0) {
                placeFood(entry, slot, report);
                entry.state = ScheduleEntry::kShown;
                changed = true;
            } else {
                keep = false;
            }
        }
        if (keep) {
            state_.subSchedule[kept++] = entry;
        } else {
            changed = true;
        }
    }
    state_.subSchedule.resize(kept);
    report.writeSubSchedule = changed && !initial;
    state_.subScheduleChanged = false;
}

HeaderInfo EncounterJudge::refreshHeader(const UserInfo& info) {
    // The letter, text and frame held so far go in and the updated ones are stored back, so each
    // call builds on the one before.
    const HeaderInfo header = HeaderInfo::compute(
        tables_.letter, info, {state_.waitingLetter, state_.waitingTextId, state_.navigatorFrame});
    state_.waitingLetter = header.waitingLetter;
    state_.waitingTextId = header.waitingTextId;
    state_.navigatorFrame = header.navigatorFrame;
    state_.subCoinRate = header.subCoinRate;
    // Matters when this is called outside a tick: the next pass then commits and can open the
    // letter.
    if (header.letterArrived) {
        state_.commitPending = true;
    }
    return header;
}

void EncounterJudge::letterRead(UserInfo& info) {
    // The letter number has to be copied before the next line clears it. Closing the dialog
    // without this call leaves waitingLetter set, and the next full pass would open the letter
    // again.
    info.readLetter = state_.waitingLetter;
    state_.waitingLetter = 0;
    state_.waitingTextId = 1;
    state_.timeDialogOpen = false;
    state_.commitPending = true;
}

bool EncounterJudge::dropCollectedCats() {
    // A waiting cat was never in a place, so only shown entries can be the collected ones.
    return dropCollected(state_.charaSchedule, state_.catSlots, true);
}

bool EncounterJudge::dropCollectedFoods() {
    return dropCollected(state_.subSchedule, state_.foodSlots, false);
}

std::optional<Popup> EncounterJudge::takeNextPopup() {
    // Oldest first; popups with other codes are passed over and stay in the queue.
    for (auto it = state_.popupQueue.begin(); it != state_.popupQueue.end(); ++it) {
        if (it->code == Popup::kNewCat || it->code == Popup::kRewardCoins ||
            it->code == Popup::kPuzzleCoins) {
            // Copied out before the erase, which invalidates the iterator.
            const Popup popup = *it;
            state_.popupQueue.erase(it);
            return popup;
        }
    }
    return std::nullopt;
}

void EncounterJudge::queuePopup(const Popup& popup) {
    state_.popupQueue.push_back(popup);
}

// --- what the screen tells the judge ---

void EncounterJudge::dialogOpened() {
    state_.timeDialogOpen = true;
}

void EncounterJudge::dialogClosed() {
    state_.timeDialogOpen = false;
}

void EncounterJudge::foodBoost(float seconds) {
    state_.foodTimer = seconds;
}

void EncounterJudge::schedulesRolled(Schedule charaSchedule, Schedule subSchedule) {
    // Swaps the lists only: cats and foods in their places and their counts stay, and the changed
    // flags are not raised, so the new lists alone cause no write request.
    state_.charaSchedule = std::move(charaSchedule);
    state_.subSchedule = std::move(subSchedule);
}

void EncounterJudge::commitTakenOver() {
    // For a caller that has done the commit itself, so the next tick does not repeat it for the
    // same reason.
    state_.commitPending = false;
}

void EncounterJudge::askRewardWallAgain() {
    // One check, 5 seconds of frame time from now; this replaces checks still outstanding.
    state_.rewardChecksLeft = 1;
    state_.rewardCheckTimer = 5.0f;
}

void EncounterJudge::requestRebuild() {
    // Acted on by the next pass that runs, before anything is placed or credited.
    state_.rebuildRequested = true;
}

// --- the places ---

bool EncounterJudge::openCat(int slot) {
    PotSlot* place = slotAt(state_.catSlots, slot);
    // A cat being collected is still marked opened, so it is refused here too.
    if (place == nullptr || place->isFree() || place->opened) {
        return false;
    }
    place->opened = true;
    return true;
}

std::optional<PotSlot> EncounterJudge::takeCat(int slot) {
    PotSlot* place = slotAt(state_.catSlots, slot);
    // A cat must be opened first, and the collecting check keeps a second tap from paying for it
    // twice.
    if (place == nullptr || place->isFree() || !place->opened || place->collecting) {
        return std::nullopt;
    }
    // The count drops now while the place stays taken, which is why judgeCats checks both.
    state_.charaOut = std::max(state_.charaOut - 1, 0);
    state_.commitPending = true;
    state_.charaScheduleChanged = true;
    return takeFrom(*place);
}

void EncounterJudge::releaseCat(int slot) {
    PotSlot* place = slotAt(state_.catSlots, slot);
    if (place == nullptr) {
        return;
    }
    // Meant to follow takeCat: the id and appear time were cleared there and are not touched here.
    // lastCollectedTime stays, since the pass that drops the schedule entry may not have run yet.
    place->opened = false;
    place->coinValue = 0;
    place->collecting = false;
}

std::optional<PotSlot> EncounterJudge::takeFood(int slot) {
    PotSlot* place = slotAt(state_.foodSlots, slot);
    // Unlike cats, foods need no opening first.
    if (place == nullptr || place->isFree() || place->collecting) {
        return std::nullopt;
    }
    state_.subOut = std::max(state_.subOut - 1, 0);
    state_.commitPending = true;
    state_.subScheduleChanged = true;
    return takeFrom(*place);
}

void EncounterJudge::releaseFood(int slot) {
    PotSlot* place = slotAt(state_.foodSlots, slot);
    if (place == nullptr) {
        return;
    }
    // As with cats, lastCollectedTime is kept for the next pass; opened needs no reset, because
    // placeFood clears it and takeFood does not look at it.
    place->coinValue = 0;
    place->collecting = false;
}

std::ostream& operator<<(std::ostream& out, JudgeEvent::Kind value) {
    switch (value) {
    case JudgeEvent::Kind::PlaceCat:
        return out << "PlaceCat";
    case JudgeEvent::Kind::PlaceFood:
        return out << "PlaceFood";
    case JudgeEvent::Kind::PuzzleCoins:
        return out << "PuzzleCoins";
    case JudgeEvent::Kind::RewardCoins:
        return out << "RewardCoins";
    }
    // Reached only by a value outside the enumerators; one cast from 7 prints as
    // JudgeEvent::Kind(7).
    return out << "JudgeEvent::Kind(" << static_cast<int>(value) << ")";
}

} // namespace game
