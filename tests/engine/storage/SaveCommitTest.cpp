#include "engine/storage/SaveCommit.h"

#include "engine/storage/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using engine::AtomicFile;
using engine::SaveCommit;
using testing_support::LogCapture;

namespace {

// The three files of a catch, before and after.
const std::vector<std::string> kNames = {"havechara.plist", "timeschedule.plist", "userinfo.plist"};

// Each content carries its file's name, so a text that lands in the wrong file is noticed too.
void writeOld(const TempFolder& folder) {
    for (const std::string& name : kNames) {
        folder.write(name, "old " + name);
    }
}

void commitNew(const TempFolder& folder) {
    SaveCommit commit;
    for (const std::string& name : kNames) {
        AtomicFile::write(folder.file(name), "new " + name);
    }
    // The result is dropped on purpose: callers make the commit fail and judge it by the files on
    // disk.
    commit.apply();
}

// "old", "new", or "mixed" when the files disagree.
std::string stateOf(const TempFolder& folder) {
    std::string state;
    for (const std::string& name : kNames) {
        const std::string content = folder.read(name);
        // A text that is neither the old nor the new one counts as "torn". Old, old, torn
        // therefore ends as "mixed", and three torn files as "torn"; neither passes for a whole
        // state.
        const std::string which = content == "old " + name   ? "old"
                                  : content == "new " + name ? "new"
                                                             : "torn";
        if (state.empty()) {
            state = which;
        } else if (state != which) {
            return "mixed";
        }
    }
    return state;
}

// The number of disk-changing steps a commit of the three files takes.
int stepsOfACommit() {
    TempFolder folder;
    writeOld(folder);
    int steps = 0;
    // The comma expression counts the step and then returns 0, which lets it proceed. Any other
    // value is taken as the error the step fails with.
    AtomicFile::setFaultHook([&](const AtomicFile::FaultPoint&) { return ++steps, 0; });
    commitNew(folder);
    // The hook refers to the local counter, so it has to go before this function returns.
    AtomicFile::setFaultHook({});
    return steps;
}

// Clears up in a destructor because a failed ASSERT leaves the test early. Without it, hooks
// pointing at dead locals would stay installed, and kept files could be written along with another
// test's writes.
struct HookReset {
    ~HookReset() {
        AtomicFile::setFaultHook({});
        SaveCommit::setFailureListener({});
        SaveCommit::forgetUnsaved();
    }
};

} // namespace

TEST(SaveCommit, AKillAtAnyStepLeavesTheOldOrTheNewFilesWholeAfterRecovery) {
    const int steps = stepsOfACommit();
    ASSERT_GT(steps, 3 * 4); // three temporaries, the journal, the renames
    std::set<std::string> seen;
    // The extra round, steps + 1, never reaches its kill and shows that an undisturbed child
    // finishes the commit.
    for (int killAt = 1; killAt <= steps + 1; ++killAt) {
        TempFolder folder;
        writeOld(folder);
        // A child process is killed for real, so no destructor or error path gets a chance to tidy
        // up; the parent stays alive to look at the folder.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            AtomicFile::setFaultHook([&](const AtomicFile::FaultPoint&) {
                if (++step == killAt) {
                    std::raise(SIGKILL);
                }
                return 0;
            });
            // The child then leaves through _exit, which skips destructors and exit handlers.
            // Otherwise it would tear down its copy of the test, folder object included, or go on
            // running tests.
            commitNew(folder);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);
        // Also confirms the count: if the child took fewer steps than the counting run, a late
        // kill would never happen.
        EXPECT_EQ(killed, killAt <= steps) << killAt;

        SaveCommit::recover(folder.folder());
        const std::string state = stateOf(folder);
        EXPECT_TRUE(state == "old" || state == "new")
            << "killed at step " << killAt << ": " << state;
        seen.insert(state);
        // Besides the contents, the journal and all temporaries must be gone. The list matches
        // because kNames is in alphabetical order.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{kNames.begin(), kNames.end()}))
            << "killed at step " << killAt;
    }
    // Early kills roll back, late ones are completed.
    EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
}

TEST(SaveCommit, AFailedCommitKeepsTheOldFilesAndIsWrittenWithTheNextWrite) {
    HookReset reset;
    const int steps = stepsOfACommit();
    for (int failAt = 1; failAt <= steps; ++failAt) {
        TempFolder folder;
        writeOld(folder);
        std::vector<std::string> told;
        SaveCommit::setFailureListener([&](const std::string& path, const std::string& reason) {
            told.push_back(path + ": " + reason);
        });
        // A full disk from that step on.
        int step = 0;
        AtomicFile::setFaultHook(
            [&](const AtomicFile::FaultPoint&) { return ++step >= failAt ? ENOSPC : 0; });
        LogCapture log;
        commitNew(folder);
        const std::string onDisk = stateOf(folder);
        if (failAt == steps) {
            // Only the journal's removal failed: the files are all in, the journal waits to be
            // removed by the next commit.
            EXPECT_EQ(onDisk, "new");
            EXPECT_TRUE(told.empty());
            AtomicFile::setFaultHook({});
            continue;
        }
        // Only a failure after the journal is in place may have renamed some files in.
        if (onDisk != "mixed") {
            EXPECT_TRUE(onDisk == "old" || onDisk == "new") << failAt;
        } else {
            EXPECT_TRUE(folder.exists(SaveCommit::kJournalName)) << failAt;
        }
        // Still full: a failure again, told again (how often the player hears of it is the
        // game's choice).
        EXPECT_FALSE(AtomicFile::write(folder.file("preferences.plist"), "prefs"));
        ASSERT_EQ(told.size(), 2u) << "told each time, at step " << failAt;
        EXPECT_NE(told[0].find("No space left on device"), std::string::npos) << told[0];
        EXPECT_TRUE(log.contains("progress not saved")) << failAt;
        EXPECT_TRUE(SaveCommit::unsavedData(folder.file("havechara.plist")));
        // The game reads what it could not save.
        EXPECT_EQ(AtomicFile::read(folder.file("userinfo.plist")), "new userinfo.plist");

        // Space again: the next write carries the kept files with it.
        AtomicFile::setFaultHook({});
        EXPECT_TRUE(AtomicFile::write(folder.file("preferences.plist"), "prefs 2"));
        EXPECT_EQ(stateOf(folder), "new") << failAt;
        EXPECT_EQ(folder.read("preferences.plist"), "prefs 2");
        EXPECT_FALSE(SaveCommit::unsavedData(folder.file("userinfo.plist")));
        EXPECT_EQ(folder.entries(),
                  (std::vector<std::string>{"havechara.plist", "preferences.plist",
                                            "timeschedule.plist", "userinfo.plist"}))
            << failAt;
    }
}

TEST(SaveCommit, AListenerSetWhileSavesFailIsToldOfTheLastFailureAtOnce) {
    HookReset reset;
    TempFolder folder;
    AtomicFile::setFaultHook([](const AtomicFile::FaultPoint&) { return EROFS; });
    LogCapture log;
    // The first writes of a start, before anything listens.
    EXPECT_FALSE(AtomicFile::write(folder.file("preferences.plist"), "prefs"));
    EXPECT_FALSE(AtomicFile::write(folder.file("notifications.json"), "[]"));
    std::vector<std::string> told;
    const auto listen = [&] {
        SaveCommit::setFailureListener([&](const std::string& path, const std::string& reason) {
            told.push_back(path + ": " + reason);
        });
    };
    listen();
    ASSERT_EQ(told.size(), 1u) << "the last failure, once";
    EXPECT_NE(told[0].find(": Read-only file system"), std::string::npos) << told[0];

    // Once a save has worked, a new listener has nothing to hear.
    AtomicFile::setFaultHook({});
    EXPECT_TRUE(AtomicFile::write(folder.file("userinfo.plist"), "info"));
    told.clear();
    listen();
    EXPECT_TRUE(told.empty());
}

// A browser keeps the folder in memory and copies it to its own storage: a copy that fails is
// a failed save of the game until a copy works again.
TEST(SaveCommit, ACopyOfTheFolderThatFailsIsToldAndUnsavedUntilACopyWorks) {
    HookReset reset;
    TempFolder folder;
    const std::string saves = AtomicFile::folderOf(folder.file("userinfo.plist"));
    std::vector<std::string> told;
    SaveCommit::setFailureListener([&](const std::string& path, const std::string& reason) {
        told.push_back(path + ": " + reason);
    });
    LogCapture log;
    EXPECT_TRUE(AtomicFile::write(folder.file("userinfo.plist"), "info"));
    EXPECT_FALSE(SaveCommit::hasUnsaved());

    SaveCommit::copyFailed(saves, "QuotaExceededError");
    EXPECT_EQ(told, std::vector<std::string>{saves + ": QuotaExceededError"});
    EXPECT_TRUE(SaveCommit::hasUnsaved()) << "the game's saves wait for a copy that works";
    EXPECT_EQ(folder.read("userinfo.plist"), "info") << "the folder keeps what was written";

    // A listener that comes now hears of it, as of any failure from before it listened.
    told.clear();
    SaveCommit::setFailureListener([&](const std::string& path, const std::string& reason) {
        told.push_back(path + ": " + reason);
    });
    EXPECT_EQ(told.size(), 1u);

    SaveCommit::copySucceeded(saves);
    EXPECT_FALSE(SaveCommit::hasUnsaved());
    told.clear();
    SaveCommit::setFailureListener([&](const std::string& path, const std::string& reason) {
        told.push_back(path + ": " + reason);
    });
    EXPECT_TRUE(told.empty()) << "nothing left to tell";

    // A copy that works does not hide files of the folder that could not be written.
    AtomicFile::setFaultHook([](const AtomicFile::FaultPoint&) { return ENOSPC; });
    EXPECT_FALSE(AtomicFile::write(folder.file("userinfo.plist"), "more"));
    AtomicFile::setFaultHook({});
    SaveCommit::copyFailed(saves, "the copy took too long");
    SaveCommit::copySucceeded(saves);
    EXPECT_TRUE(SaveCommit::hasUnsaved());
}

TEST(SaveCommit, ReadsInsideACommitSeeItsStagedFilesAndNestedCommitsJoinTheOuter) {
    TempFolder folder;
    writeOld(folder);
    {
        SaveCommit outer;
        {
            SaveCommit inner;
            AtomicFile::write(folder.file("userinfo.plist"), "new userinfo.plist");
            // The inner commit reports success although nothing has reached the disk yet; the
            // files wait for the outer one.
            EXPECT_TRUE(inner.apply());
        }
        // This reads the disk directly, while the next line goes through AtomicFile, which looks
        // at staged contents first.
        EXPECT_EQ(folder.read("userinfo.plist"), "old userinfo.plist");
        EXPECT_EQ(AtomicFile::read(folder.file("userinfo.plist")), "new userinfo.plist");
        AtomicFile::write(folder.file("havechara.plist"), "new havechara.plist");
        AtomicFile::write(folder.file("timeschedule.plist"), "new timeschedule.plist");
        EXPECT_TRUE(outer.apply());
    }
    EXPECT_EQ(stateOf(folder), "new");
}

TEST(SaveCommit, RecoveryCompletesAJournalAndRemovesOnlyStaleTemporaries) {
    TempFolder folder;
    writeOld(folder);
    // A commit stopped after its journal and one renaming: the other temporary is still there.
    folder.write("userinfo.plist.tmp-Ab12Cd", "new userinfo.plist");
    folder.write("havechara.plist", "new havechara.plist");
    folder.write("timeschedule.plist.tmp-zz99ZZ", "new timeschedule.plist");
    // The first entry's temporary does not exist because its rename was already done. Recovery
    // must take that as finished and go on with the other two.
    folder.write(SaveCommit::kJournalName, "mirumoko commit 1\n"
                                           "havechara.plist.tmp-Qq11Qq\thavechara.plist\n"
                                           "timeschedule.plist.tmp-zz99ZZ\ttimeschedule.plist\n"
                                           "userinfo.plist.tmp-Ab12Cd\tuserinfo.plist\n"
                                           "end\n");
    // Left by killed writes, and things that only look like them.
    folder.write("albch.plist.tmp-x1Y2z3", "a killed write");
    folder.write("commit.journal.tmp-000000", "a journal never renamed in");
    // Temporaries end in six characters after ".tmp-". These names have none, three or seven, and
    // the last one fits but lies in a subfolder, so all of them must stay.
    const std::vector<std::string> others = {"albch.plist.corrupt", "notes.tmp-abc",
                                             "a.tmp-abcdefg", "shares/x.tmp-abcdef"};
    for (const std::string& name : others) {
        folder.write(name, "keep");
    }
    SaveCommit::recover(folder.folder());
    EXPECT_EQ(stateOf(folder), "new");
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"a.tmp-abcdefg", "albch.plist.corrupt", "havechara.plist",
                                        "notes.tmp-abc", "shares", "timeschedule.plist",
                                        "userinfo.plist"}));
    EXPECT_EQ(folder.read("shares/x.tmp-abcdef"), "keep");
}

TEST(SaveCommit, AJournalNamingOtherFilesIsIgnored) {
    TempFolder folder;
    writeOld(folder);
    folder.write("secret", "untouched");
    // The journal has the right frame, but "secret" is not named like a temporary of
    // userinfo.plist. Following it would move an unrelated file over a save.
    folder.write(SaveCommit::kJournalName, "mirumoko commit 1\n"
                                           "secret\tuserinfo.plist\n"
                                           "end\n");
    LogCapture log;
    SaveCommit::recover(folder.folder());
    EXPECT_EQ(stateOf(folder), "old");
    EXPECT_EQ(folder.read("secret"), "untouched");
    // The rejected journal is removed, so it is not met again at the next recovery.
    EXPECT_FALSE(folder.exists(SaveCommit::kJournalName));
    EXPECT_TRUE(log.contains("unreadable journal"));
}
