#include "engine/storage/AtomicFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTag = "AtomicFile";

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

void logFailure(const std::string& path, const char* step, int error) {
    logTagged(LogLevel::Error, kTag, "cannot write %s: %s failed: %s", path.c_str(), step,
              std::strerror(error));
}

bool writeAll(int fd, std::string_view data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut. The new file is already in place when this
// fails, so a failure here is only worth a warning.
void syncFolder(const std::string& folder, const std::string& path) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        logTagged(LogLevel::Warning, kTag, "wrote %s but could not sync its folder: %s",
                  path.c_str(), std::strerror(errno));
    }
    ::close(fd);
}

} // namespace

std::optional<std::string> AtomicFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

bool AtomicFile::write(const std::string& path, std::string_view data) {
    if (path.empty() || path.back() == '/') {
        logTagged(LogLevel::Error, kTag, "cannot write \"%s\": not a file name", path.c_str());
        return false;
    }
    const std::string folder = folderOf(path);
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        logFailure(path, "creating the temporary file", errno);
        return false;
    }
    const std::string temp(tempName.data());
    auto fail = [&](const char* step, int error, bool open) {
        if (open) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        logFailure(path, step, error);
        return false;
    };

    // mkostemp makes the file private to the owner; saved data is readable like any other file.
    if (::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) != 0) {
        logTagged(LogLevel::Warning, kTag, "%s stays private to its owner: %s", path.c_str(),
                  std::strerror(errno));
    }
    if (!writeAll(fd, data)) {
        return fail("writing", errno, true);
    }
    if (::fsync(fd) != 0) {
        return fail("flushing to disk", errno, true);
    }
    if (::close(fd) != 0) {
        return fail("closing", errno, false);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("renaming over the old file", errno, false);
    }
    syncFolder(folder, path);
    return true;
}

bool AtomicFile::moveAside(const std::string& path) {
    const std::string target = path + ".corrupt";
    if (::rename(path.c_str(), target.c_str()) != 0) {
        logTagged(LogLevel::Error, kTag, "cannot move %s aside to %s: %s", path.c_str(),
                  target.c_str(), std::strerror(errno));
        return false;
    }
    logTagged(LogLevel::Warning, kTag, "moved unreadable %s aside to %s", path.c_str(),
              target.c_str());
    return true;
}

} // namespace engine
