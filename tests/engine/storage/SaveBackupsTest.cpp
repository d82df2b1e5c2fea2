#include "engine/storage/SaveBackups.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveCommit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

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
