/*
 * Reads and writes whole files, with SaveCommit standing between callers and the disk. Reads ask
 * it for unsaved data before opening the file, and write only checks the name and passes the data
 * on to it. The remaining functions are the single steps of a commit: a temporary file is written
 * and flushed, renamed over the target, and then its folder is synced. The two hooks and the
 * commit number are shared by the whole process.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveCommit.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTag = "AtomicFile";
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;

// A static inside the function is made at first use, so a hook can be set at any point of
// start-up.
AtomicFile::FaultHook& faultHook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

AtomicFile::SyncHook& syncHook() {
    static AtomicFile::SyncHook hook;
    return hook;
}

void folderSynced(const std::string& folder) {
    if (const AtomicFile::SyncHook& hook = syncHook()) {
        hook(folder);
    }
}

// Starts at 0 and is raised by beginCommit, so the first commit is seen as number 1.
long& commitNumber() {
    static long number = 0;
    return number;
}

// 0 to go on, or the errno the step fails with.
int fault(AtomicFile::Step step, const std::string& path) {
    const AtomicFile::FaultHook& hook = faultHook();
    if (!hook) {
        return 0;
    }
    return hook(AtomicFile::FaultPoint{step, path, commitNumber()});
}

// The error is passed in, not read from errno, because a failure injected by the fault hook never
// sets errno.
void logFailure(const std::string& path, const char* step, int error) {
    logTagged(LogLevel::Error, kTag, "cannot write %s: %s failed: %s", path.c_str(), step,
              std::strerror(error));
}

// One call may take only part of the data: of 100000 bytes, 65536 written leave 34464 for the next
// round. On false, errno holds the reason.
bool writeAll(int fd, std::string_view data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // No progress and no error would loop for ever, so it is turned into an error the caller
        // can report.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file as the disk holds it.
std::optional<std::string> readDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content;
    // Read in one piece of the right size: a schedule of ten thousand entries is 1.5 MB, and
    // growing a string to it twenty times over shows in a frame.
    struct stat info {};
    // The size only serves to reserve memory; if it is unknown or has changed, the loop still
    // reads to the end.
    if (::stat(path.c_str(), &info) == 0 && info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    // The last, short block makes read fail but still leaves a count, so gcount decides whether
    // there is something to append.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end does not set bad, so only a real read error gets here, and the part read so
    // far is not passed off as the file.
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

} // namespace

std::optional<std::string> AtomicFile::read(const std::string& path) {
    if (std::optional<std::string> unsaved = SaveCommit::unsavedData(path)) {
        return unsaved;
    }
    return readDisk(path);
}

bool AtomicFile::holds(const std::string& path, std::string_view data) {
    // A write also takes along every file a failed save left waiting.
    if (SaveCommit::unsavedData(path) || SaveCommit::hasUnsaved()) {
        return false;
    }
    // A file that does not exist never holds the data, not even empty data.
    const std::optional<std::string> onDisk = readDisk(path);
    return onDisk && *onDisk == data;
}

bool AtomicFile::write(const std::string& path, std::string_view data) {
    if (path.empty() || path.back() == '/') {
        logTagged(LogLevel::Error, kTag, "cannot write \"%s\": not a file name", path.c_str());
        return false;
    }
    return SaveCommit::writeFile(path, data);
}

std::optional<std::string>
AtomicFile::writeTemporary(const std::string& path, std::string_view data, int& error, bool sync) {
    // The temporary file sits in the target's folder because rename works only within one file
    // system. mkostemp writes the six letters into the buffer it is given, hence the writable copy
    // ending in a null.
    std::string pattern = path + std::string(kTemporaryMark) + "XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    // The fault hook sees the final path here, as the temporary name does not exist yet; the later
    // steps pass the temporary name.
    error = fault(Step::CreateTemporary, path);
    const int fd = error != 0 ? -1 : ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        error = error != 0 ? error : errno;
        logFailure(path, "creating the temporary file", error);
        return std::nullopt;
    }
    const std::string temp(tempName.data());
    // Takes the error as an argument so that errno is read before close and unlink can overwrite
    // it. The flag open tells whether the descriptor still has to be closed.
    auto fail = [&](const char* step, int stepError, bool open) {
        if (open) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        error = stepError;
        logFailure(path, step, stepError);
        return std::nullopt;
    };

    // mkostemp makes the file private to the owner; saved data is readable like any other file.
    if (::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) != 0) {
        logTagged(LogLevel::Warning, kTag, "%s stays private to its owner: %s", path.c_str(),
                  std::strerror(errno));
    }
    if (const int injected = fault(Step::Write, temp); injected != 0) {
        return fail("writing", injected, true);
    }
    if (!writeAll(fd, data)) {
        return fail("writing", errno, true);
    }
    // Flushing has to come before the rename: otherwise a power cut could leave the new name on
    // disk without its data.
    if (sync) {
        if (const int injected = fault(Step::Sync, temp); injected != 0) {
            return fail("flushing to disk", injected, true);
        }
        if (::fsync(fd) != 0) {
            return fail("flushing to disk", errno, true);
        }
    }
    // Some file systems report a failed write only on closing. The descriptor is not closed a
    // second time, since its number may already belong to another file.
    if (::close(fd) != 0) {
        return fail("closing", errno, false);
    }
    error = 0;
    return temp;
}

// rename swaps the file in one step, so a reader finds either the old content or the new.
int AtomicFile::renameOver(const std::string& from, const std::string& to) {
    if (const int injected = fault(Step::Rename, to); injected != 0) {
        return injected;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int AtomicFile::remove(const std::string& path) {
    if (const int injected = fault(Step::Remove, path); injected != 0) {
        return injected;
    }
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

// Makes the rename itself survive a power cut. The new file is already in place when this
// fails, so a failure here is only worth a warning.
void AtomicFile::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // EINVAL is what a file system that cannot sync folders answers, so it is not worth a
        // warning.
        if (::fsync(fd) != 0 && errno != EINVAL) {
            logTagged(LogLevel::Warning, kTag, "could not sync the folder %s: %s", folder.c_str(),
                      std::strerror(errno));
        }
        ::close(fd);
    }
    // The hook is told even when the folder could not be opened or synced.
    folderSynced(folder);
}

// "saves/a.json" gives "saves", "a.json" gives "." and "/a.json" gives "/", so the result can
// always be opened as a folder.
std::string AtomicFile::folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

void AtomicFile::beginCommit() {
    ++commitNumber();
}

// Mark and letters take 11 characters, so a name needs at least 12; the length test also keeps the
// subtraction below from wrapping. In "save.json.tmp-a1B2c3", 20 characters long, the mark is
// looked for at 9.
bool AtomicFile::isTemporaryName(std::string_view name) {
    if (name.size() <= kTemporaryMark.size() + kTemporaryLetters) {
        return false;
    }
    const std::size_t mark = name.size() - kTemporaryLetters - kTemporaryMark.size();
    if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) {
        return false;
    }
    for (const char letter : name.substr(name.size() - kTemporaryLetters)) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (std::isalnum(static_cast<unsigned char>(letter)) == 0) {
            return false;
        }
    }
    return true;
}

void AtomicFile::setFaultHook(FaultHook hook) {
    faultHook() = std::move(hook);
}

void AtomicFile::setSyncHook(SyncHook hook) {
    syncHook() = std::move(hook);
}

// On failure the file stays under its own name and the sync hook is not called.
bool AtomicFile::moveAside(const std::string& path) {
    const std::string target = path + ".corrupt";
    if (::rename(path.c_str(), target.c_str()) != 0) {
        logTagged(LogLevel::Error, kTag, "cannot move %s aside to %s: %s", path.c_str(),
                  target.c_str(), std::strerror(errno));
        return false;
    }
    logTagged(LogLevel::Warning, kTag, "moved unreadable %s aside to %s", path.c_str(),
              target.c_str());
    folderSynced(folderOf(path));
    return true;
}

} // namespace engine
