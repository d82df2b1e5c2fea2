/*
 * Reads, checks, merges and writes the saved values through one list of field descriptions,
 * kFields, so that the loops handle 64-bit seconds and ints alike. Reading runs from readSaved
 * into fromSaved, which clamps each number to its range. Saving runs through takeSaved, which
 * refreshes the values the caller does not own, and then write. The file is what the separate
 * copies share, so a copy can change while it is being saved.
 */
#include "game/data/UserInfo.h"

#include "engine/core/WallClock.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedNumber.h"
#include "game/data/SavedRanges.h"

#include <array>

namespace game {

namespace {

// A value is either a 64-bit second or an int, with the range the game keeps it in.
struct SavedField {
    const char* key;
    // Exactly one of the two member pointers is set in each entry and the other is null; the loops
    // test second to choose the type.
    std::int64_t UserInfo::*second;
    int UserInfo::*number;
    UserInfo::Field bit;
    saved::Range range;
};

// The order every writer uses.
constexpr std::array<SavedField, 9> kFields{{
    {"initTime", &UserInfo::initTime, nullptr, UserInfo::kInitTime, saved::kMoments},
    {"tweetTime", &UserInfo::tweetTime, nullptr, UserInfo::kTweetTime, saved::kMoments},
    {"lastSubTime", &UserInfo::lastSubTime, nullptr, UserInfo::kLastSubTime, saved::kMoments},
    {"startTime", &UserInfo::startTime, nullptr, UserInfo::kStartTime, saved::kMoments},
    {"haveCoin", nullptr, &UserInfo::haveCoin, UserInfo::kHaveCoin, saved::kCoins},
    {"totalCoin", nullptr, &UserInfo::totalCoin, UserInfo::kTotalCoin, saved::kCoins},
    {"selectTimeId", nullptr, &UserInfo::selectTimeId, UserInfo::kSelectTimeId,
     saved::kTimeOptions},
    {"readLetter", nullptr, &UserInfo::readLetter, UserInfo::kReadLetter, saved::kLettersRead},
    {"selectItemId", nullptr, &UserInfo::selectItemId, UserInfo::kSelectItemId,
     saved::kSimmerFoods},
}};

// The value of a field as it is saved: a second 64 bits wide, any other an int.
std::optional<std::int64_t> savedValue(const SavedField& field, const engine::plist::Value& value) {
    // The width matters: a second read as an int could not go past 2147483647.
    if (field.second != nullptr) {
        return readSavedInt64(value);
    }
    if (const std::optional<int> number = readSavedInt(value)) {
        return *number;
    }
    return std::nullopt;
}

// A moment as it is stored: never before 1970, never past the clock's last second.
std::int64_t toSavedSecond(std::int64_t now) {
    return engine::keptSecond(now);
}

} // namespace

UserInfo UserInfo::firstStart(std::int64_t now) {
    UserInfo info;
    info.initTime = toSavedSecond(now);
    info.lastSubTime = toSavedSecond(now);
    // These two hold the same -1 as a copy without a file.
    info.tweetTime = -1;
    info.startTime = -1;
    info.haveCoin = 0;
    info.totalCoin = 0;
    info.selectTimeId = -1;
    // Makes the level 1, whereas the no-file default of -1 would make it 0.
    info.readLetter = 0;
    info.selectItemId = 0;
    return info;
}

std::optional<UserInfo> UserInfo::fromSaved(const engine::plist::Value& root) {
    if (!root.isDictionary()) {
        return std::nullopt;
    }
    UserInfo info;
    for (const SavedField& field : kFields) {
        const engine::plist::Value* value = root.get(field.key);
        if (value == nullptr) {
            continue;
        }
        const std::optional<std::int64_t> number = savedValue(field, *value);
        // One unreadable value rejects the whole dictionary, so no half-filled copy is returned. A
        // number that is merely out of range is clamped below instead.
        if (!number) {
            return std::nullopt;
        }
        // Every range lies within an int but for the seconds'.
        const std::int64_t kept = field.range.clamp(*number);
        if (field.second != nullptr) {
            info.*field.second = kept;
        } else {
            info.*field.number = static_cast<int>(kept);
        }
    }
    return info;
}

// Stricter than fromSaved: a number one past its range is clamped there but refused here. A
// missing key passes, as it would simply take its default.
bool UserInfo::holdsReachableValues(const engine::plist::Value& root) {
    for (const SavedField& field : kFields) {
        if (const engine::plist::Value* value = root.get(field.key)) {
            const std::optional<std::int64_t> number = savedValue(field, *value);
            if (!number || !field.range.holds(*number)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<UserInfo> UserInfo::readSaved(const std::string& path) {
    // fromSaved does the parsing, so its nullopt is what makes a file count as unreadable.
    return saved::readSavedFile(path, fromSaved);
}

UserInfo UserInfo::read(const std::string& path) {
    return readSaved(path).value_or(noFile());
}

bool UserInfo::write(const std::string& path) const {
    engine::plist::Value root = engine::plist::Value::makeDictionary();
    // The keys are set in list order, which gives the file its fixed order. Ranges are not applied
    // in this loop; they are applied on reading.
    for (const SavedField& field : kFields) {
        root.set(field.key, field.second != nullptr ? savedInt64Text(this->*field.second)
                                                    : savedIntText(this->*field.number));
    }
    return engine::PropertyList::writeFile(path, root);
}

void UserInfo::takeSaved(const std::string& path, Fields owned) {
    // A writer that owns all nine values has nothing to take, so the file is not read. The mask
    // ignores bits beyond the nine.
    if ((owned & kAllFields) == kAllFields) {
        return;
    }
    const std::optional<UserInfo> saved = readSaved(path);
    if (!saved) {
        return;
    }
    for (const SavedField& field : kFields) {
        // With owned = kHaveCoin | kTotalCoin (16 + 32 = 48) the two coin values stay and the
        // other seven come from the file. The ownership test is repeated in the second branch
        // because an owned second also gets there, and its number pointer is null.
        if ((owned & field.bit) == 0 && field.second != nullptr) {
            this->*field.second = (*saved).*field.second;
        } else if ((owned & field.bit) == 0) {
            this->*field.number = (*saved).*field.number;
        }
    }
}

bool UserInfo::save(const std::string& path, Fields owned) {
    // Must come before the write, or this copy's stale values would replace what other writers
    // saved. The copy keeps the values it took even when the write then fails.
    takeSaved(path, owned);
    return write(path);
}

} // namespace game
