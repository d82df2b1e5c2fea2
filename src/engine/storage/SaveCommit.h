#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A change that spans several saved files, applied all or nothing. While one is open every
// AtomicFile write (property lists, preferences) is staged in memory; the outermost commit
// then writes each file as a flushed temporary, writes and flushes a small journal naming
// them, renames them in and removes the journal. A crash before the journal is in place leaves
// only temporaries (removed at the next start); a crash after it is completed at the next start
// by recover(). Commits nest: an inner one joins the outer.
//
// A commit that cannot be written keeps its files in memory: reads see them, and every later
// write or commit in the same folder writes them again with its own files.
class SaveCommit {
public:
    // The journal's name, beside the files it names.
    static constexpr const char* kJournalName = "commit.journal";

    SaveCommit();
    // Applies the commit when apply() was not called.
    ~SaveCommit();
    SaveCommit(const SaveCommit&) = delete;
    SaveCommit& operator=(const SaveCommit&) = delete;

    // Ends this commit: the outermost writes everything staged, and tells whether it reached
    // the disk; an inner one only hands its files to the outer and gives true.
    bool apply();

    // At start, before anything is read from folder: completes a commit whose journal is in
    // place, then removes every stale temporary file (NAME.tmp-XXXXXX). Nothing else in the
    // folder is touched.
    static void recover(const std::string& folder);

    // Told of every write or commit that fails: the file and the reason. A listener set while
    // the last commit of a folder has failed is told of that failure at once, so a failure
    // from before anyone listened is not lost.
    using FailureListener = std::function<void(const std::string& path, const std::string& reason)>;
    static void setFailureListener(FailureListener listener);

    // AtomicFile's side: a write joins the open commit, or is a commit of its own.
    static bool writeFile(const std::string& path, std::string_view data);
    // What a read of path gives before the disk: staged or kept after a failure.
    static std::optional<std::string> unsavedData(const std::string& path);
    // True while some file waits to be written again, or a copy of a folder failed (below).
    static bool hasUnsaved();

    // Where the folder itself lives in memory and a copy of it is what lasts (a browser's page
    // copies its folder to the browser's storage): a copy that failed is told to the listener as
    // a failed save of the folder with its reason, and the saves count as unsaved until a copy
    // of that folder works again (copySucceeded). The files stay in the folder meanwhile.
    static void copyFailed(const std::string& folder, const std::string& reason);
    static void copySucceeded(const std::string& folder);
    // Drops every file kept after a failure (tests that end a game without its folder).
    static void forgetUnsaved();

private:
    bool applied_ = false;
    bool result_ = true;
};

} // namespace engine
