/*
 * Starts a simmer or re-rolls the running one, working on the info, foods and schedules the caller
 * passes in. The option's coin threshold is checked before anything is touched. After that the
 * choice is stored in info, and the boost and the lottery are worked out from info. Writing files
 * and showing the result are left to the caller through the outcome.
 */
#include "game/pot/SimmerStart.h"

#include "engine/core/WallClock.h"
#include "game/data/GameNumbers.h"
#include "game/data/TableColumns.h"
#include "game/pot/ArrivalLottery.h"
#include "game/pot/ScheduleRoll.h"

#include <algorithm>
#include <climits>

namespace game {

SimmerOption SimmerOption::find(const Table& time, int timeId) {
    const TableRow* row = findRow(time, timeId);
    // An unknown id leaves both fields at -1. A coin count of 0 or more is never below that, so
    // such a start passes the coin gate, and only the chara roll is held back.
    if (row == nullptr) {
        return {};
    }
    return {cellInt(*row, col::time::kCoinsNeeded), cellInt(*row, col::time::kMinutes)};
}

FoodBoost FoodBoost::of(const Table& gomi, int foodId, std::int64_t start, std::int64_t now) {
    const TableRow* row = foodId >= 1 ? findRow(gomi, foodId) : nullptr;
    if (row == nullptr) {
        return {};
    }
    FoodBoost boost{cellInt(*row, col::gomi::kRarity), 0};
    if (foodId == numbers::kDefaultFood) {
        return boost; // simmering without a food: nothing was added to speed the cats up
    }
    // The speed-up runs from the start. A clock set back before the start counts as the start
    // itself: it can neither lengthen the speed-up nor bring back one that is over.
    const std::int64_t elapsed = std::max<std::int64_t>(now - start, 0);
    // With 600 boost seconds, 200 elapsed leaves 400 and 700 elapsed leaves -100, so users of left
    // must test for above 0. A negative table value counts as 0.
    boost.left = std::max(cellInt(*row, col::gomi::kBoostSeconds), 0) - elapsed;
    return boost;
}

SimmerStartOutcome SimmerStart::run(const SimmerStartRequest& request, UserInfo& info,
                                    OwnedList& foods, Schedule& charaSchedule,
                                    Schedule& subSchedule, engine::Random& random) {
    SimmerStartOutcome outcome;
    const SimmerOption option = SimmerOption::find(request.time, request.pendingTimeId);
    // Holding exactly the threshold is enough. A re-roll skips the gate, so it goes ahead even
    // with fewer coins.
    if (info.haveCoin < option.threshold && !request.regenerate) {
        // The old simmer, its schedule and its food countdown stay as they are.
        return outcome;
    }
    outcome.started = true;
    // A 0 here differs from an empty optional: it reports a changed countdown even when no boost
    // is left.
    outcome.foodTimer = 0.0f;

    info.startTime = engine::keptSecond(request.start);
    info.selectTimeId = request.pendingTimeId;
    const int food = request.chosenFood;
    // With no food chosen, selectItemId keeps its earlier value and no count drops, so the food
    // already in the simmer goes on working below.
    if (food > 0) {
        info.selectItemId = food;
        for (OwnedEntry& entry : foods) {
            if (entry.id != numbers::kDefaultFood && entry.id == info.selectItemId) {
                entry.count = std::max(entry.count - 1, 0);
            }
        }
        outcome.writeFoods = true;
    }

    FoodBoost boost;
    if (request.view == PotView::Front) {
        boost = FoodBoost::of(request.gomi, info.selectItemId, request.start, request.now);
        if (info.selectItemId >= 1 && findRow(request.gomi, info.selectItemId) != nullptr) {
            outcome.foodPictureId = info.selectItemId;
        }
        if (boost.left > 0) {
            outcome.foodTimer = static_cast<float>(boost.left);
        }
    }

    // An unknown option leaves charaSchedule as it was, though started stays true and info has
    // already changed.
    if (request.view == PotView::Front && option.minutes != -1 && option.threshold != -1) {
        // The pool reads the time and food ids from info, so this must come after the updates
        // above.
        const ArrivalPool pool = ArrivalLottery::pool(request.rare, info.selectTimeId,
                                                      info.selectItemId, request.collectedTotal);
        const WeightedLottery lottery = ArrivalLottery::build(pool, request.chara, boost.rate);
        CharaRollParams params;
        params.maxCharaOut = request.tuning.maxCharaOut;
        params.minGap = request.tuning.minGap;
        params.maxGap = request.tuning.maxGap;
        params.minutes = option.minutes;
        params.start = request.start;
        params.now = request.now;
        params.regenerate = request.regenerate;
        params.tweetTime = info.tweetTime;
        params.initTime = info.initTime;
        params.foodLeft = boost.left;
        charaSchedule = ScheduleRoll::rollChara(charaSchedule, params, lottery, random);
        outcome.writeCharaSchedule = true;
    }

    // This roll depends neither on the option's minutes nor on the food boost.
    if (request.view == PotView::Back) {
        SubRollParams params;
        params.maxSubOut = request.tuning.maxSubOut;
        params.minSubGap = request.tuning.minSubGap;
        params.maxSubGap = request.tuning.maxSubGap;
        params.now = request.now;
        params.lastSubTime = info.lastSubTime;
        const WeightedLottery lottery =
            ScheduleRoll::subLottery(request.tuning.subPool, request.gomi);
        subSchedule = ScheduleRoll::rollSub(subSchedule, params, lottery, random);
        outcome.writeSubSchedule = true;
    }
    return outcome;
}

} // namespace game
