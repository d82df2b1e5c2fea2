#include "engine/storage/SaveBackups.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kTag = "SaveBackups";

struct State {
    bool enabled = false;
    std::string folder; // without the trailing '/'
    SaveBackups::Policy policy;
    std::vector<std::string> restored;
};

State& state() {
    static State instance;
    return instance;
}

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string inFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path != "/") {
        path += '/';
    }
    path += name;
    return path;
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string copiesFolder() {
    return inFolder(state().folder, SaveBackups::kFolderName);
}

// The generation of a copy's name "NAME.N", or nullopt when it is not one of name's copies.
std::optional<long> generationOf(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + 1 || entry.substr(0, name.size()) != name ||
        entry[name.size()] != '.') {
        return std::nullopt;
    }
    const std::string_view digits = entry.substr(name.size() + 1);
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number <= 0) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// name's copies, newest first, with their generations.
std::vector<std::pair<long, std::string>> generations(std::string_view name) {
    std::vector<std::pair<long, std::string>> found;
    for (const std::string& entry : entries(copiesFolder())) {
        if (const std::optional<long> number = generationOf(entry, name)) {
            found.emplace_back(*number, entry);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    return found;
}

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return data;
}

bool isGood(std::string_view name, std::string_view data) {
    const SaveBackups::Policy& policy = state().policy;
    return !policy.isGood || policy.isGood(name, data);
}

bool isKept(std::string_view name) {
    const SaveBackups::Policy& policy = state().policy;
    return policy.keeps && policy.keeps(name);
}

// Puts data in place of path: a flushed temporary renamed over it.
bool putBack(const std::string& path, std::string_view data) {
    int error = 0;
    const std::optional<std::string> temp = AtomicFile::writeTemporary(path, data, error);
    if (!temp) {
        return false;
    }
    error = AtomicFile::renameOver(*temp, path);
    if (error != 0) {
        ::unlink(temp->c_str());
        logTagged(LogLevel::Error, kTag, "cannot put the copy back in %s: %s", path.c_str(),
                  std::strerror(error));
        return false;
    }
    AtomicFile::syncFolder(AtomicFile::folderOf(path));
    return true;
}

// Sets the unreadable file at live aside and puts its newest good copy in its place, noted for
// the player; false (the file left where it is) when no copy is good.
bool putBackNewestGood(const std::string& name, const std::string& live) {
    std::optional<std::string> good;
    std::string goodName;
    for (const auto& [number, entry] : generations(name)) {
        std::optional<std::string> copy = readWhole(inFolder(copiesFolder(), entry));
        if (copy && isGood(name, *copy)) {
            good = std::move(copy);
            goodName = entry;
            break;
        }
    }
    if (!good) {
        logTagged(LogLevel::Warning, kTag, "%s cannot be read and has no good copy", live.c_str());
        return false;
    }
    if (!AtomicFile::moveAside(live)) {
        return false; // never replaced without a copy of it
    }
    if (!putBack(live, *good)) {
        return false;
    }
    logTagged(LogLevel::Warning, kTag, "restored %s from its copy %s", live.c_str(),
              goodName.c_str());
    state().restored.push_back(name);
    return true;
}

} // namespace

void SaveBackups::enable(const std::string& folder, Policy policy) {
    State& s = state();
    s.enabled = true;
    s.folder = withoutTrailingSlash(folder);
    s.policy = std::move(policy);
    s.policy.generations = std::max(1, s.policy.generations);
}

void SaveBackups::disable() {
    State& s = state();
    s.enabled = false;
    s.folder.clear();
    s.policy = {};
    s.restored.clear();
}

std::string SaveBackups::backupFolder() {
    return state().enabled ? copiesFolder() : std::string();
}

std::vector<std::string> SaveBackups::copiesOf(const std::string& name) {
    std::vector<std::string> paths;
    if (!state().enabled) {
        return paths;
    }
    for (const auto& [number, entry] : generations(name)) {
        paths.push_back(inFolder(copiesFolder(), entry));
    }
    return paths;
}

void SaveBackups::keep(const std::string& path, std::string_view data) {
    const State& s = state();
    if (!s.enabled || AtomicFile::folderOf(path) != s.folder) {
        return;
    }
    const std::string name = nameOf(path);
    if (!isKept(name) || !isGood(name, data)) {
        return;
    }
    const std::string folder = copiesFolder();
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        logTagged(LogLevel::Warning, kTag, "cannot make %s: %s", folder.c_str(),
                  std::strerror(errno));
        return;
    }
    const std::vector<std::pair<long, std::string>> copies = generations(name);
    if (!copies.empty()) {
        // The same bytes again (a screen saving what it read) make no new generation.
        const std::optional<std::string> newest = readWhole(inFolder(folder, copies[0].second));
        if (newest && *newest == data) {
            return;
        }
    }
    const long next = copies.empty() ? 1 : copies[0].first + 1;
    const std::string target = inFolder(folder, name + "." + std::to_string(next));
    int error = 0;
    const std::optional<std::string> temp = AtomicFile::writeTemporary(target, data, error, false);
    if (!temp) {
        return; // logged; the older copies stay
    }
    if (const int renameError = AtomicFile::renameOver(*temp, target); renameError != 0) {
        ::unlink(temp->c_str());
        logTagged(LogLevel::Warning, kTag, "cannot keep a copy of %s: %s", path.c_str(),
                  std::strerror(renameError));
        return;
    }
    // The new copy is in place before the oldest goes: a stop in between leaves one too many.
    const auto keptCopies = static_cast<std::size_t>(s.policy.generations - 1);
    for (std::size_t i = keptCopies; i < copies.size(); ++i) {
        AtomicFile::remove(inFolder(folder, copies[i].second));
    }
}

std::vector<std::string> SaveBackups::restore() {
    State& s = state();
    s.restored.clear();
    if (!s.enabled) {
        return s.restored;
    }
    const std::string folder = copiesFolder();
    std::vector<std::string> names;
    for (const std::string& entry : entries(folder)) {
        if (AtomicFile::isTemporaryName(entry)) {
            ::unlink(inFolder(folder, entry).c_str()); // a copy cut short
            continue;
        }
        const auto dot = entry.find_last_of('.');
        if (dot == std::string::npos) {
            continue;
        }
        std::string name = entry.substr(0, dot);
        if (generationOf(entry, name) &&
            std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    // The files themselves too: a good file whose copy a stop cut short gets it now.
    for (const std::string& entry : entries(s.folder)) {
        if (isKept(entry) && std::find(names.begin(), names.end(), entry) == names.end()) {
            names.push_back(entry);
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!isKept(name)) {
            continue;
        }
        const std::string live = inFolder(s.folder, name);
        struct stat info {};
        if (::stat(live.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue; // a missing file is read as its defaults, as it always was
        }
        const std::optional<std::string> data = readWhole(live);
        if (!data) {
            continue; // not spoiled, only unreadable now: leave it
        }
        if (isGood(name, *data)) {
            keep(live, *data); // nothing when its newest copy holds it already
            continue;
        }
        // Without a good copy the file stays for its reader, which moves it aside and starts
        // from the defaults, as before there were copies.
        putBackNewestGood(name, live);
    }
    return s.restored;
}

bool SaveBackups::restoreFile(const std::string& path) {
    State& s = state();
    if (!s.enabled || AtomicFile::folderOf(path) != s.folder) {
        return false;
    }
    const std::string name = nameOf(path);
    if (!isKept(name)) {
        return false;
    }
    const bool noted = std::find(s.restored.begin(), s.restored.end(), name) != s.restored.end();
    if (!putBackNewestGood(name, path)) {
        return false;
    }
    if (noted) {
        s.restored.pop_back(); // the player is told of a file once
    }
    return true;
}

std::vector<std::string> SaveBackups::takeRestored() {
    return std::exchange(state().restored, {});
}

} // namespace engine
