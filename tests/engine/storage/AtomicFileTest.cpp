/*
 * Checks that AtomicFile::write either replaces a file completely or leaves the folder as it was,
 * and that moveAside renames a broken file out of the way. Each test works in its own temporary
 * folder and compares the full list of entries, so a leftover temporary file fails it as surely as
 * wrong content does. Failures must also name the path in the log.
 */
#include "engine/storage/AtomicFile.h"

#include "FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using engine::AtomicFile;
using testing_support::LogCapture;

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOne) {
    TempFolder folder;
    const std::string path = folder.file("userinfo.plist");
    ASSERT_TRUE(AtomicFile::write(path, "first"));
    EXPECT_EQ(folder.read("userinfo.plist"), "first");

    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(AtomicFile::write(path, binary));
    EXPECT_EQ(folder.read("userinfo.plist"), binary);
    // Empty data is a valid write and leaves an empty file.
    ASSERT_TRUE(AtomicFile::write(path, ""));
    EXPECT_EQ(folder.read("userinfo.plist"), "");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"userinfo.plist"});
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.file("havefood.plist");
    const std::string old = "the player's food stock";
    folder.write("havefood.plist", old);
    LogCapture log;
    {
        FileSizeLimit limit(16);
        // Without an active limit the write would succeed and the test would prove nothing about
        // failure.
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(AtomicFile::write(path, std::string(4096, 'x')));
    }
    EXPECT_EQ(folder.read("havefood.plist"), old);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"havefood.plist"});
    EXPECT_TRUE(log.contains(path));
    // This is the system's message for EFBIG, so the log has to carry the cause and not just the
    // path.
    EXPECT_TRUE(log.contains("File too large")) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST(AtomicFile, WritesThatCannotHappenFailCleanly) {
    TempFolder folder;
    // An existing folder holding a file stands where the file should go.
    std::filesystem::create_directory(folder.file("timeschedule.plist"));
    // The file inside shows afterwards that the folder was neither replaced nor emptied.
    folder.write("timeschedule.plist/keep", "inside");

    const std::vector<std::string> targets = {
        folder.file("timeschedule.plist"),
        folder.file("missing-folder/userinfo.plist"),
        folder.path() + "/",
        "",
    };
    for (const auto& target : targets) {
        // A fresh capture for each target keeps a line logged for an earlier one from satisfying
        // the check.
        LogCapture log;
        EXPECT_FALSE(AtomicFile::write(target, "new data")) << target;
        EXPECT_FALSE(log.lines().empty()) << target;
        if (!target.empty()) {
            EXPECT_TRUE(log.contains(target)) << target;
        }
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"timeschedule.plist"});
    EXPECT_EQ(folder.read("timeschedule.plist/keep"), "inside");
}

TEST(AtomicFile, MoveAsideKeepsTheContentUnderTheCorruptName) {
    TempFolder folder;
    const std::string path = folder.file("albch.plist");
    folder.write("albch.plist", "broken <dict");
    // A copy from an earlier failure already holds the target name; the newer broken file takes
    // its place.
    folder.write("albch.plist.corrupt", "an older broken copy");
    LogCapture log;

    EXPECT_TRUE(AtomicFile::moveAside(path));

    EXPECT_EQ(folder.entries(), std::vector<std::string>{"albch.plist.corrupt"});
    EXPECT_EQ(folder.read("albch.plist.corrupt"), "broken <dict");
    EXPECT_TRUE(log.contains(path + ".corrupt"));
}

TEST(AtomicFile, MoveAsideOfAMissingFileFails) {
    TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(AtomicFile::moveAside(folder.file("none.plist")));
    EXPECT_TRUE(folder.entries().empty());
    EXPECT_TRUE(log.contains(folder.file("none.plist")));
}
