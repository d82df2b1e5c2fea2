#include "game/data/UserInfo.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedNumber.h"

#include <array>

namespace game {

namespace {

struct Field {
    const char* key;
    int UserInfo::*member;
};

// The order every writer uses.
constexpr std::array<Field, 9> kFields{{
    {"initTime", &UserInfo::initTime},
    {"tweetTime", &UserInfo::tweetTime},
    {"lastSubTime", &UserInfo::lastSubTime},
    {"startTime", &UserInfo::startTime},
    {"haveCoin", &UserInfo::haveCoin},
    {"totalCoin", &UserInfo::totalCoin},
    {"selectTimeId", &UserInfo::selectTimeId},
    {"readLetter", &UserInfo::readLetter},
    {"selectItemId", &UserInfo::selectItemId},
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
    for (const Field& field : kFields) {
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
    for (const Field& field : kFields) {
        root.set(field.key, savedIntText(this->*field.member));
    }
    return engine::PropertyList::writeFile(path, root);
}

} // namespace game
