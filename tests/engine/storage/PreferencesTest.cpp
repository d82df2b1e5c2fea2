/*
 * Tests the integer and boolean settings kept in one plist file: values are held in memory, handed
 * out with a default for missing or mistyped keys, and reach the disk on flush. The usual pattern
 * is to set and flush through one object, then build a second one on the same path to see what was
 * really saved. Failure is provoked with damaged content, a file size limit, a fault hook and
 * unusable paths, and the old data must survive it.
 */
#include "engine/storage/Preferences.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveCommit.h"

#include "FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

using engine::Preferences;
using testing_support::LogCapture;

namespace {

// The body is a run of key and value elements placed inside the root dictionary. It is not
// escaped, so tests can store types that the setters used here do not write.
std::string plistWith(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

} // namespace

TEST(Preferences, MissingFileGivesTheDefaults) {
    TempFolder folder;
    Preferences prefs(folder.file(Preferences::kFileName));
    EXPECT_EQ(prefs.getIntegerForKey("soundFlag", 1), 1);
    EXPECT_EQ(prefs.getIntegerForKey("viewMode"), 0);
    EXPECT_TRUE(prefs.getBoolForKey("isTutorial", true));
    EXPECT_FALSE(prefs.getBoolForKey("pause"));
    // Asking with a default must not store it: the key is still absent, and reading alone creates
    // no file in the folder.
    EXPECT_FALSE(prefs.hasKey("soundFlag"));
    EXPECT_TRUE(folder.entries().empty());
}

TEST(Preferences, ValuesSetAreReadAtOnceAndSurviveAFlush) {
    TempFolder folder;
    const std::string path = folder.file(Preferences::kFileName);
    {
        Preferences prefs(path);
        prefs.setIntegerForKey("haveMedal", 3);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // negating that literal would give a wider type.
        prefs.setIntegerForKey("getKoban", -2147483647 - 1);
        prefs.setIntegerForKey("bestscore", 2147483647);
        prefs.setBoolForKey("pause", true);
        prefs.setBoolForKey("isTutorial", false);
        prefs.setIntegerForKey("haveMedal", 4);
        EXPECT_EQ(prefs.getIntegerForKey("haveMedal"), 4);
        EXPECT_TRUE(prefs.getBoolForKey("pause"));
        EXPECT_TRUE(prefs.hasKey("isTutorial"));
        ASSERT_TRUE(prefs.flush());
    }
    const std::string xml = folder.read(Preferences::kFileName);
    EXPECT_NE(xml.find("<key>haveMedal</key>"), std::string::npos);
    // The key was set to 3 and then to 4 before the flush, so the later value is the one expected
    // in the file.
    EXPECT_NE(xml.find("<integer>4</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<true/>"), std::string::npos);
    EXPECT_NE(xml.find("<false/>"), std::string::npos);

    Preferences reloaded(path);
    EXPECT_EQ(reloaded.getIntegerForKey("haveMedal", -1), 4);
    EXPECT_EQ(reloaded.getIntegerForKey("getKoban"), -2147483647 - 1);
    EXPECT_EQ(reloaded.getIntegerForKey("bestscore"), 2147483647);
    EXPECT_TRUE(reloaded.getBoolForKey("pause"));
    EXPECT_FALSE(reloaded.getBoolForKey("isTutorial", true));
}

TEST(Preferences, UnflushedValuesAreNotOnDisk) {
    TempFolder folder;
    const std::string path = folder.file(Preferences::kFileName);
    {
        Preferences prefs(path);
        prefs.setIntegerForKey("startCount", 1);
        ASSERT_TRUE(prefs.flush());
        prefs.setIntegerForKey("startCount", 2);
    }
    // The first object was destroyed with 2 still pending. Its destructor must not save, so the
    // file holds the 1 from the last flush.
    EXPECT_EQ(Preferences(path).getIntegerForKey("startCount"), 1);
}

TEST(Preferences, ValuesOfTheWrongTypeReadAsTheDefault) {
    TempFolder folder;
    // The two numbers lie just outside the int range, one above 2147483647 and one below
    // -2147483648. They have to read as the default, not wrap round or be clamped.
    folder.write(Preferences::kFileName,
                 plistWith("<key>boolAsInt</key><true/>\n"
                           "<key>text</key><string>7</string>\n"
                           "<key>tooBig</key><integer>2147483648</integer>\n"
                           "<key>tooSmall</key><integer>-2147483649</integer>\n"
                           "<key>real</key><real>1.0</real>\n"
                           "<key>list</key><array/>\n"
                           "<key>intAsBool</key><integer>1</integer>\n"));
    Preferences prefs(folder.file(Preferences::kFileName));
    for (const char* key : {"boolAsInt", "text", "tooBig", "tooSmall", "real", "list"}) {
        EXPECT_TRUE(prefs.hasKey(key)) << key;
        EXPECT_EQ(prefs.getIntegerForKey(key, 55), 55) << key;
    }
    // Asked twice with opposite defaults: if the integer 1 were converted to true, the first check
    // would still pass but the second would fail.
    EXPECT_TRUE(prefs.getBoolForKey("intAsBool", true));
    EXPECT_FALSE(prefs.getBoolForKey("intAsBool", false));
    EXPECT_TRUE(prefs.getBoolForKey("text", true));
}

TEST(Preferences, KeysItDoesNotUnderstandAreKeptOnFlush) {
    TempFolder folder;
    folder.write(Preferences::kFileName, plistWith("<key>note</key><string>kept</string>\n"
                                                   "<key>soundFlag</key><integer>0</integer>\n"));
    const std::string path = folder.file(Preferences::kFileName);
    Preferences prefs(path);
    // Changing another key makes the flush rewrite the file, so the text entry survives only if it
    // was carried along from loading.
    prefs.setIntegerForKey("soundFlag", 1);
    ASSERT_TRUE(prefs.flush());
    const std::string xml = folder.read(Preferences::kFileName);
    EXPECT_NE(xml.find("<string>kept</string>"), std::string::npos);
    EXPECT_EQ(Preferences(path).getIntegerForKey("soundFlag", 5), 1);
}

TEST(Preferences, CorruptFileIsMovedAsideAndReadsAsEmpty) {
    // Two ways to be unusable. The first text is cut after 60 characters, which is right behind
    // the opening plist tag, so it is not complete XML. The second is well-formed, but its root is
    // an array where a dictionary is needed.
    const std::vector<std::string> contents = {
        plistWith("<key>soundFlag</key><integer>0</integer>\n").substr(0, 60),
        "<?xml version=\"1.0\"?><plist><array><string>not a dictionary</string></array></plist>",
    };
    for (const auto& content : contents) {
        TempFolder folder;
        folder.write(Preferences::kFileName, content);
        LogCapture log;
        Preferences prefs(folder.file(Preferences::kFileName));

        EXPECT_EQ(prefs.getIntegerForKey("soundFlag", 1), 1);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.plist.corrupt"});
        EXPECT_EQ(folder.read("preferences.plist.corrupt"), content);
        EXPECT_TRUE(log.contains(".corrupt"));

        // Saving again after the damage must create a fresh file under the usual name and leave
        // the copy that was moved aside as it is.
        prefs.setIntegerForKey("soundFlag", 0);
        ASSERT_TRUE(prefs.flush());
        EXPECT_EQ(folder.read("preferences.plist.corrupt"), content);
        EXPECT_EQ(Preferences(folder.file(Preferences::kFileName)).getIntegerForKey("soundFlag", 1),
                  0);
    }
}

TEST(Preferences, FailedFlushReportsAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file(Preferences::kFileName);
    {
        Preferences prefs(path);
        prefs.setIntegerForKey("soundFlag", 0);
        ASSERT_TRUE(prefs.flush());
    }
    const std::string old = folder.read(Preferences::kFileName);
    LogCapture log;
    Preferences prefs(path);
    // A hundred new keys make the next file far larger than the old one plus the 10 bytes the
    // limit allows, so the write is bound to fail.
    for (int i = 0; i < 100; ++i) {
        prefs.setIntegerForKey("key" + std::to_string(i), i);
    }
    {
        // The limit is lifted at the end of this scope, which the successful flush further down
        // relies on. Checking that it is active keeps a limit that could not be set from looking
        // like a fault in flush.
        FileSizeLimit limit(old.size() + 10);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(prefs.flush());
    }
    EXPECT_TRUE(log.contains(path));
    EXPECT_EQ(folder.read(Preferences::kFileName), old);
    // No half-written temporary file may stay behind next to the old one.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.plist"});
    // The values stay for the rest of the run, and the next flush can still save them.
    EXPECT_EQ(prefs.getIntegerForKey("key99"), 99);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(Preferences(path).getIntegerForKey("key99"), 99);
}

TEST(Preferences, AFlushOfWhatTheFileHoldsWritesNothing) {
    engine::SaveCommit::forgetUnsaved(); // what a failing test before left waiting
    TempFolder folder;
    const std::string path = folder.file(Preferences::kFileName);
    {
        Preferences prefs(path);
        prefs.setIntegerForKey("bgm", 1);
        ASSERT_TRUE(prefs.flush());
    }
    const std::string old = folder.read(Preferences::kFileName);
    LogCapture log;
    Preferences prefs(path);
    // A disk that refuses every write: only a flush that writes can fail.
    engine::AtomicFile::setFaultHook([](const engine::AtomicFile::FaultPoint&) { return EIO; });
    // The file already holds 1, so nothing has to be written and the flush succeeds although every
    // write would be refused.
    prefs.setIntegerForKey("bgm", 1);
    EXPECT_TRUE(prefs.flush()) << "the same value again";
    prefs.setIntegerForKey("bgm", 2);
    EXPECT_FALSE(prefs.flush()) << "a changed value";
    // The value matches the file again, yet flush must still report failure: the save refused a
    // moment ago is pending, and comparing values alone would hide that.
    prefs.setIntegerForKey("bgm", 1);
    EXPECT_FALSE(prefs.flush()) << "back to the file's, but the refused save still waits";
    // The hook is set on the class and not on this object, so it has to be cleared before the
    // flush below can write.
    engine::AtomicFile::setFaultHook({});
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(folder.read(Preferences::kFileName), old);
}

TEST(Preferences, FlushWithNowhereToWriteFails) {
    TempFolder folder;
    // The folder "gone" is not created here, and flush is expected to fail instead of making it.
    // The value set stays readable in memory.
    const std::string path = folder.file("gone/" + std::string(Preferences::kFileName));
    LogCapture log;
    Preferences prefs(path);
    prefs.setBoolForKey("pause", true);
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(log.contains(path));
    EXPECT_TRUE(prefs.getBoolForKey("pause"));

    // A folder in place of the file: the flush fails and the folder is left alone.
    std::filesystem::create_directory(folder.file(Preferences::kFileName));
    Preferences blocked(folder.file(Preferences::kFileName));
    blocked.setIntegerForKey("bgm", 2);
    EXPECT_FALSE(blocked.flush());
    EXPECT_TRUE(std::filesystem::is_directory(folder.file(Preferences::kFileName)));
}
