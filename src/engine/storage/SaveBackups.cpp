#include "engine/storage/SaveBackups.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kTag = "SaveBackups";
constexpr std::string_view kChecksumsHeader = "mirumoko copies 1";
constexpr std::string_view kChecksumsEnd = "end";

// What the newest copy of a file was made from: bytes the policy found good then.
struct Checksum {
    long generation = 0;
    std::size_t size = 0;
    std::uint64_t sum = 0;
    friend bool operator==(const Checksum&, const Checksum&) = default;
};

struct State {
    bool enabled = false;
    std::string folder; // without the trailing '/'
    SaveBackups::Policy policy;
    std::vector<std::string> restored;
    std::map<std::string, Checksum, std::less<>> checksums; // by file name
    int batches = 0;                                        // Batch objects alive
    bool sumsChanged = false; // sums noted while one was, to be written when the last goes
};

State& state() {
    static State instance;
    return instance;
}

std::string withoutTrailingSlash(std::string folder) {
    // The size test keeps the root folder "/" from becoming empty. keep() compares folders as
    // text, so "saves/" has to be stored as "saves".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string inFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // The root already ends in a slash: "/" and "a" give "/a", not "//a".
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
    // The length test comes first, so that a character exists after the dot and the index below is
    // in range. For "a.plist", the entry "a.plist.12" gives 12, while "a.plist.bak" and
    // "a.plist.0" give nullopt.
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
    // A folder that does not exist yet gives an empty list, which callers treat as having no
    // copies.
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            // Copied because the next readdir() may overwrite the entry.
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
    // Pairs compare by number first, so generation 10 comes before 9; sorting the names as text
    // would put 9 first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    return found;
}

std::optional<std::string> readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string data;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        data.reserve(static_cast<std::size_t>(info.st_size));
    }
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        data.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return data;
}

// A 64-bit sum of the bytes and their number, to tell a file from the bytes a copy was made
// of. Each 8-byte word is folded in by steps that lose nothing (an exclusive or, a multiply by
// an odd number, a shift folded back), so bytes that differ within any one word always give
// another sum; wider differences meet the same sum by chance once in 2^64.
std::uint64_t checksumOf(std::string_view data) {
    constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t sum = kOffset ^ data.size();
    const auto fold = [&sum](std::uint64_t word) {
        sum = (sum ^ word) * kPrime;
        sum ^= sum >> 29;
    };
    const auto byteAt = [&data](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(data[i]));
    };
    std::size_t i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            word |= byteAt(i + b) << (8 * b);
        }
        fold(word);
    }
    std::uint64_t tail = 0;
    for (std::size_t b = 0; i + b < data.size(); ++b) {
        tail |= byteAt(i + b) << (8 * b);
    }
    fold(tail);
    return sum;
}

std::string checksumsPath() {
    return inFolder(copiesFolder(), SaveBackups::kChecksumsName);
}

// The sums of a checksums file; an empty list for one that is missing, cut short or not ours
// (every file is then checked by the policy, as without sums).
std::map<std::string, Checksum, std::less<>> readChecksums() {
    std::map<std::string, Checksum, std::less<>> sums;
    const std::optional<std::string> text = readWhole(checksumsPath());
    if (!text) {
        return sums;
    }
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kChecksumsHeader) {
        return {};
    }
    while (std::getline(in, line)) {
        if (line == kChecksumsEnd) {
            return sums;
        }
        std::istringstream fields(line);
        std::string name;
        std::string sumText;
        Checksum checksum;
        if (!(fields >> name >> checksum.generation >> checksum.size >> sumText) || !fields.eof() ||
            sumText.size() != 16) {
            return {};
        }
        const auto [end, error] =
            std::from_chars(sumText.data(), sumText.data() + sumText.size(), checksum.sum, 16);
        if (error != std::errc() || end != sumText.data() + sumText.size()) {
            return {};
        }
        sums[name] = checksum;
    }
    return {}; // no end line: cut short
}

// Writes the sums as the copies are written: a temporary renamed in, not flushed. A stop or
// power cut that spoils it only costs the next start a check of every file.
void writeChecksums() {
    state().sumsChanged = false;
    std::string text(kChecksumsHeader);
    text += '\n';
    for (const auto& [name, checksum] : state().checksums) {
        char sum[17];
        std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum.sum));
        text += name + '\t' + std::to_string(checksum.generation) + '\t' +
                std::to_string(checksum.size) + '\t' + sum + '\n';
    }
    text += kChecksumsEnd;
    text += '\n';
    const std::string target = checksumsPath();
    int error = 0;
    const std::optional<std::string> temp = AtomicFile::writeTemporary(target, text, error, false);
    if (!temp) {
        return; // logged; the next start checks the files whose sums are not there
    }
    if (const int renameError = AtomicFile::renameOver(*temp, target); renameError != 0) {
        ::unlink(temp->c_str());
        logTagged(LogLevel::Warning, kTag, "cannot write %s: %s", target.c_str(),
                  std::strerror(renameError));
    }
}

// True when data is the bytes the newest copy of name was made of, found good then.
bool matchesChecksum(std::string_view name, std::string_view data) {
    const auto& sums = state().checksums;
    const auto found = sums.find(name);
    return found != sums.end() && found->second.size == data.size() &&
           found->second.sum == checksumOf(data);
}

// A name the checksums file can hold on one line.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of(" \t\r\n") == std::string_view::npos;
}

bool isGood(std::string_view name, std::string_view data) {
    const SaveBackups::Policy& policy = state().policy;
    // Without a check in the policy, any content counts as good. isKept() works the other way
    // round: without its function, no file is kept.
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
    // The temporary is removed when the rename fails, so it does not stay behind next to the live
    // file.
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
        // Copies are checked whole, sums or not: the file they stand in for was refused, and
        // its reader may refuse what an older check let by.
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

// A new generation of name's copies holding data, unless the newest holds it already. Data not
// known to be good is checked by the policy first, but only when it would make a copy: the
// same bytes again (a screen saving what it read) cost a comparison.
void keepCopy(const std::string& name, const std::string& path, std::string_view data,
              bool knownGood) {
    const std::string folder = copiesFolder();
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        logTagged(LogLevel::Warning, kTag, "cannot make %s: %s", folder.c_str(),
                  std::strerror(errno));
        return;
    }
    State& s = state();
    const std::vector<std::pair<long, std::string>> copies = generations(name);
    const auto noteSum = [&s, &name, &data](long generation) {
        if (!isPlainName(name)) {
            return;
        }
        const Checksum checksum{generation, data.size(), checksumOf(data)};
        const auto found = s.checksums.find(name);
        if (found == s.checksums.end() || !(found->second == checksum)) {
            s.checksums[name] = checksum;
            s.sumsChanged = true;
            if (s.batches == 0) {
                writeChecksums();
            }
        }
    };
    if (!copies.empty()) {
        const std::optional<std::string> newest = readWhole(inFolder(folder, copies[0].second));
        if (newest && *newest == data) {
            if (knownGood) {
                noteSum(copies[0].first);
            }
            return;
        }
    }
    if (!knownGood && !isGood(name, data)) {
        return;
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
    noteSum(next);
}

} // namespace

void SaveBackups::enable(const std::string& folder, Policy policy) {
    State& s = state();
    s.enabled = true;
    s.folder = withoutTrailingSlash(folder);
    s.policy = std::move(policy);
    s.policy.generations = std::max(1, s.policy.generations);
    s.checksums = readChecksums();
}

void SaveBackups::disable() {
    State& s = state();
    s.enabled = false;
    s.folder.clear();
    s.policy = {};
    s.restored.clear();
    s.checksums.clear();
    s.sumsChanged = false;
}

std::string SaveBackups::backupFolder() {
    // While disabled the folder is empty, and copiesFolder() would give a path directly under the
    // root.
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
    if (isKept(name)) {
        keepCopy(name, path, data, false);
    }
}

SaveBackups::Batch::Batch() {
    ++state().batches;
}

SaveBackups::Batch::~Batch() {
    State& s = state();
    if (--s.batches == 0 && s.sumsChanged && s.enabled) {
        writeChecksums();
    }
}

std::vector<std::string> SaveBackups::restore() {
    State& s = state();
    s.restored.clear();
    if (!s.enabled) {
        return s.restored;
    }
    const Batch batch;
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
        // The bytes the newest copy was made of were found good then: no need to check
        // them again. Any other bytes are checked whole.
        if (matchesChecksum(name, *data) || isGood(name, *data)) {
            keepCopy(name, live, *data, true); // nothing when its newest copy holds it already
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
    // Leaves an empty list behind, so a second call returns nothing until restore() has put
    // something back again.
    return std::exchange(state().restored, {});
}

} // namespace engine
