#pragma once

#include "engine/storage/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One schedule entry: a cat (chara schedule) or a food (schedule outside) due at appearTime.
struct ScheduleEntry {
    enum State : int { kWaiting = 0, kShown = 1, kCollected = 2 };

    int id = 0;
    std::int64_t appearTime = 0;
    int state = kWaiting;
    friend bool operator==(const ScheduleEntry&, const ScheduleEntry&) = default;
};
using Schedule = std::vector<ScheduleEntry>;

// "timeschedule.plist" and "timeschedule2.plist", key "timeSchedule".
class ScheduleFile {
public:
    // The entries of a saved dictionary; nullopt when one is not three saved numbers whose id
    // and state fit an int (the file cannot be read).
    static std::optional<Schedule> fromSaved(const engine::plist::Value& root);
    // The entries of a text laid out exactly as write() lays it out, read without building a
    // tree of property-list values (ten thousand entries are thirty thousand of them); nullopt
    // for any other text, which may still be a good file for the property-list reader and
    // fromSaved. What it gives is what they give: it takes only the bytes write() would print
    // for the entries it gives.
    static std::optional<Schedule> fromWrittenText(std::string_view text);
    // A missing file gives an empty schedule, as does an unreadable one without a good copy
    // (saved::readSavedFile).
    static Schedule read(const std::string& path);
    static bool write(const std::string& path, const Schedule& schedule);
};

} // namespace game
