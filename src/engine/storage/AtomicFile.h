#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole files read and written in one go. Writes never leave a half-written file behind: the
// data goes to a temporary file in the same folder, is flushed to disk and then renamed over
// the old file.
class AtomicFile {
public:
    // The whole file at a path, bytes as they are; nullopt when it cannot be opened or read.
    static std::optional<std::string> read(const std::string& path);

    // False (and a log line with the path and the reason) on any failure; the old file is then
    // untouched and no temporary file is left.
    static bool write(const std::string& path, std::string_view data);

    // Renames a file that could not be read to path + ".corrupt", replacing an older copy.
    static bool moveAside(const std::string& path);
};

} // namespace engine
