#include "game/data/ScheduleFile.h"

#include "game/data/ListFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/SavedNumber.h"

namespace game {

Schedule ScheduleFile::read(const std::string& path) {
    Schedule schedule;
    for (const ListFile::Row& row : ListFile::readRows(path, saved::kScheduleKey, 3, 3)) {
        if (fitsInt(row[0]) && fitsInt(row[2])) {
            schedule.push_back({static_cast<int>(row[0]), row[1], static_cast<int>(row[2])});
        }
    }
    return schedule;
}

bool ScheduleFile::write(const std::string& path, const Schedule& schedule) {
    std::vector<ListFile::Row> rows;
    rows.reserve(schedule.size());
    for (const ScheduleEntry& entry : schedule) {
        rows.push_back({entry.id, entry.appearTime, entry.state});
    }
    return ListFile::writeRows(path, saved::kScheduleKey, rows);
}

} // namespace game
