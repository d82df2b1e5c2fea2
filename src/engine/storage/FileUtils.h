#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds content files along the search paths (the packed resources) and knows the writable
// folder where the saved state lives.
class FileUtils {
public:
    // Relative folders are taken from the working folder of this moment, once.
    FileUtils(const std::vector<std::string>& searchPaths, const std::string& writablePath);

    // Absolute names come back as they are. Otherwise the first search path holding the file,
    // then the writable folder; when none holds it, the name joined to the first search path.
    std::string fullPathForFilename(const std::string& name) const;

    // A file (not a folder) at a full path, or under a name that one of the search paths or the
    // writable folder holds.
    bool isFileExist(const std::string& path) const;

    // Ends with '/'; the folder is created when it is missing.
    const std::string& getWritablePath() const;

    // The whole file, bytes as they are; nullopt when it cannot be read.
    std::optional<std::string> readFile(const std::string& path) const;

    void addSearchPath(const std::string& path);

    // Forgets the remembered name look-ups (after files were added or removed).
    void purgeCachedEntries();

private:
    std::optional<std::string> findFile(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> foundPaths_;
};

} // namespace engine
