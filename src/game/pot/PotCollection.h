#pragma once

#include "game/data/AlbumListFile.h"
#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"

#include <cstdint>

namespace game {

class EncounterJudge;

// How a coin value bursts out of a collected cat or coin: "coin1.png" for each ten, one
// "coin2.png" for a five, "coin3.png" for each one left.
struct CoinBurst {
    int tens = 0;
    int fives = 0;
    int ones = 0;
    int count() const { return tens + fives + ones; }
    friend bool operator==(const CoinBurst&, const CoinBurst&) = default;
};

// What a second tap on an open pot collected.
struct CatCollected {
    bool collected = false; // false: nothing collectable in that place
    int charaId = -1;
    int coins = 0;
    CoinBurst burst;
    bool firstTime = false; // entered into the album now; a new-cat popup is queued
};

// What a touch outside collected.
struct FoodCollected {
    bool collected = false;
    int foodId = -1;
    int coins = 0;   // food 1 (the coin) only
    CoinBurst burst; // food 1 only
};

// The rules of touching cats and foods (`checkTouchChara`) on the places the judge filled:
// what a catch pays and where it goes. Opening a pot and freeing a place are the judge's own
// (EncounterJudge::openCat, releaseCat, releaseFood).
class PotCollection {
public:
    static constexpr int kMostFoods = numbers::kMostOfAFood; // of each food in the stock

    // A cat's coins: its c3 times the whole coin rate, at least 1 so its place stays taken.
    static int catCoinValue(int charaCoinBase, int coinRate);
    // A food's value outside: its c3 times the outside coin rate, at least 1.
    static int foodCoinValue(int foodValue, int subCoinRate);

    static CoinBurst coinBurst(int coins);

    // The cats collected so far: for each cat of the chara table that the album knows, its
    // count in the owned cats list (`collectedTotal`).
    static int collectedTotal(const Table& chara, const AlbumList& album, const OwnedList& cats);

    // Second tap on an open pot (EncounterJudge::takeCat): "haveMedal" +1, the coins to
    // "haveCoin" and "totalCoin", the cat counted in the owned list and, the first time,
    // entered in the album with the second `now` and its card queued. The place keeps its
    // value until released; the judge drops the schedule entry.
    static CatCollected collectCat(EncounterJudge& judge, int slot, std::int64_t now,
                                   UserInfo& info, OwnedList& cats, AlbumList& album,
                                   int& haveMedal);

    // A touch on a food outside (EncounterJudge::takeFood): "lastSubTime" := now; the coin
    // pays, any other food goes to the stock (at most kMostFoods of each).
    static FoodCollected collectFood(EncounterJudge& judge, int slot, std::int64_t now,
                                     UserInfo& info, OwnedList& foods);

    // The stock after a food was found outside: that food gains 1 (never food 1), and every
    // count is capped at kMostFoods.
    static void addFoundFood(OwnedList& foods, int foodId);
};

} // namespace game
