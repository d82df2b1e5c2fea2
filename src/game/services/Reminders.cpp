/*
 * Turns the saved simmer and the clock into delayed notifications, which the host activity shows.
 * `scheduleNow` collects the inputs from the director and passes them to `schedule`, which asks
 * `simmerReminderDelay` for the one delay that depends on the save. The ids passed to `show` are
 * what `cancelAll` later withdraws by.
 */
#include "game/services/Reminders.h"

#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/data/UserInfo.h"
#include "platform/ActivityAccessor.h"

#include <string>

namespace game {
namespace {

constexpr const char* kSimmerOverText = "煮込みが終わってるよ！新しくミルモコを煮込もう！";
constexpr const char* kCatsWaitingText = "土鍋にネコが閉じ込められてるかも。。";
constexpr std::int64_t kHour = 3600;

void show(const std::string& text, std::int64_t delay, const std::string& id) {
    platform::ActivityAccessor::doFunctionWithArg("showLocalNotification", text,
                                                  std::to_string(delay), id, "");
}

} // namespace

std::int64_t Reminders::simmerReminderDelay(int selectTimeId, std::int64_t startTime,
                                            const Table& timeTable, std::int64_t now) {
    if (selectTimeId <= 0) {
        return 0;
    }
    // Stays -1 when the table has no such row, which then falls back to a plain hour like a row
    // with less than one minute.
    std::int64_t minutes = -1;
    if (const TableRow* row = findRow(timeTable, selectTimeId)) {
        minutes = cellInt(*row, col::time::kMinutes);
    }
    // Started at 1000 with 30 minutes, at 1600 there are 1200 seconds left, plus the hour: 4800.
    // If the hour after the end has already passed, the result is negative and one hour from now
    // is used instead.
    std::int64_t delay = minutes >= 1 ? startTime + minutes * 60 - now + kHour : kHour;
    return delay < 0 ? kHour : delay;
}

void Reminders::schedule(const engine::Preferences& preferences, const engine::FileUtils& files,
                         std::int64_t now, const std::function<Table()>& loadTimeTable) {
    // A missing key counts as on.
    if (preferences.getIntegerForKey(keys::kNoticeFlag, 1) != 1) {
        return;
    }
    Table timeTable = loadTimeTable();
    std::string path = saved::pathIn(files.getWritablePath(), saved::kUserInfo);
    // Without a saved game there is no simmer to ask about; the three reminders below are
    // scheduled all the same.
    if (files.isFileExist(path)) {
        UserInfo info = UserInfo::read(path);
        std::int64_t delay = simmerReminderDelay(info.selectTimeId, info.startTime, timeTable, now);
        if (delay != 0) {
            show(kSimmerOverText, delay, "999");
        }
    }
    show(kCatsWaitingText, 86400, "990");
    show(kCatsWaitingText, 259200, "991");
    show(kCatsWaitingText, 432000, "992");
}

void Reminders::cancelAll() {
    // Must contain each id `schedule` uses, so a new reminder needs its id added here. "998" is
    // withdrawn although `schedule` does not use it.
    for (const char* id : {"999", "998", "990", "991", "992"}) {
        platform::ActivityAccessor::doFunctionWithArg("cancelLocalNotification", id, "", "", "");
    }
}

void Reminders::scheduleNow() {
    engine::Director* director = engine::Director::get();
    if (!director) {
        return;
    }
    schedule(director->preferences(), director->files(), director->wallClock().now(),
             [] { return TableLoader::loadPacked(tables::kTime); });
}

} // namespace game
