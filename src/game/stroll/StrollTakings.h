#pragma once

#include "game/data/OwnedListFile.h"
#include "game/data/UserInfo.h"
#include "game/stroll/StrollRun.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Preferences;
}

namespace game {

// What a run has gathered and not been paid yet. From its build until it is settled a run is
// open: "inMiniGame" is true and "score" and "specialScore" hold its takings so far, written
// whenever they change and again when the app goes to the background. A run the app never came
// back to is still open at the next start, and is paid then.
struct StrollTakings {
    int score = 0;  // acorn points
    int cheese = 0; // pieces of cheese

    friend bool operator==(const StrollTakings&, const StrollTakings&) = default;
};

// Marks the run open with its takings so far and flushes the preferences.
void keepStrollTakings(engine::Preferences& prefs, const StrollTakings& takings);

// The takings of the open run, or nullopt when no run is open. A count that cannot belong to a
// run (negative, or beyond the five digits of a counter) reads as 0.
std::optional<StrollTakings> openStrollTakings(const engine::Preferences& prefs);

// Pays a run out as one commit: the acorns into "haveCoin" of `info`, the cheese into `food`
// (both then written whole), the cheese into the food album, the records, and the run closed
// with its restore values reset. Either all of it reaches the disk or none, so a run is paid
// exactly once however the app ends. `now` dates a first cheese in the album.
StrollSettlement payStrollRun(const std::string& writablePath, engine::Preferences& prefs,
                              const UserInfo& info, const OwnedList& food,
                              const StrollTakings& takings, std::int64_t now);

// At a start (and before a new run would take the record's place): pays a run left open by
// an app that never came back to it, over the purse and the food stock as they are saved now.
// Without a saved purse the purse of a first start is paid into. True when a run was paid.
bool settleLeftStrollRun(const std::string& writablePath, engine::Preferences& prefs,
                         std::int64_t now);

} // namespace game
