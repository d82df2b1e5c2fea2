#include "game/data/SavedBackups.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/AlbumListFile.h"
#include "game/data/OwnedListFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/ScheduleFile.h"
#include "game/data/ShareListFile.h"
#include "game/data/UserInfo.h"

#include <filesystem>
#include <system_error>

namespace game::saved {
namespace {

constexpr std::string_view kTag = "SavedFiles";
constexpr std::string_view kPlistSuffix = ".plist";

bool isPropertyListName(std::string_view name) {
    // Strictly longer, so a bare ".plist" is refused and the subtraction below cannot wrap.
    return name.size() > kPlistSuffix.size() &&
           name.substr(name.size() - kPlistSuffix.size()) == kPlistSuffix;
}

const OwnedFile* ownedFileNamed(std::string_view name) {
    for (const OwnedFile& kind : kOwnedFiles) {
        if (kind.file == name) {
            return &kind;
        }
    }
    return nullptr;
}

// Whether the reader of the file of this name takes the dictionary; files without a reader of
// their own here (the preference store) need only be a dictionary.
bool readableAs(std::string_view name, const engine::plist::Value& root) {
    if (name == kUserInfo) {
        return UserInfo::fromSaved(root).has_value();
    }
    if (const OwnedFile* kind = ownedFileNamed(name)) {
        return OwnedListFile::fromSaved(root, *kind).has_value();
    }
    if (name == kAlbumChara || name == kAlbumSub) {
        return AlbumListFile::fromSaved(root).has_value();
    }
    if (name == kTimeSchedule || name == kTimeScheduleSub) {
        return ScheduleFile::fromSaved(root).has_value();
    }
    if (name == kTweetChara) {
        return ShareListFile::fromSaved(root).has_value();
    }
    return root.isDictionary();
}

} // namespace

bool isGoodSavedFile(std::string_view name, std::string_view data) {
    // A schedule as the game writes it is good when its own reader takes it, as it is when
    // the property-list reader and fromSaved take it: no tree of its values is built.
    if ((name == kTimeSchedule || name == kTimeScheduleSub) &&
        ScheduleFile::fromWrittenText(data)) {
        return true;
    }
    const std::optional<engine::plist::Value> value = engine::PropertyList::parse(data);
    return value && value->isDictionary() && readableAs(name, *value);
}

bool holdsReachableValues(std::string_view name, std::string_view data) {
    const std::optional<engine::plist::Value> value = engine::PropertyList::parse(data);
    if (!value || !value->isDictionary() || !readableAs(name, *value)) {
        return false;
    }
    if (name == kUserInfo) {
        return UserInfo::holdsReachableValues(*value);
    }
    if (const OwnedFile* kind = ownedFileNamed(name)) {
        return OwnedListFile::holdsReachableCounts(*value, *kind);
    }
    return true;
}

engine::SaveBackups::Policy backupPolicy() {
    engine::SaveBackups::Policy policy;
    policy.generations = kBackupGenerations;
    policy.keeps = isPropertyListName;
    policy.isGood = isGoodSavedFile;
    return policy;
}

std::vector<std::string> openSavedFolder(const std::string& writablePath) {
    engine::SaveCommit::recover(writablePath);
    engine::SaveBackups::enable(writablePath, backupPolicy());
    return engine::SaveBackups::restore();
}

bool readSavedRoot(const std::string& path,
                   const std::function<bool(const engine::plist::Value&)>& take) {
    return readSavedRoot(path, nullptr, take);
}

bool readSavedRoot(const std::string& path, const std::function<bool(std::string_view)>& quick,
                   const std::function<bool(const engine::plist::Value&)>& take) {
    // A second pass reads the copy put back by the first.
    for (int pass = 0; pass < 2; ++pass) {
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        if (!std::filesystem::exists(status)) {
            return false;
        }
        if (!std::filesystem::is_regular_file(status)) {
            engine::logTagged(engine::LogLevel::Error, kTag, "%s is not a file", path.c_str());
            return false;
        }
        const std::optional<std::string> content = engine::AtomicFile::read(path);
        if (!content) {
            // Not a broken file, only one we cannot read now: leave it where it is.
            engine::logTagged(engine::LogLevel::Error, kTag, "cannot read %s", path.c_str());
            return false;
        }
        if (quick && quick(*content)) {
            return true;
        }
        const std::optional<engine::plist::Value> root = engine::PropertyList::parse(*content);
        if (root && root->isDictionary() && take(*root)) {
            return true;
        }
        engine::logTagged(engine::LogLevel::Warning, kTag, "%s cannot be read", path.c_str());
        if (pass == 0 && engine::SaveBackups::restoreFile(path)) {
            continue;
        }
        engine::AtomicFile::moveAside(path);
        return false;
    }
    return false;
}

} // namespace game::saved
