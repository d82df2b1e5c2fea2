/*
 * Ties the save folder to the engine's backups: the policy passes two checks as callbacks, one
 * picking files by suffix, one judging content. The restore call takes no path, so the folder must
 * be enabled before it.
 */
#include "game/data/SavedBackups.h"

#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveCommit.h"

namespace game::saved {
namespace {

constexpr std::string_view kPlistSuffix = ".plist";

bool isPropertyListName(std::string_view name) {
    // Strictly longer, so a bare ".plist" is refused and the subtraction below cannot wrap.
    return name.size() > kPlistSuffix.size() &&
           name.substr(name.size() - kPlistSuffix.size()) == kPlistSuffix;
}

} // namespace

bool isGoodSavedFile(std::string_view /*name*/, std::string_view data) {
    const std::optional<engine::plist::Value> value = engine::PropertyList::parse(data);
    return value && value->isDictionary();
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

} // namespace game::saved
