#include "game/data/ScheduleFile.h"

#include "engine/storage/AtomicFile.h"
#include "game/data/ListFile.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedFiles.h"
#include "game/data/SavedNumber.h"

#include <charconv>
#include <string_view>

namespace game {

namespace {

// The text the property-list writer prints for { "timeSchedule": [[id, time, state], ...] },
// written straight out: a schedule can hold ten thousand entries, and building and printing a
// tree of thirty thousand text nodes for it took longer than a frame. The bytes are the same,
// indentation included, so either writer's file reads back with the same reader.
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                   "<plist version=\"1.0\">\n"
                                   "    <dict>\n"
                                   "        <key>";
constexpr std::string_view kListOpen = "</key>\n        <array>\n";
constexpr std::string_view kListEmpty = "</key>\n        <array/>\n";
constexpr std::string_view kTail = "    </dict>\n</plist>\n";
constexpr std::string_view kEntryOpen = "            <array>\n";
constexpr std::string_view kEntryClose = "            </array>\n";
constexpr std::string_view kListClose = "        </array>\n";
constexpr std::string_view kCellOpen = "                <string>";
constexpr std::string_view kCellClose = "</string>\n";

// A decimal cell as savedInt64Text gives it: digits and an optional '-', nothing to escape.
void appendCell(std::string& out, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out += kCellOpen;
    out.append(digits, result.ptr);
    out += kCellClose;
}

std::string scheduleText(const Schedule& schedule) {
    constexpr std::size_t kEntryBytes = 160; // three ten-digit cells and their tags
    std::string out;
    out.reserve(kHead.size() + 64 + schedule.size() * kEntryBytes);
    out += kHead;
    out += saved::kScheduleKey;
    if (schedule.empty()) {
        out += kListEmpty;
    } else {
        out += kListOpen;
        for (const ScheduleEntry& entry : schedule) {
            out += kEntryOpen;
            appendCell(out, entry.id);
            appendCell(out, entry.appearTime);
            appendCell(out, entry.state);
            out += kEntryClose;
        }
        out += kListClose;
    }
    out += kTail;
    return out;
}

} // namespace

std::optional<Schedule> ScheduleFile::fromSaved(const engine::plist::Value& root) {
    const std::optional<std::vector<ListFile::Row>> rows =
        ListFile::rowsOf(root, saved::kScheduleKey, 3, 3);
    if (!rows) {
        return std::nullopt;
    }
    Schedule schedule;
    schedule.reserve(rows->size());
    for (const ListFile::Row& row : *rows) {
        if (!fitsInt(row[0]) || !fitsInt(row[2])) {
            return std::nullopt;
        }
        schedule.push_back({static_cast<int>(row[0]), row[1], static_cast<int>(row[2])});
    }
    return schedule;
}

Schedule ScheduleFile::read(const std::string& path) {
    return saved::readSavedFile(path, fromSaved).value_or(Schedule{});
}

bool ScheduleFile::write(const std::string& path, const Schedule& schedule) {
    return engine::AtomicFile::write(path, scheduleText(schedule));
}

} // namespace game
