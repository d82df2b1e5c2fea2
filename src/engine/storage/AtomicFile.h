#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole files read and written in one go. Writes never leave a half-written file behind: the
// data goes to a temporary file in the same folder, is flushed to disk and then renamed over
// the old file. While a SaveCommit is open, writes join it and reach the disk together.
class AtomicFile {
public:
    // The whole file at a path, bytes as they are; nullopt when it cannot be opened or read.
    // Data written but not yet on disk (an open commit, or a save that failed and waits for
    // the next commit) is what a read gives.
    static std::optional<std::string> read(const std::string& path);

    // Whether the file on disk holds exactly data and nothing waits to be written (for it: an
    // open commit's staging; for any file: a save that failed, which the next write takes
    // along): writing data would change nothing.
    static bool holds(const std::string& path, std::string_view data);

    // False (and a log line with the path and the reason) on any failure; the old file is then
    // untouched, no temporary file is left, and the data is kept to be written again with the
    // next write or commit. Inside an open SaveCommit the data is only staged: true, and the
    // commit tells how it went.
    static bool write(const std::string& path, std::string_view data);

    // Renames a file that could not be read to path + ".corrupt", replacing an older copy.
    static bool moveAside(const std::string& path);

    // The steps that change the disk, in order, as the fault hook sees them.
    enum class Step { CreateTemporary, Write, Sync, Rename, Remove };
    struct FaultPoint {
        Step step;
        const std::string& path; // the file the step acts on
        long commit;             // the number of the write or commit under way, from 1
    };
    // For tests of failures: called before every step that changes the disk; an errno makes the
    // step fail with it, 0 lets it run. An empty hook removes it.
    using FaultHook = std::function<int(const FaultPoint&)>;
    static void setFaultHook(FaultHook hook);

    // Called with a folder once the renames and removals in it were made to last, and after a
    // file in it was moved aside. Where the folder is only a copy of a lasting store (a
    // browser's storage), the runtime copies it back there. An empty hook removes it.
    using SyncHook = std::function<void(const std::string& folder)>;
    static void setSyncHook(SyncHook hook);

    // The building blocks of a commit. A whole, flushed temporary file beside path holding
    // data (its name), or nullopt, logged. Without `sync` the data is left to the system to
    // flush (the copies of SaveBackups).
    static std::optional<std::string> writeTemporary(const std::string& path, std::string_view data,
                                                     int& error, bool sync = true);
    // Renames from over to; the errno of a failure, 0 when done. Not logged.
    static int renameOver(const std::string& from, const std::string& to);
    // Removes a file; the errno of a failure, 0 when done. Not logged.
    static int remove(const std::string& path);
    // Makes renames and removals in folder survive a power cut (a warning when it cannot).
    static void syncFolder(const std::string& folder);
    // The folder of a path, without the trailing '/'.
    static std::string folderOf(const std::string& path);
    // Counts a new write or commit for the fault hook.
    static void beginCommit();
    // True when a name looks like one of our temporary files: NAME.tmp-XXXXXX.
    static bool isTemporaryName(std::string_view name);
};

} // namespace engine
