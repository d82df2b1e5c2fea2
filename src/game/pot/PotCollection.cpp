/*
 * Pays out what a touch collects, from the place the judge hands over to the player's coins,
 * medals, stock and album. Both collect functions ask the judge first and change nothing when it
 * gives no place, so a refused touch leaves every list and total as it was. After that they update
 * the caller's objects in place and return a summary for display. Sums saturate at INT_MAX instead
 * of wrapping.
 */
#include "game/pot/PotCollection.h"

#include "engine/core/WallClock.h"
#include "game/data/GameNumbers.h"
#include "game/pot/EncounterJudge.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// Multiplies in 64 bits and clamps to 1 .. INT_MAX, so 3 times 0 gives 1 and 100000 times 100000
// gives INT_MAX.
int product(int a, int b) {
    const std::int64_t value = static_cast<std::int64_t>(a) * b;
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, INT_MAX));
}

// Serves coins, medals and owned counts alike. Only the upper end is capped.
int addCoins(int held, int coins) {
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(held) + coins, INT_MAX));
}

} // namespace

int PotCollection::catCoinValue(int charaCoinBase, int coinRate) {
    return product(charaCoinBase, coinRate);
}

// A rate below 1 counts as 1 here: a value of 5 at rate 0 stays 5, while a cat at rate 0 is worth
// 1.
int PotCollection::foodCoinValue(int foodValue, int subCoinRate) {
    return product(foodValue, std::max(subCoinRate, 1));
}

CoinBurst PotCollection::coinBurst(int coins) {
    CoinBurst burst;
    if (coins <= 0) {
        return burst;
    }
    // 27 gives 2 tens and a rest of 7, which becomes 1 five and 2 ones.
    burst.tens = coins / 10;
    int rest = coins - 10 * burst.tens;
    if (rest > 4) {
        burst.fives = 1;
        rest -= 5;
    }
    burst.ones = rest;
    return burst;
}

int PotCollection::collectedTotal(const Table& chara, const AlbumList& album,
                                  const OwnedList& cats) {
    std::int64_t total = 0;
    for (const OwnedEntry& entry : cats) {
        if (entry.count > 0 && albumContains(album, entry.id) &&
            findRow(chara, entry.id) != nullptr) {
            total += entry.count;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

CatCollected PotCollection::collectCat(EncounterJudge& judge, int slot, std::int64_t now,
                                       UserInfo& info, OwnedList& cats, AlbumList& album,
                                       int& haveMedal) {
    CatCollected result;
    const std::optional<PotSlot> place = judge.takeCat(slot);
    if (!place) {
        return result;
    }
    result.collected = true;
    result.charaId = place->id;
    result.coins = place->coinValue;
    result.burst = coinBurst(place->coinValue);

    // A negative medal count is treated as 0, so the catch then leaves 1.
    haveMedal = addCoins(std::max(haveMedal, 0), 1);
    info.haveCoin = addCoins(info.haveCoin, place->coinValue);
    info.totalCoin = addCoins(info.totalCoin, place->coinValue);
    for (OwnedEntry& entry : cats) {
        if (entry.id == result.charaId) {
            entry.count = addCoins(entry.count, 1);
            break;
        }
    }
    // The album, not the owned count, decides whether a catch is the first, so the popup is queued
    // only along with a new entry.
    if (!albumContains(album, result.charaId)) {
        album.push_back({result.charaId, engine::keptSecond(now), 0});
        judge.queuePopup({Popup::kNewCat, result.charaId});
        result.firstTime = true;
    }
    return result;
}

FoodCollected PotCollection::collectFood(EncounterJudge& judge, int slot, std::int64_t now,
                                         UserInfo& info, OwnedList& foods) {
    FoodCollected result;
    const std::optional<PotSlot> place = judge.takeFood(slot);
    if (!place) {
        return result;
    }
    result.collected = true;
    result.foodId = place->id;
    // Set for the coin as well as for other foods, because rollSub measures the time away from
    // this second.
    info.lastSubTime = engine::keptSecond(now);
    if (place->id == numbers::kDefaultFood) {
        result.coins = place->coinValue;
        result.burst = coinBurst(place->coinValue);
        info.haveCoin = addCoins(info.haveCoin, place->coinValue);
        info.totalCoin = addCoins(info.totalCoin, place->coinValue);
    }
    // For the coin this adds nothing to the stock but still applies the cap to every entry.
    addFoundFood(foods, place->id);
    return result;
}

void PotCollection::addFoundFood(OwnedList& foods, int foodId) {
    for (OwnedEntry& entry : foods) {
        if (entry.id != numbers::kDefaultFood && entry.id == foodId) {
            entry.count = addCoins(entry.count, 1);
        }
        entry.count = std::min(entry.count, kMostFoods);
    }
}

} // namespace game
