/*
 * Saves files so that several change together or not at all, and holds on to data that could not
 * be written. While a commit is open, writes gather in one shared state; when the outermost ends,
 * they are grouped by folder and each folder is committed on its own, so all or nothing holds per
 * folder. Within a folder the order is temporaries, journal, renames, journal removal, with folder
 * syncs keeping that order on disk. A failed group returns to the shared state and joins the next
 * write to its folder.
 */
#include "engine/storage/SaveCommit.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveBackups.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTag = "SaveCommit";
constexpr std::string_view kJournalHeader = "mirumoko commit 1";
constexpr std::string_view kJournalEnd = "end";

struct File {
    std::string path;
    std::string data;
};
using Files = std::vector<File>;

struct State {
    int depth = 0;
    Files staged;
    Files unsaved; // kept after a failed write, written again with the next one
    SaveCommit::FailureListener listener;
    // The last failure in each folder whose last commit failed: the file and the reason.
    std::map<std::string, std::pair<std::string, std::string>> failing;
    // Folders whose last copy to the storage behind them failed.
    std::set<std::string> copiesFailing;
};

State& state() {
    static State instance;
    return instance;
}

// Later data for a path replaces the earlier data in its old position. Because of this a commit
// makes one temporary per path, and its journal names a target once.
void put(Files& files, std::string path, std::string data) {
    for (File& file : files) {
        if (file.path == path) {
            file.data = std::move(data);
            return;
        }
    }
    files.push_back({std::move(path), std::move(data)});
}

const File* find(const Files& files, const std::string& path) {
    for (const File& file : files) {
        if (file.path == path) {
            return &file;
        }
    }
    return nullptr;
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

struct Renaming {
    std::string temp;
    std::string target;
};

// The renamings of a journal, or nullopt for a journal that is not whole or names anything but
// our own temporaries and the files beside them.
std::optional<std::vector<Renaming>> parseJournal(const std::string& text,
                                                  const std::string& folder) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeader) {
        return std::nullopt;
    }
    std::vector<Renaming> renamings;
    while (std::getline(in, line)) {
        // Only the end line makes a journal whole. Running out of lines first falls through to
        // nullopt, so a cut-off list is never half applied.
        if (line == kJournalEnd) {
            return renamings;
        }
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            return std::nullopt;
        }
        const std::string temp = line.substr(0, tab);
        const std::string target = line.substr(tab + 1);
        // Keeps the renamings inside the folder and tied to their own target: "a.plist.tmp-Ab12Cd"
        // may replace "a.plist" but not "b.plist". One bad line rejects the whole journal before
        // anything is renamed.
        if (target.empty() || target.find('/') != std::string::npos ||
            temp.find('/') != std::string::npos || !AtomicFile::isTemporaryName(temp) ||
            temp.rfind(target + ".tmp-", 0) != 0) {
            return std::nullopt;
        }
        renamings.push_back({inFolder(folder, temp), inFolder(folder, target)});
    }
    return std::nullopt;
}

// Renames in what a journal left in folder names, then removes the journal. False when a
// renaming failed: the journal then stays for the next try.
bool completeJournal(const std::string& folder) {
    const std::string journal = inFolder(folder, SaveCommit::kJournalName);
    std::ifstream in(journal, std::ios::binary);
    if (!in) {
        return true;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::optional<std::vector<Renaming>> renamings = parseJournal(text, folder);
    if (!renamings) {
        // Journals are renamed in whole, so this one was not written by us: its temporaries
        // (if any) go with the stale ones and the files stay as they are.
        logTagged(LogLevel::Warning, kTag, "ignoring the unreadable journal %s", journal.c_str());
    } else {
        int done = 0;
        for (const Renaming& renaming : *renamings) {
            // Makes the loop repeatable. If a commit of three files stopped after one rename, the
            // first temporary is missing here, the other two are renamed, and the log reads 2 of
            // 3.
            if (!exists(renaming.temp)) {
                continue; // renamed in before the commit stopped
            }
            if (const int error = AtomicFile::renameOver(renaming.temp, renaming.target);
                error != 0) {
                logTagged(LogLevel::Error, kTag, "cannot complete the commit of %s: %s",
                          renaming.target.c_str(), std::strerror(error));
                return false;
            }
            ++done;
        }
        // The renames must be on disk before the journal goes; otherwise a crash could lose both a
        // rename and the record needed to redo it.
        AtomicFile::syncFolder(folder);
        logTagged(LogLevel::Info, kTag, "completed an unfinished commit in %s (%d of %zu files)",
                  folder.c_str(), done, renamings->size());
    }
    if (const int error = AtomicFile::remove(journal); error != 0) {
        logTagged(LogLevel::Error, kTag, "cannot remove %s: %s", journal.c_str(),
                  std::strerror(error));
        return false;
    }
    AtomicFile::syncFolder(folder);
    return true;
}

void removeAll(const std::vector<std::string>& temps) {
    for (const std::string& temp : temps) {
        ::unlink(temp.c_str());
    }
}

// The failure is recorded before the listener is called, and replaces the folder's earlier one.
// With no listener set, the record waits for setFailureListener to pass it on.
void tellFailure(const std::string& folder, const std::string& path, const std::string& reason) {
    State& s = state();
    logTagged(LogLevel::Error, kTag, "progress not saved: %s: %s (kept for the next save)",
              path.c_str(), reason.c_str());
    s.failing[folder] = {path, reason};
    if (s.listener) {
        // A copy: the listener may set another one.
        const SaveCommit::FailureListener listener = s.listener;
        listener(path, reason);
    }
}

// Writes the files of one folder all or nothing; the failing file and errno when it fails.
bool commitFolder(const std::string& folder, const Files& files, std::string& failedPath,
                  int& error) {
    AtomicFile::beginCommit();
    // An older journal has to be finished first. Left in place, it could later rename its older
    // data over the files written here.
    if (!completeJournal(folder)) {
        failedPath = inFolder(folder, SaveCommit::kJournalName);
        error = EIO;
        return false;
    }
    std::vector<std::string> temps;
    // All the data is written out before any target is renamed over, so a failure here, a full
    // disk for instance, costs only temporaries.
    for (const File& file : files) {
        std::optional<std::string> temp = AtomicFile::writeTemporary(file.path, file.data, error);
        if (!temp) {
            removeAll(temps);
            failedPath = file.path;
            return false;
        }
        temps.push_back(std::move(*temp));
    }
    const std::string journal = inFolder(folder, SaveCommit::kJournalName);
    // A single rename is already all or nothing, so one file needs no journal. For two files the
    // text has four lines: the header, a line of temporary name, tab and target name for each, and
    // the end line.
    if (files.size() > 1) {
        std::string text(kJournalHeader);
        text += '\n';
        for (std::size_t i = 0; i < files.size(); ++i) {
            text += nameOf(temps[i]) + '\t' + nameOf(files[i].path) + '\n';
        }
        text += kJournalEnd;
        text += '\n';
        std::optional<std::string> temp = AtomicFile::writeTemporary(journal, text, error);
        if (temp) {
            error = AtomicFile::renameOver(*temp, journal);
            if (error != 0) {
                ::unlink(temp->c_str());
            }
        }
        if (!temp || error != 0) {
            removeAll(temps);
            failedPath = journal;
            return false;
        }
        // Once the journal's name is on disk, a crash during the renames can be finished from it.
        // Without this sync a crash could leave some files new, others old, and no journal.
        AtomicFile::syncFolder(folder);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        error = AtomicFile::renameOver(temps[i], files[i].path);
        if (error != 0) {
            // With a journal in place the next commit or start completes the rest.
            logTagged(LogLevel::Error, "AtomicFile",
                      "cannot write %s: renaming over the old "
                      "file failed: %s",
                      files[i].path.c_str(), std::strerror(error));
            // No journal names a lone file's temporary, so nothing would rename it later. With
            // several files the temporaries must stay, because the journal still refers to them.
            if (files.size() == 1) {
                ::unlink(temps[i].c_str());
            }
            failedPath = files[i].path;
            return false;
        }
    }
    AtomicFile::syncFolder(folder);
    if (files.size() > 1) {
        if (const int removeError = AtomicFile::remove(journal); removeError != 0) {
            // Harmless: every temporary it names is gone, so completing it does nothing.
            logTagged(LogLevel::Warning, kTag, "cannot remove %s: %s", journal.c_str(),
                      std::strerror(removeError));
        }
        AtomicFile::syncFolder(folder);
    }
    return true;
}

// Writes files with what is kept unsaved in their folders, one commit per folder.
bool applyFiles(Files files) {
    State& s = state();
    bool allDone = true;
    // Each pass takes the folder of the first file left, and that file joins the group, so the
    // loop ends. Given /a/1, /b/2 and /a/3, the first pass commits 1 and 3 together and the second
    // commits 2. A failure in one folder does not stop the others.
    while (!files.empty()) {
        const std::string folder = AtomicFile::folderOf(files.front().path);
        Files group;
        Files rest;
        Files kept;
        // Kept files enter the group first, so put lets newer data for the same path win over
        // them. Files kept for other folders stay unsaved.
        for (File& file : s.unsaved) {
            (AtomicFile::folderOf(file.path) == folder ? group : kept).push_back(std::move(file));
        }
        s.unsaved = std::move(kept);
        for (File& file : files) {
            if (AtomicFile::folderOf(file.path) == folder) {
                put(group, std::move(file.path), std::move(file.data));
            } else {
                rest.push_back(std::move(file));
            }
        }
        files = std::move(rest);

        std::string failedPath;
        int error = 0;
        if (!commitFolder(folder, group, failedPath, error)) {
            allDone = false;
            // The group goes back before the listener is told, so unsavedData already finds it
            // from inside the listener.
            for (File& file : group) {
                put(s.unsaved, std::move(file.path), std::move(file.data));
            }
            tellFailure(folder, failedPath, std::strerror(error));
        } else {
            s.failing.erase(folder);
            const SaveBackups::Batch copies;
            // Reached only after the commit, so data that failed to be written is not passed on as
            // a backup.
            for (const File& file : group) {
                SaveBackups::keep(file.path, file.data);
            }
        }
    }
    return allDone;
}

} // namespace

SaveCommit::SaveCommit() {
    ++state().depth;
}

SaveCommit::~SaveCommit() {
    apply();
}

bool SaveCommit::apply() {
    // A commit lowers the depth only once. Without this the destructor would lower it again after
    // an explicit apply() and could end an outer commit early.
    if (applied_) {
        return result_;
    }
    applied_ = true;
    State& s = state();
    // With one commit inside another the depth is 2: the inner apply() brings it to 1 and writes
    // nothing, the outer brings it to 0 and writes for both.
    if (--s.depth > 0) {
        return result_ = true;
    }
    Files staged = std::move(s.staged);
    s.staged.clear();
    if (staged.empty()) {
        return result_ = true;
    }
    return result_ = applyFiles(std::move(staged));
}

bool SaveCommit::writeFile(const std::string& path, std::string_view data) {
    State& s = state();
    if (s.depth > 0) {
        put(s.staged, path, std::string(data));
        // True means accepted, not on disk; the outermost apply() gives the real outcome.
        return true;
    }
    return applyFiles(Files{File{path, std::string(data)}});
}

std::optional<std::string> SaveCommit::unsavedData(const std::string& path) {
    const State& s = state();
    // Staged data is newer than data kept from a failed write, so it is looked up first.
    if (const File* file = find(s.staged, path)) {
        return file->data;
    }
    if (const File* file = find(s.unsaved, path)) {
        return file->data;
    }
    return std::nullopt;
}

bool SaveCommit::hasUnsaved() {
    return !state().unsaved.empty() || !state().copiesFailing.empty();
}

void SaveCommit::forgetUnsaved() {
    state().unsaved.clear();
    state().failing.clear();
    state().copiesFailing.clear();
}

void SaveCommit::copyFailed(const std::string& folder, const std::string& reason) {
    state().copiesFailing.insert(folder);
    tellFailure(folder, folder, reason);
}

void SaveCommit::copySucceeded(const std::string& folder) {
    State& s = state();
    if (s.copiesFailing.erase(folder) == 0) {
        return;
    }
    // Files still waiting mean a commit failed too; the folder's failure record then stays until
    // applyFiles writes them.
    const bool filesWaiting =
        std::any_of(s.unsaved.begin(), s.unsaved.end(),
                    [&](const File& file) { return AtomicFile::folderOf(file.path) == folder; });
    if (!filesWaiting) {
        s.failing.erase(folder);
    }
}

void SaveCommit::setFailureListener(FailureListener listener) {
    State& s = state();
    s.listener = std::move(listener);
    if (!s.listener) {
        return;
    }
    // Failures from before it listened (the first writes of a start) are not lost.
    const SaveCommit::FailureListener told = s.listener;
    // A copy, because a listener that saves or sets another listener can change the map during the
    // loop.
    const auto failures = s.failing;
    for (const auto& [folder, failure] : failures) {
        told(failure.first, failure.second);
    }
}

void SaveCommit::recover(const std::string& folderPath) {
    std::string folder = folderPath;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    // Has to come before the sweep, which unlinks temporaries by name and would take the ones a
    // journal still has to rename.
    completeJournal(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    // Names are collected first and unlinked after the folder is closed, so the listing does not
    // change while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (AtomicFile::isTemporaryName(entry->d_name)) {
            stale.push_back(inFolder(folder, entry->d_name));
        }
    }
    ::closedir(dir);
    for (const std::string& temp : stale) {
        if (::unlink(temp.c_str()) != 0) {
            logTagged(LogLevel::Warning, kTag, "cannot remove the stale %s: %s", temp.c_str(),
                      std::strerror(errno));
        }
    }
    if (!stale.empty()) {
        logTagged(LogLevel::Info, kTag, "removed %zu stale temporary files from %s", stale.size(),
                  folder.c_str());
    }
}

} // namespace engine
