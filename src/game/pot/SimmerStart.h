#pragma once

#include "game/data/OwnedListFile.h"
#include "game/data/ScheduleFile.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/pot/PotTuning.h"
#include "game/pot/PotView.h"

#include <cstdint>
#include <optional>

namespace engine {
class Random;
}

namespace game {

// A time option of the time table: the coins the player must hold and the simmer's length.
struct SimmerOption {
    int threshold = -1; // -1 both when the table has no such option
    int minutes = -1;
    static SimmerOption find(const Table& time, int timeId);
};

// What the added food does to a simmer: its rarity multiplies every cat's rarity term, and for
// its c7 seconds from the start the cats come five times as fast. The coin (food 1) is what a
// simmer without a food uses: it brings no speed-up.
struct FoodBoost {
    int rate = 1;
    std::int64_t left = 0; // seconds of faster arrivals left now (0 or less: over)
    static FoodBoost of(const Table& gomi, int foodId, std::int64_t start, std::int64_t now);
};

// What starting or re-rolling a simmer needs. The tables are the pot screen's own.
struct SimmerStartRequest {
    const Table& time;
    const Table& rare;
    const Table& chara;
    const Table& gomi;
    const PotTuning& tuning;
    PotView view = PotView::Front;
    int pendingTimeId = -1;  // the time option asked for
    int chosenFood = 1;      // "setFoodId" as the time dialog left it (0: none chosen)
    std::int64_t start = 0;  // the simmer's start second
    std::int64_t now = 0;    // the current second
    bool regenerate = false; // a re-roll of the running simmer (screen build, item bought, share)
    int collectedTotal = 0;
};

// What the screen does after a start: which files to write and what to show.
struct SimmerStartOutcome {
    bool started = false;            // false: too few coins for the option, nothing changed
    bool writeFoods = false;         // one of the chosen food was used up: write "havefood.plist"
    bool writeCharaSchedule = false; // write "timeschedule.plist"
    bool writeSubSchedule = false;   // write "timeschedule2.plist"
    std::optional<float> foodTimer;  // the food countdown to run, when the start changed it
    int foodPictureId = 0; // front view: the added food whose small picture shows (0 none)
};

// The rules of starting a simmer from the time dialog, or re-rolling the running one
// (`changeTimeDoneAction`). Coins are never taken: the option's threshold only gates it.
class SimmerStart {
public:
    // On a start: "startTime", "selectTimeId" and (when a food was chosen) "selectItemId" are
    // set in info; the chosen food loses one (never below 0; food 1 is never used up); the
    // front view rolls the chara schedule (not when the option is unknown), the back view
    // the sub schedule. The screen then resets "setFoodId" to 0 and writes the files named in
    // the outcome ("userinfo.plist" whenever started).
    static SimmerStartOutcome run(const SimmerStartRequest& request, UserInfo& info,
                                  OwnedList& foods, Schedule& charaSchedule, Schedule& subSchedule,
                                  engine::Random& random);
};

} // namespace game
