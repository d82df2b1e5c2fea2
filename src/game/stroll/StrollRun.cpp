/*
 * Works out the values at both ends of a run. restoreStrollRun picks the state to start from,
 * strollGoodsEffect turns owned goods into rates and shields, and settleStrollRun computes the
 * purse, food and records afterwards. Each reads its arguments as const and returns a new value,
 * so nothing changes until the caller uses the result.
 */
#include "game/stroll/StrollRun.h"

#include "game/data/GameNumbers.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

bool isCount(int value) {
    return value >= 0 && value <= numbers::kStrollCounterMost;
}

// a + b for counts that must not wrap round.
int addCapped(int a, int b) {
    // Summed in a wider type because int overflow is undefined; INT_MAX + 5 comes out as INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

} // namespace

StrollRunState restoreStrollRun(bool forcePause, const StrollRunState& stored) {
    const StrollRunState fresh;
    if (!forcePause || stored.ended || stored.score <= 0) {
        return fresh;
    }
    // One value out of range discards the whole stored run. The panel must be valid here, since
    // the step back below corrects only -1.
    if (!isCount(stored.score) || !isCount(stored.specialScore) || stored.stepCount < 1 ||
        stored.charaBgPosition < 0 || stored.charaBgPosition >= numbers::kStrollPanels) {
        return fresh;
    }
    StrollRunState run = stored;
    run.charaBgPosition = stored.charaBgPosition - 1;
    if (run.charaBgPosition < 0) {
        run.charaBgPosition = numbers::kStrollPanels - 1;
    }
    return run;
}

StrollGoodsEffect strollGoodsEffect(const OwnedList& goods) {
    StrollGoodsEffect effect;
    for (const OwnedEntry& entry : goods) {
        if (entry.count <= 0) {
            continue;
        }
        // Values are set, not added up, so owning the same goods several times works like owning
        // them once.
        switch (entry.id) {
        case numbers::kGoodsSlowerDrain:
            effect.drainDivisor = numbers::kStrollDrainSlower;
            break;
        case numbers::kGoodsBetterRest:
            effect.walkRecovery = numbers::kStrollWalkRecoveryBetter;
            effect.tiredRecovery = numbers::kStrollTiredRecoveryBetter;
            break;
        case numbers::kGoodsShield:
            effect.shieldCount = numbers::kStrollShieldsWithGoods;
            break;
        default:
            break;
        }
    }
    return effect;
}

StrollSettlement settleStrollRun(const UserInfo& info, const OwnedList& food, int score, int cheese,
                                 const StrollRecords& records) {
    StrollSettlement settled;
    settled.info = info;
    // A negative score counts as 0, so settling never takes coins from the purse.
    settled.info.haveCoin = addCapped(info.haveCoin, std::max(score, 0));

    bool hasCheese = false;
    settled.food.reserve(food.size() + 1);
    for (const OwnedEntry& entry : food) {
        int count = entry.count;
        if (entry.id == numbers::kCheeseFood) {
            hasCheese = true;
            // Added before the clamp below: 8 in stock and 5 found make 13, which is stored as 10.
            count = addCapped(count, std::max(cheese, 0));
        }
        settled.food.push_back({entry.id, std::clamp(count, kFoodCounts.low, kFoodCounts.high)});
    }
    if (!hasCheese && cheese > 0) {
        settled.food.push_back(
            {numbers::kCheeseFood, std::clamp(cheese, kFoodCounts.low, kFoodCounts.high)});
    }
    // Tells that cheese was found, even if the stock was already full and its count did not rise.
    settled.cheeseStored = cheese > 0;

    settled.records.best = std::max(records.best, score);
    settled.records.total = addCapped(records.total, std::max(score, 0));
    return settled;
}

} // namespace game
