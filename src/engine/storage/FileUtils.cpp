#include "engine/storage/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveCommit.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kTag = "FileUtils";

// A folder as the files are found under it: absolute, so that a full path found once is final
// (looking it up again, or reading it, finds the same file) and does not depend on the working
// folder of later moments; ends with '/'.
std::string asFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, error);
    std::string folder = error ? path : absolute.string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void createFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return;
    }
    std::filesystem::create_directories(path, error);
    if (error) {
        logTagged(LogLevel::Error, kTag, "cannot create the writable folder %s: %s", path.c_str(),
                  error.message().c_str());
    }
}

} // namespace

FileUtils::FileUtils(const std::vector<std::string>& searchPaths, const std::string& writablePath)
    : writablePath_(asFolder(writablePath)) {
    for (const auto& path : searchPaths) {
        searchPaths_.push_back(asFolder(path));
    }
    createFolder(writablePath_);
}

std::optional<std::string> FileUtils::findFile(const std::string& name) const {
    if (auto cached = foundPaths_.find(name); cached != foundPaths_.end()) {
        return cached->second;
    }
    for (const auto& folder : searchPaths_) {
        if (std::string candidate = folder + name; exists(candidate)) {
            foundPaths_.emplace(name, candidate);
            return candidate;
        }
    }
    if (std::string candidate = writablePath_ + name; exists(candidate)) {
        foundPaths_.emplace(name, candidate);
        return candidate;
    }
    // Misses are not remembered: the file may be written a moment later.
    return std::nullopt;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) {
        return name;
    }
    if (auto found = findFile(name)) {
        return *found;
    }
    return (searchPaths_.empty() ? writablePath_ : searchPaths_.front()) + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    if (isAbsolute(path)) {
        // A saved file still waiting for its write exists for the game as it reads it.
        return SaveCommit::unsavedData(path).has_value() ||
               std::filesystem::is_regular_file(path, error);
    }
    const auto found = findFile(path);
    return found && std::filesystem::is_regular_file(*found, error);
}

const std::string& FileUtils::getWritablePath() const {
    createFolder(writablePath_);
    return writablePath_;
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    const std::string fullPath = fullPathForFilename(path);
    std::error_code error;
    if (fullPath.empty() || !std::filesystem::is_regular_file(fullPath, error)) {
        return std::nullopt;
    }
    std::optional<std::string> content = AtomicFile::read(fullPath);
    if (!content) {
        logTagged(LogLevel::Error, kTag, "cannot read %s", fullPath.c_str());
    }
    return content;
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(asFolder(path));
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    foundPaths_.clear();
}

} // namespace engine
