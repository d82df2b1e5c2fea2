#pragma once

#include "game/data/Table.h"

#include <cstdint>
#include <functional>

namespace engine {
class FileUtils;
class Preferences;
} // namespace engine

namespace game {

// The phone's local reminders: one when the running simmer has been over for an hour, and
// three "cats may be waiting" reminders after one, three and five days.
class Reminders {
public:
    // Schedules the reminders through the host activity, unless the player switched them off;
    // the time table is loaded only when they are on.
    static void schedule(const engine::Preferences& preferences, const engine::FileUtils& files,
                         std::int64_t now, const std::function<Table()>& loadTimeTable);
    // The same from the running game: the director's preferences, saved folder and clock, and
    // the packed time table.
    static void scheduleNow();
    // Withdraws every reminder id the game has ever used.
    static void cancelAll();

    // Seconds until the "simmer is over" reminder; 0 means none is due.
    static std::int64_t simmerReminderDelay(int selectTimeId, std::int64_t startTime,
                                            const Table& timeTable, std::int64_t now);
};

} // namespace game
