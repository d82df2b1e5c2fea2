#include "game/data/UserInfo.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedNumber.h"

#include <array>

namespace game {

namespace {

struct SavedField {
    const char* key;
    int UserInfo::*member;
    UserInfo::Field bit;
};

// The order every writer uses.
constexpr std::array<SavedField, 9> kFields{{
    {"initTime", &UserInfo::initTime, UserInfo::kInitTime},
    {"tweetTime", &UserInfo::tweetTime, UserInfo::kTweetTime},
    {"lastSubTime", &UserInfo::lastSubTime, UserInfo::kLastSubTime},
    {"startTime", &UserInfo::startTime, UserInfo::kStartTime},
    {"haveCoin", &UserInfo::haveCoin, UserInfo::kHaveCoin},
    {"totalCoin", &UserInfo::totalCoin, UserInfo::kTotalCoin},
    {"selectTimeId", &UserInfo::selectTimeId, UserInfo::kSelectTimeId},
    {"readLetter", &UserInfo::readLetter, UserInfo::kReadLetter},
    {"selectItemId", &UserInfo::selectItemId, UserInfo::kSelectItemId},
}};

// Stored moments are 32-bit like every other saved value.
int toSavedSecond(std::int64_t now) {
    return static_cast<int>(now);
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
    UserInfo info;
    for (const SavedField& field : kFields) {
        if (const engine::plist::Value* value = root->get(field.key)) {
            if (const std::optional<int> number = readSavedInt(*value)) {
                info.*field.member = *number;
            }
        }
    }
    return info;
}

UserInfo UserInfo::read(const std::string& path) {
    return readSaved(path).value_or(noFile());
}

bool UserInfo::write(const std::string& path) const {
    engine::plist::Value root = engine::plist::Value::makeDictionary();
    for (const SavedField& field : kFields) {
        root.set(field.key, savedIntText(this->*field.member));
    }
    return engine::PropertyList::writeFile(path, root);
}

void UserInfo::takeSaved(const std::string& path, Fields owned) {
    if ((owned & kAllFields) == kAllFields) {
        return;
    }
    const std::optional<UserInfo> saved = readSaved(path);
    if (!saved) {
        return;
    }
    for (const SavedField& field : kFields) {
        if ((owned & field.bit) == 0) {
            this->*field.member = (*saved).*field.member;
        }
    }
}

bool UserInfo::save(const std::string& path, Fields owned) {
    takeSaved(path, owned);
    return write(path);
}

} // namespace game
