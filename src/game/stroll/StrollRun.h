#pragma once

#include "game/data/OwnedListFile.h"
#include "game/data/UserInfo.h"
#include "game/stroll/StrollStamina.h"

namespace game {

// The run values kept in the preferences for a restore ("end", "score", "specialScore",
// "stepCount", "charaBgPosition").
struct StrollRunState {
    bool ended = false;
    int score = 0;
    int specialScore = 0;
    int stepCount = 1;
    int charaBgPosition = 0;

    friend bool operator==(const StrollRunState&, const StrollRunState&) = default;
};

// The run a stroll starts with. Without "forcePause" it is fresh. With it, a stored run that
// has points goes on one panel back from where it stood (panel 3 from panel 0); a stored run
// without points, one that had already ended, or one whose values cannot belong to a run (a
// negative or more than five-digit count, a panel beyond the four, no step drawn) starts fresh.
StrollRunState restoreStrollRun(bool forcePause, const StrollRunState& stored);

// What the owned goods do: goods 1 a slower drain, goods 2 a better rest, goods 3 a shield.
// Other ids and goods owned 0 times do nothing.
StrollGoodsEffect strollGoodsEffect(const OwnedList& goods);

// The stroll's records in the preferences.
struct StrollRecords {
    int best = 0;  // "bestscore"
    int total = 0; // "totalscore"
};

// A settled run: the purse and the food stock to write back, the records, and whether cheese
// was stored (for the food album).
struct StrollSettlement {
    UserInfo info;
    OwnedList food;
    StrollRecords records;
    bool cheeseStored = false;
};

// Pays a run out: its acorn points into "haveCoin" (never "totalCoin"), its cheese into the food
// stock's cheese entry, every food count held within 0..10, and the records. A stock without a
// cheese entry gains one when cheese was found. Entries of ids the game does not know stay as
// they are.
StrollSettlement settleStrollRun(const UserInfo& info, const OwnedList& food, int score, int cheese,
                                 const StrollRecords& records);

} // namespace game
