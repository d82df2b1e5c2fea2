#pragma once

#include <string>

namespace runtime {

// The write-fault hook of the crash and disk-full tests, set from MIRUMOKO_WRITE_FAULT:
//   trace    every step that changes the disk is logged, numbered from 1, with its commit
//   kill:N   the game is killed (SIGKILL) just before step N
//   full:N   step N and every later one fail as on a full disk (ENOSPC)
// Empty or unset: no hook. False, with the reason in error, for any other text.
bool installWriteFault(const std::string& setting, std::string& error);

} // namespace runtime
