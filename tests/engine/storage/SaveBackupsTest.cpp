#include "engine/storage/SaveBackups.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveCommit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

using engine::AtomicFile;
using engine::SaveBackups;
using engine::SaveCommit;
using testing_support::LogCapture;

namespace {

// Files whose text starts with "good" are good; "*.txt" files are kept.
SaveBackups::Policy policy(int generations = 3) {
    SaveBackups::Policy p;
    p.generations = generations;
    p.keeps = [](std::string_view name) { return name.ends_with(".txt"); };
    p.isGood = [](std::string_view, std::string_view data) { return data.starts_with("good"); };
    return p;
}

class SaveBackupsTest : public ::testing::Test {
protected:
    void SetUp() override { SaveBackups::enable(folder_.path(), policy()); }
    void TearDown() override { SaveBackups::disable(); }

    // One commit of the two files of a collection.
    void commit(const std::string& coins, const std::string& cats) {
        commitIn(folder_, coins, cats);
    }
    static void commitIn(const TempFolder& folder, const std::string& coins,
                         const std::string& cats) {
        SaveCommit together;
        AtomicFile::write(folder.file("coins.txt"), coins);
        AtomicFile::write(folder.file("cats.txt"), cats);
        ASSERT_TRUE(together.apply());
    }

    std::vector<std::string> copyTexts(const std::string& name) const {
        std::vector<std::string> texts;
        for (const std::string& path : SaveBackups::copiesOf(name)) {
            texts.push_back(TempFolder::readFile(path));
        }
        return texts;
    }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(SaveBackupsTest, KeepsTheLastGenerationsOfWhatEachCommitWroteNewestFirst) {
    commit("good 1", "good a");
    commit("good 2", "good a"); // the cats did not change: no new copy of them
    commit("good 3", "good b");
    commit("good 4", "good c");
    EXPECT_EQ(copyTexts("coins.txt"), (std::vector<std::string>{"good 4", "good 3", "good 2"}));
    EXPECT_EQ(copyTexts("cats.txt"), (std::vector<std::string>{"good c", "good b", "good a"}));
    // A spoiled text is never kept, nor a file the policy does not keep.
    AtomicFile::write(folder_.file("coins.txt"), "spoiled");
    AtomicFile::write(folder_.file("window.dat"), "good");
    EXPECT_EQ(copyTexts("coins.txt").front(), "good 4");
    EXPECT_TRUE(SaveBackups::copiesOf("window.dat").empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.file("backups/window.dat.1")));
}

TEST_F(SaveBackupsTest, AFileThatCannotBeReadAtStartComesBackFromItsNewestGoodCopy) {
    commit("good 1", "good a");
    commit("good 2", "good b");
    // Spoiled in place (a bad sector, a tool that wrote over it), and the newest copy of the
    // cats too: their copy before it is taken.
    folder_.write("coins.txt", "\x01\x02 torn");
    folder_.write("cats.txt", "torn");
    TempFolder::writeFile(SaveBackups::copiesOf("cats.txt").front(), "torn copy");

    const std::vector<std::string> restored = SaveBackups::restore();

    EXPECT_EQ(restored, (std::vector<std::string>{"cats.txt", "coins.txt"}));
    EXPECT_EQ(folder_.read("coins.txt"), "good 2");
    EXPECT_EQ(folder_.read("cats.txt"), "good a");
    // The spoiled files are kept aside, not deleted.
    EXPECT_EQ(folder_.read("coins.txt.corrupt"), "\x01\x02 torn");
    EXPECT_EQ(folder_.read("cats.txt.corrupt"), "torn");
    // Told once.
    EXPECT_EQ(SaveBackups::takeRestored(), restored);
    EXPECT_TRUE(SaveBackups::takeRestored().empty());
}

TEST_F(SaveBackupsTest, GoodAndMissingFilesStayAsTheyAreAndACopyCutShortIsRemoved) {
    commit("good 1", "good a");
    std::filesystem::remove(folder_.file("cats.txt")); // a removed file reads as its defaults
    folder_.write("backups/coins.txt.2.tmp-abcdef", "good half");
    // No good copy at all: the file stays for its reader (which moves it aside itself).
    folder_.write("other.txt", "bad");
    folder_.write("backups/other.txt.1", "bad too");

    EXPECT_TRUE(SaveBackups::restore().empty());

    EXPECT_EQ(folder_.read("coins.txt"), "good 1");
    EXPECT_FALSE(std::filesystem::exists(folder_.file("cats.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder_.file("backups/coins.txt.2.tmp-abcdef")));
    EXPECT_EQ(folder_.read("other.txt"), "bad");
    EXPECT_FALSE(std::filesystem::exists(folder_.file("other.txt.corrupt")));
}

// policy(), noting the name of every file whose bytes it is asked to check (a whole parse of
// the file, for the game's property lists).
SaveBackups::Policy notingPolicy(std::vector<std::string>& checked) {
    SaveBackups::Policy p = policy();
    p.isGood = [&checked](std::string_view name, std::string_view data) {
        checked.emplace_back(name);
        return data.starts_with("good");
    };
    return p;
}

// The sums beside the copies spare the start a check of the files nobody touched, and of those
// only: a file with other bytes, or every file when the sums cannot be read, is checked whole.
TEST_F(SaveBackupsTest, AtStartAFileIsCheckedUnlessItIsWhatItsNewestCopyWasMadeOf) {
    const std::string sums = std::string("backups/") + SaveBackups::kChecksumsName;
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> change;
        std::vector<std::string> checked;
        std::vector<std::string> restored;
        std::string coins;
        // Checked at the start after: a file put back from an older copy than the newest.
        std::vector<std::string> checkedAfter;
    };
    const std::vector<Case> cases{
        {"untouched", [](const TempFolder&) {}, {}, {}, "good 2", {}},
        {"rewritten with other good bytes of the same size",
         [](const TempFolder& run) { run.write("coins.txt", "good 7"); },
         {"coins.txt"},
         {},
         "good 7",
         {}},
        {"spoiled in place, same size",
         [](const TempFolder& run) { run.write("coins.txt", "bad! 2"); },
         {"coins.txt", "coins.txt"}, // and the copy put back
         {"coins.txt"},
         "good 2",
         {}},
        {"spoiled in place, and its newest copy too",
         [](const TempFolder& run) {
             run.write("coins.txt", "bad! 2");
             TempFolder::writeFile(SaveBackups::copiesOf("coins.txt").front(), "bad! 2");
         },
         {"coins.txt", "coins.txt", "coins.txt"},
         {"coins.txt"},
         "good 1",
         {"coins.txt"}},
        {"cut short",
         [](const TempFolder& run) { run.write("coins.txt", "good"); },
         {"coins.txt"},
         {},
         "good",
         {}},
        {"sums missing",
         [&sums](const TempFolder& run) { std::filesystem::remove(run.file(sums)); },
         {"cats.txt", "coins.txt"},
         {},
         "good 2",
         {}},
        {"sums cut short",
         [&sums](const TempFolder& run) {
             const std::string text = run.read(sums);
             run.write(sums, text.substr(0, text.size() - 4));
         },
         {"cats.txt", "coins.txt"},
         {},
         "good 2",
         {}},
        {"sums spoiled",
         [&sums](const TempFolder& run) {
             std::string text = run.read(sums);
             text[text.size() - 6] = 'x';
             run.write(sums, text);
         },
         {"cats.txt", "coins.txt"},
         {},
         "good 2",
         {}},
    };
    for (const Case& c : cases) {
        TempFolder run;
        std::vector<std::string> checked;
        SaveBackups::enable(run.path(), notingPolicy(checked));
        commitIn(run, "good 1", "good a");
        commitIn(run, "good 2", "good a");
        c.change(run);
        checked.clear();
        // The next start.
        SaveBackups::enable(run.path(), notingPolicy(checked));
        EXPECT_EQ(SaveBackups::restore(), c.restored) << c.what;
        EXPECT_EQ(checked, c.checked) << c.what;
        EXPECT_EQ(run.read("coins.txt"), c.coins) << c.what;
        // The start after it trusts what this one found good, and nothing else.
        checked.clear();
        SaveBackups::enable(run.path(), notingPolicy(checked));
        EXPECT_TRUE(SaveBackups::restore().empty()) << c.what;
        EXPECT_EQ(checked, c.checkedAfter) << c.what;
        EXPECT_EQ(run.read("coins.txt"), c.coins) << c.what;
        EXPECT_EQ(TempFolder::readFile(SaveBackups::copiesOf("coins.txt").front()), c.coins)
            << c.what;
    }
    SaveBackups::enable(folder_.path(), policy());
}

// A copy is checked only when it would be made of bytes not checked yet: not when a commit
// writes what the newest copy holds, nor a second time for a file found good at start.
TEST_F(SaveBackupsTest, BytesAreCheckedOnceOnTheirWayToACopy) {
    std::vector<std::string> checked;
    SaveBackups::enable(folder_.path(), notingPolicy(checked));
    commit("good 1", "good a");
    checked.clear();
    commit("good 1", "good b");
    EXPECT_EQ(checked, std::vector<std::string>{"cats.txt"});

    std::filesystem::remove(folder_.file(std::string("backups/") + SaveBackups::kChecksumsName));
    folder_.write("coins.txt", "good 2");
    checked.clear();
    SaveBackups::enable(folder_.path(), notingPolicy(checked));
    EXPECT_TRUE(SaveBackups::restore().empty());
    EXPECT_EQ(checked, (std::vector<std::string>{"cats.txt", "coins.txt"}));
    EXPECT_EQ(copyTexts("coins.txt"), (std::vector<std::string>{"good 2", "good 1"}));
    SaveBackups::enable(folder_.path(), policy());
}

TEST_F(SaveBackupsTest, AKillAtAnyStepOfACommitLeavesAGoodCopyOfTheLastWholeCommit) {
    commit("good 1", "good a");
    // Every disk-changing step of the next commit, its copies included, in turn.
    int steps = 0;
    AtomicFile::setFaultHook([&](const AtomicFile::FaultPoint&) { return ++steps, 0; });
    commit("good 2", "good b");
    AtomicFile::setFaultHook({});
    ASSERT_GT(steps, 10);
    for (int stop = 1; stop <= steps; ++stop) {
        TempFolder run;
        SaveBackups::enable(run.path(), policy());
        commitIn(run, "good 1", "good a");
        int step = 0;
        // From the stop on nothing reaches the disk, as when the game is killed there.
        AtomicFile::setFaultHook(
            [&](const AtomicFile::FaultPoint&) { return ++step >= stop ? EIO : 0; });
        {
            SaveCommit together;
            AtomicFile::write(run.file("coins.txt"), "good 2");
            AtomicFile::write(run.file("cats.txt"), "good b");
            together.apply();
        }
        AtomicFile::setFaultHook({});
        SaveCommit::forgetUnsaved();
        SaveCommit::recover(run.path());
        SaveBackups::restore();
        const std::string coins = run.read("coins.txt");
        ASSERT_TRUE(coins == "good 1" || coins == "good 2") << "stop " << stop;
        // Whatever the files are, their newest copy holds them.
        EXPECT_EQ(TempFolder::readFile(SaveBackups::copiesOf("coins.txt").front()), coins)
            << "stop " << stop;
        EXPECT_EQ(TempFolder::readFile(SaveBackups::copiesOf("cats.txt").front()),
                  run.read("cats.txt"))
            << "stop " << stop;
    }
    SaveBackups::enable(folder_.path(), policy());
}

} // namespace
