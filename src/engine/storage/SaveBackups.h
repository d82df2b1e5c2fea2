#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The last few good generations of the saved files, kept in a folder beside them. After every
// commit that reached the disk each file it wrote is copied to "backups/NAME.N" (N counts up;
// the oldest beyond the policy's number goes). The copies are written as temporaries and
// renamed in, but not flushed to disk: they are a second line behind the synced files, and a
// copy a power cut spoiled is passed over for the one before it.
//
// At start, restore() replaces each kept file that exists but is not good with its newest good
// copy; the bad file is moved aside first (NAME.corrupt), never deleted. The folder also holds
// "checksums": for each file, the size and a 64-bit sum of the bytes its newest copy was made
// of, which were found good when the copy was made. A file at start that has that size and sum
// is taken as good without the policy's check; any other (the sums missing, spoiled or old)
// is checked whole, as without them.
class SaveBackups {
public:
    static constexpr const char* kFolderName = "backups";
    static constexpr const char* kChecksumsName = "checksums";

    struct Policy {
        int generations = 3;
        // Which files of the folder are kept (by name); empty keeps none.
        std::function<bool(std::string_view name)> keeps;
        // Whether the bytes of a file are worth keeping or restoring; empty takes anything.
        std::function<bool(std::string_view name, std::string_view data)> isGood;
    };

    // From now on, commits in folder keep copies under `policy`. Replaces an earlier policy.
    static void enable(const std::string& folder, Policy policy);
    // No more copies anywhere (tests).
    static void disable();

    // SaveCommit's side: a file of a commit that reached the disk, with what it holds now.
    static void keep(const std::string& path, std::string_view data);
    // While one is alive, the checksums of the copies kept are written once, when the last one
    // goes (the files of one commit, of one start).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // At start, after SaveCommit::recover: restores every kept file that cannot be read from
    // its newest good copy, copies a good file whose copy a stop cut short, removes stale
    // temporaries of the copies, and gives the names of the files restored.
    static std::vector<std::string> restore();
    // While the game runs: the reader of a kept file found it unreadable (what it holds
    // parses, but not as values the reader can take). The file is moved aside and its newest
    // good copy put in its place, noted for the player as restore() notes it; false, and the
    // file left as it is, when there is no good copy (or no copies are kept).
    static bool restoreFile(const std::string& path);
    // What the last restore() or restoreFile() gave and nobody has taken yet; the list is empty
    // afterwards (the player is told once).
    static std::vector<std::string> takeRestored();

    // The copies of a file, newest first, as full paths.
    static std::vector<std::string> copiesOf(const std::string& name);
    // The folder the copies are in, or empty when none is enabled.
    static std::string backupFolder();
};

} // namespace engine
