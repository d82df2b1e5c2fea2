/*
 * Loads and stores the player's record through one list of fields, kFields, which pairs each key
 * with its member and ownership bit; reading, writing and merging all loop over it. A save first
 * refreshes the fields the caller does not own from the file, then writes the whole record. A new
 * saved value needs an entry in that list, or none of these loops will see it.
 */
#include "game/data/UserInfo.h"

#include "engine/core/WallClock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedNumber.h"

#include <array>

namespace game {

namespace {

// A value is either a 64-bit second or an int.
struct SavedField {
    const char* key;
    // Exactly one of the two member pointers is set in each entry. The loops test this one and use
    // the other when it is null, so an entry with neither would dereference a null member pointer.
    std::int64_t UserInfo::*second;
    int UserInfo::*number;
    UserInfo::Field bit;
};

// The order every writer uses.
constexpr std::array<SavedField, 9> kFields{{
    {"initTime", &UserInfo::initTime, nullptr, UserInfo::kInitTime},
    {"tweetTime", &UserInfo::tweetTime, nullptr, UserInfo::kTweetTime},
    {"lastSubTime", &UserInfo::lastSubTime, nullptr, UserInfo::kLastSubTime},
    {"startTime", &UserInfo::startTime, nullptr, UserInfo::kStartTime},
    {"haveCoin", nullptr, &UserInfo::haveCoin, UserInfo::kHaveCoin},
    {"totalCoin", nullptr, &UserInfo::totalCoin, UserInfo::kTotalCoin},
    {"selectTimeId", nullptr, &UserInfo::selectTimeId, UserInfo::kSelectTimeId},
    {"readLetter", nullptr, &UserInfo::readLetter, UserInfo::kReadLetter},
    {"selectItemId", nullptr, &UserInfo::selectItemId, UserInfo::kSelectItemId},
}};

// A moment as it is stored: never before 1970, never past the clock's last second.
std::int64_t toSavedSecond(std::int64_t now) {
    return engine::keptSecond(now);
}

} // namespace

UserInfo UserInfo::firstStart(std::int64_t now) {
    UserInfo info;
    info.initTime = toSavedSecond(now);
    info.lastSubTime = toSavedSecond(now);
    info.tweetTime = -1;
    info.startTime = -1;
    info.haveCoin = 0;
    info.totalCoin = 0;
    info.selectTimeId = -1;
    info.readLetter = 0;
    info.selectItemId = 0;
    return info;
}

std::optional<UserInfo> UserInfo::readSaved(const std::string& path) {
    const std::optional<engine::plist::Value> root = engine::PropertyList::readFile(path);
    if (!root) {
        return std::nullopt;
    }
    if (!root->isDictionary()) {
        // A property list of another shape holds nothing of ours; keep it aside all the same.
        engine::AtomicFile::moveAside(path);
        return std::nullopt;
    }
    // Starts from the member defaults, and a missing key or unreadable value leaves its default in
    // place. One bad value therefore does not reject the rest of the file.
    UserInfo info;
    for (const SavedField& field : kFields) {
        if (const engine::plist::Value* value = root->get(field.key)) {
            if (field.second != nullptr) {
                if (const std::optional<std::int64_t> second = readSavedInt64(*value)) {
                    info.*field.second = *second;
                }
            } else if (const std::optional<int> number = readSavedInt(*value)) {
                info.*field.number = *number;
            }
        }
    }
    return info;
}

UserInfo UserInfo::read(const std::string& path) {
    // noFile also stands in for a file that could not be parsed or holds no dictionary.
    return readSaved(path).value_or(noFile());
}

bool UserInfo::write(const std::string& path) const {
    engine::plist::Value root = engine::plist::Value::makeDictionary();
    for (const SavedField& field : kFields) {
        root.set(field.key, field.second != nullptr ? savedInt64Text(this->*field.second)
                                                    : savedIntText(this->*field.number));
    }
    return engine::PropertyList::writeFile(path, root);
}

// Fields whose bit is in owned keep their value in memory and the rest are taken from the file:
// with owned = kHaveCoin, haveCoin stays and totalCoin is replaced. A field that is not owned and
// is missing from the file becomes its default, not the value held here. Without a readable file
// nothing changes.
void UserInfo::takeSaved(const std::string& path, Fields owned) {
    if ((owned & kAllFields) == kAllFields) {
        return;
    }
    const std::optional<UserInfo> saved = readSaved(path);
    if (!saved) {
        return;
    }
    for (const SavedField& field : kFields) {
        // The bit is tested again in the second branch because a plain else would also catch owned
        // seconds, whose number pointer is null.
        if ((owned & field.bit) == 0 && field.second != nullptr) {
            this->*field.second = (*saved).*field.second;
        } else if ((owned & field.bit) == 0) {
            this->*field.number = (*saved).*field.number;
        }
    }
}

bool UserInfo::save(const std::string& path, Fields owned) {
    // Must come before the write, which stores every field and would otherwise put back old values
    // of those the caller does not own.
    takeSaved(path, owned);
    return write(path);
}

} // namespace game
