/*
 * Checks how FileUtils turns a resource name into a full path and reads files through it. Names
 * are looked up in the search folders in order, then in the writable folder, and a hit is
 * remembered until purgeCachedEntries. Most tests build the Folders fixture, add the files they
 * need and compare against paths made from the same temporary root.
 */
#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <optional>

using engine::FileUtils;

namespace {

// Two resource folders and a writable folder inside one temporary folder.
struct Folders {
    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration.
    TempFolder root;
    std::string first = root.file("resources");
    std::string second = root.file("extra");
    std::string writable = root.file("save");

    Folders() {
        // The same name exists in both resource folders with different content, so a test can tell
        // which copy was picked.
        root.write("resources/csv/game_chara.json", "first");
        root.write("resources/ja/images/only_first.png", "png");
        root.write("extra/csv/game_chara.json", "second");
        root.write("extra/only_second.txt", "second only");
    }
    FileUtils utils() const { return FileUtils({first, second}, writable); }
};

} // namespace

TEST(FileUtils, TheFirstFolderHoldingTheFileWins) {
    Folders folders;
    const FileUtils utils = folders.utils();
    folders.root.write("save/userinfo.plist", "saved");
    // The copy in the writable folder has to lose against the one in "extra", which shows that the
    // writable folder comes after the search folders.
    folders.root.write("save/only_second.txt", "shadowed");

    EXPECT_EQ(utils.fullPathForFilename("csv/game_chara.json"),
              folders.first + "/csv/game_chara.json");
    EXPECT_EQ(utils.fullPathForFilename("only_second.txt"), folders.second + "/only_second.txt");
    EXPECT_EQ(utils.fullPathForFilename("userinfo.plist"), folders.writable + "/userinfo.plist");
    // A name found nowhere still gets a path, in the first search folder.
    EXPECT_EQ(utils.fullPathForFilename("nowhere.png"), folders.first + "/nowhere.png");
    // A full path comes back unchanged, with no search.
    EXPECT_EQ(utils.fullPathForFilename("/abs/olute.png"), "/abs/olute.png");
}

TEST(FileUtils, WithoutSearchPathsAMissingNameGoesToTheWritableFolder) {
    TempFolder root;
    FileUtils utils({}, root.file("save"));
    EXPECT_EQ(utils.fullPathForFilename("x.plist"), root.file("save") + "/x.plist");
}

TEST(FileUtils, ExistenceCoversFullPathsAndResolvedNames) {
    Folders folders;
    const FileUtils utils = folders.utils();
    folders.root.write("save/albch.plist", "a");
    struct Case {
        std::string path;
        bool exists;
    };
    // Folders count as missing, by relative name and by full path alike, and so does the empty
    // name.
    const std::vector<Case> cases = {
        {"csv/game_chara.json", true},
        {"only_second.txt", true},
        {"albch.plist", true},
        {folders.first + "/ja/images/only_first.png", true},
        {"missing.png", false},
        {"csv", false},
        {folders.first + "/csv", false},
        {folders.first + "/missing.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utils.isFileExist(c.path), c.exists) << c.path;
    }
}

TEST(FileUtils, WritablePathEndsWithASlashAndIsCreated) {
    TempFolder root;
    const std::string writable = root.file("deep/save");
    FileUtils utils({}, writable);
    EXPECT_EQ(utils.getWritablePath(), writable + "/");
    EXPECT_TRUE(std::filesystem::is_directory(writable));

    // The folder disappears between two calls, so the second call has to create it again instead
    // of relying on the first.
    std::filesystem::remove_all(writable);
    EXPECT_EQ(utils.getWritablePath(), writable + "/");
    EXPECT_TRUE(std::filesystem::is_directory(writable));

    // A slash already present is not doubled.
    FileUtils withSlash({}, writable + "/");
    EXPECT_EQ(withSlash.getWritablePath(), writable + "/");
}

TEST(FileUtils, ReadFileReturnsTheBytesAsTheyAre) {
    Folders folders;
    const FileUtils utils = folders.utils();
    // The 14 covers the two zero bytes in the middle, where a string built without a length would
    // stop. The line end bytes would reveal a read in text mode.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0 end", 14);
    folders.root.write("resources/raw.bin", bytes);
    folders.root.write("resources/empty.txt", "");

    EXPECT_EQ(utils.readFile("raw.bin"), bytes);
    EXPECT_EQ(utils.readFile(folders.first + "/raw.bin"), bytes);
    EXPECT_EQ(utils.readFile("csv/game_chara.json"), "first");
    // An empty file gives an empty string, which is distinct from the missing value returned when
    // there is no file.
    EXPECT_EQ(utils.readFile("empty.txt"), "");
    EXPECT_FALSE(utils.readFile("missing.txt").has_value());
    EXPECT_FALSE(utils.readFile("csv").has_value()); // a folder is not a file
}

TEST(FileUtils, LookUpsAreRememberedUntilPurged) {
    Folders folders;
    // Not const, unlike in the other tests, because purging changes the object.
    FileUtils utils = folders.utils();
    EXPECT_EQ(utils.fullPathForFilename("only_second.txt"), folders.second + "/only_second.txt");

    // A copy appears earlier in the search order: the remembered answer stays until a purge.
    folders.root.write("resources/only_second.txt", "now first too");
    EXPECT_EQ(utils.fullPathForFilename("only_second.txt"), folders.second + "/only_second.txt");
    utils.purgeCachedEntries();
    EXPECT_EQ(utils.fullPathForFilename("only_second.txt"), folders.first + "/only_second.txt");

    // A miss is not remembered, so a file written later is found.
    EXPECT_FALSE(utils.isFileExist("later.plist"));
    folders.root.write("save/later.plist", "x");
    EXPECT_TRUE(utils.isFileExist("later.plist"));
}

TEST(FileUtils, AddedSearchPathsAreSearchedLast) {
    Folders folders;
    FileUtils utils({folders.first}, folders.writable);
    // This miss comes before the folder is added; were it remembered, the lookup below would fail.
    EXPECT_FALSE(utils.isFileExist("only_second.txt"));
    utils.addSearchPath(folders.second);
    EXPECT_EQ(utils.fullPathForFilename("only_second.txt"), folders.second + "/only_second.txt");
    // Both folders hold this name, so the answer shows that the added one ranks behind the first.
    EXPECT_EQ(utils.fullPathForFilename("csv/game_chara.json"),
              folders.first + "/csv/game_chara.json");
}

TEST(FileUtils, RelativeFoldersAreResolvedOnceAgainstTheWorkingFolderOfTheStart) {
    Folders folders;
    folders.root.write("save/userinfo.plist", "saved");
    // Declared outside the block so that it outlives the working folder it was created in. It is
    // filled by emplace once that folder is set, because relative paths are resolved at
    // construction.
    std::optional<FileUtils> utils;
    {
        WorkingFolder start(folders.root.path());
        // The vector type is spelled out because emplace cannot deduce a type from a bare braced
        // list.
        utils.emplace(std::vector<std::string>{"resources", "./extra/"}, "save");
        // A full path found once is final: looking it up or reading it again finds the same file.
        const std::string table = utils->fullPathForFilename("csv/game_chara.json");
        EXPECT_EQ(table, folders.first + "/csv/game_chara.json");
        // If the folders had stayed relative, the result would be a relative path, and a second
        // lookup could prefix it with "resources" again.
        EXPECT_EQ(utils->fullPathForFilename(table), table);
        EXPECT_EQ(utils->readFile(table), "first");
        EXPECT_TRUE(utils->isFileExist(table));
        EXPECT_EQ(utils->readFile(utils->fullPathForFilename("only_second.txt")), "second only");
        EXPECT_EQ(utils->getWritablePath(), folders.writable + "/");
    }
    // The folders stay where they were when the working folder moves on.
    EXPECT_EQ(utils->readFile("csv/game_chara.json"), "first");
    EXPECT_EQ(utils->readFile(utils->fullPathForFilename("userinfo.plist")), "saved");
    EXPECT_EQ(utils->fullPathForFilename("nowhere.png"), folders.first + "/nowhere.png");
}
