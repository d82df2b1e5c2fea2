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

// Takes `part` off the front of text; false (text as it was) when text does not start with it.
bool take(std::string_view& text, std::string_view part) {
    if (text.substr(0, part.size()) != part) {
        return false;
    }
    text.remove_prefix(part.size());
    return true;
}

// One cell as appendCell prints it: the number's shortest decimal text, nothing else (no
// blanks, no '+', no leading zeros), so that printing the value again gives the same bytes.
std::optional<std::int64_t> takeCell(std::string_view& text) {
    if (!take(text, kCellOpen)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(0, static_cast<std::size_t>(end - text.data()));
    char printed[24];
    const auto again = std::to_chars(printed, printed + sizeof printed, value);
    if (digits != std::string_view(printed, static_cast<std::size_t>(again.ptr - printed))) {
        return std::nullopt;
    }
    text.remove_prefix(digits.size());
    if (!take(text, kCellClose)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Schedule> ScheduleFile::fromWrittenText(std::string_view text) {
    if (!take(text, kHead) || !take(text, saved::kScheduleKey)) {
        return std::nullopt;
    }
    Schedule schedule;
    if (!take(text, kListEmpty)) {
        if (!take(text, kListOpen)) {
            return std::nullopt;
        }
        constexpr std::size_t kShortestEntry =
            kEntryOpen.size() + 3 * (kCellOpen.size() + 1 + kCellClose.size()) + kEntryClose.size();
        schedule.reserve(text.size() / kShortestEntry);
        do {
            if (!take(text, kEntryOpen)) {
                return std::nullopt;
            }
            const std::optional<std::int64_t> id = takeCell(text);
            const std::optional<std::int64_t> appearTime = id ? takeCell(text) : std::nullopt;
            const std::optional<std::int64_t> state = appearTime ? takeCell(text) : std::nullopt;
            if (!state || !fitsInt(*id) || !fitsInt(*state) || !take(text, kEntryClose)) {
                return std::nullopt;
            }
            schedule.push_back({static_cast<int>(*id), *appearTime, static_cast<int>(*state)});
        } while (!take(text, kListClose));
    }
    if (text != kTail) {
        return std::nullopt;
    }
    return schedule;
}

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
    return saved::readSavedFile(path, fromWrittenText, fromSaved).value_or(Schedule{});
}

bool ScheduleFile::write(const std::string& path, const Schedule& schedule) {
    return engine::AtomicFile::write(path, scheduleText(schedule));
}

} // namespace game
