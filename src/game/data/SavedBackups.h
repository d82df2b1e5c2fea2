#pragma once

#include "engine/storage/SaveBackups.h"

#include <string>
#include <string_view>

namespace game::saved {

// Generations of every saved property list kept in "backups/".
inline constexpr int kBackupGenerations = 3;

// Keeps the property lists of the writable folder; a good one parses and holds a dictionary,
// as every file the game writes does.
engine::SaveBackups::Policy backupPolicy();
bool isGoodSavedFile(std::string_view name, std::string_view data);

// At start, before anything is read: completes a commit cut short (and removes stale
// temporaries), keeps copies from now on and restores what cannot be read. The names restored
// (the player is told over the first screen after the splash).
std::vector<std::string> openSavedFolder(const std::string& writablePath);

} // namespace game::saved
