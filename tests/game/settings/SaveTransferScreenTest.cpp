// The player's side of the safety nets: the notice of a file put back from its copy, the
// import's preview with its two answers, and the settings screen's export button (and, where
// the host hands files to the player and asks for them, its download and upload).
#include "game/settings/SaveImportScreen.h"

#include "TransferFiles.h"
#include "engine/nodes/Label.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveBackups.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/SaveTransfer.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/ImportSaveLayer.h"
#include "game/dialogs/SaveNoticeLayer.h"
#include "game/pot/PotScreen.h"
#include "game/settings/SettingsScreen.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

using game::SaveTransfer;
using testing_support::TestApp;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the exact comparisons below need. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texts of every label under a node.
std::string textsUnder(const engine::Node& node) {
    // Walks the tree depth first, a label's own text before that of its children. The newline
    // after each text keeps a search for a single phrase from matching across two labels.
    std::string texts;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        texts += label->getString() + "\n";
    }
    for (const auto& child : node.getChildren()) {
        texts += textsUnder(*child);
    }
    return texts;
}

// A game of level 3 with 1234 coins that met two cats.
void writeGame(const TestApp& app, int coins) {
    // The purse takes the coins given, so two games in one test can be told apart by their amount;
    // level and cats stay the same.
    game::UserInfo info = game::UserInfo::firstStart(1'767'225'600);
    info.haveCoin = coins;
    info.totalCoin = coins;
    // The preview test expects this value to be shown as level 3.
    info.readLetter = 2;
    // A failing ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(info.write(app.savedPath(game::saved::kUserInfo)));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(app.savedPath(game::saved::kAlbumChara))
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>chara</key><array>
<array><string>1</string><string>1767225700</string><string>0</string></array>
<array><string>2</string><string>1767225800</string><string>0</string></array>
</array></dict></plist>
)";
}

// Goes through the whole path of a repair: two good writes with backups on, a damaged file, the
// restore, then the launch that has to report it. The notice must wait for the splash to end, go
// away on a tap and not return on the next screen.
TEST(SaveTransferScreen, AFilePutBackFromItsCopyIsToldOnceOverTheFirstScreenAfterTheSplash) {
    TestApp app;
    // Backups are enabled before the first write, so both versions of the purse are written with
    // them on.
    engine::SaveBackups::enable(app.dataDir(), game::saved::backupPolicy());
    writeGame(app, 500);
    {
        // The second write makes the versions differ, 500 and then 777, so the coins read after
        // the launch show that the newer one came back.
        game::UserInfo info = game::UserInfo::read(app.savedPath(game::saved::kUserInfo));
        info.haveCoin = 777;
        ASSERT_TRUE(info.write(app.savedPath(game::saved::kUserInfo)));
    }
    // Written directly to the file and not through UserInfo, this leaves XML that breaks off
    // inside a tag, as an interrupted write would.
    std::ofstream(app.savedPath(game::saved::kUserInfo)) << "<?xml version=\"1.0\"?><pl";
    ASSERT_EQ(engine::SaveBackups::restore(), std::vector<std::string>{"userinfo.plist"});

    app.launch();
    EXPECT_EQ(app.findAnywhere(game::SaveNoticeLayer::kTag), nullptr) << "shown on the splash";
    app.seconds(5.5f);
    ASSERT_NE(dynamic_cast<game::PotScreen*>(app.screen()), nullptr);
    engine::Node* notice = app.findAnywhere(game::SaveNoticeLayer::kTag);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(textsUnder(*notice).find("データがこわれていたので"), std::string::npos);
    EXPECT_EQ(game::UserInfo::read(app.savedPath(game::saved::kUserInfo)).haveCoin, 777);

    app.tap(320, 408);
    EXPECT_EQ(app.findAnywhere(game::SaveNoticeLayer::kTag), nullptr);
    // Another screen is opened to see whether the notice, once closed, comes up again.
    app.run(game::SettingsScreen::scene());
    EXPECT_EQ(app.findAnywhere(game::SaveNoticeLayer::kTag), nullptr) << "told twice";
    // Backups were enabled on the class and not on this app, so the test turns them off itself
    // before the next one runs.
    engine::SaveBackups::disable();
}

// One answer to the preview: where to tap, and whether the game on disk must be the imported one
// afterwards.
struct Answer {
    const char* name;
    float x; // the yes or no button
    bool replaces;
};

class SaveImportAnswer : public ::testing::TestWithParam<Answer> {};

// Makes a save in one app, offers it to a second app that has its own game, and answers the
// preview. Yes must bring in the file's purse and preferences and keep the old game as an
// importable file; No must leave the purse and preferences alone and write no such file.
TEST_P(SaveImportAnswer, ThePreviewShowsTheFileAndOnlyYesReplacesTheGameKeepingTheOldOne) {
    const Answer& answer = GetParam();
    // The file: a game made elsewhere.
    SaveTransfer::Contents contents;
    {
        // The block ends the first app before the second one is built. The contents are held by
        // value and outlive it.
        TestApp elsewhere;
        writeGame(elsewhere, 1234);
        SaveTransfer::Problem problem{};
        contents = *SaveTransfer::collect(elsewhere.dataDir(), 1'767'300'000, problem);
    }
    TestApp app;
    writeGame(app, 5);
    // The imported game never set this key, so after Yes the read falls back to 0, which shows
    // that preferences are replaced too and not merged. After No the 1 is still there.
    app.prefs().setIntegerForKey("tutorial1", 1);
    app.prefs().flush();
    // Kept as raw bytes and used twice: to show that the preview alone changes nothing, and that
    // the kept copy holds exactly the old purse.
    const std::string oldPurse = readFile(app.savedPath(game::saved::kUserInfo));

    // The pending contents must be set before the launch, because they make the app start on the
    // import screen instead of the splash.
    game::SaveImportScreen::setPending(contents);
    app.launch();
    ASSERT_NE(dynamic_cast<game::SaveImportScreen*>(app.screen()), nullptr);
    engine::Node* preview = app.findAnywhere(game::ImportSaveLayer::kTag);
    ASSERT_NE(preview, nullptr);
    const std::string shown = textsUnder(*preview);
    EXPECT_NE(shown.find("レベル 3"), std::string::npos) << shown;
    EXPECT_NE(shown.find("お金 1,234両"), std::string::npos) << shown;
    EXPECT_NE(shown.find("会ったネコ 2ひき"), std::string::npos) << shown;
    EXPECT_NE(shown.find(SaveTransfer::madeText(1'767'300'000)), std::string::npos) << shown;
    EXPECT_EQ(readFile(app.savedPath(game::saved::kUserInfo)), oldPurse) << "changed at once";

    app.tap(answer.x, 408);
    app.seconds(1.5f);
    EXPECT_EQ(app.screen()->getTag(), 9129) << "the splash follows the answer";
    const game::UserInfo now = game::UserInfo::read(app.savedPath(game::saved::kUserInfo));
    EXPECT_EQ(now.haveCoin, answer.replaces ? 1234 : 5);
    EXPECT_EQ(app.prefs().getIntegerForKey("tutorial1", 0), answer.replaces ? 0 : 1);
    // The game replaced is kept whole beside the saved files, as a file to import again.
    std::vector<std::string> kept;
    // The kept file is found by the start of its name, so the test does not depend on how the rest
    // is made.
    for (const auto& entry : fs::directory_iterator(app.dataDir())) {
        if (entry.path().filename().string().starts_with("mirumoko-before-import-")) {
            kept.push_back(entry.path().string());
        }
    }
    // An ASSERT and not an EXPECT, because kept[0] below needs the one entry.
    ASSERT_EQ(kept.size(), answer.replaces ? 1U : 0U);
    if (answer.replaces) {
        SaveTransfer::Problem problem{};
        const std::optional<SaveTransfer::Contents> old = SaveTransfer::readFrom(kept[0], problem);
        ASSERT_TRUE(old);
        EXPECT_EQ(*old->file(game::saved::kUserInfo), oldPurse);
    }
}

// The last argument names the cases, so a failure is reported under Yes or No instead of an index.
INSTANTIATE_TEST_SUITE_P(Answers, SaveImportAnswer,
                         ::testing::Values(Answer{"Yes", 210, true}, Answer{"No", 430, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Without file services on the host, the export goes into the data folder and the notice tells
// where. The file is then read back through the import's own reader, so it has to be a complete
// save and not just exist.
TEST(SaveTransferScreen, TheSettingsButtonWritesTheGameToTheDataFolderAndSaysWhere) {
    TestApp app;
    writeGame(app, 42);
    app.run(game::SettingsScreen::scene());
    app.tap(320 + 145, 568 + 105);
    engine::Node* notice = app.findAnywhere(game::SaveNoticeLayer::kTag);
    ASSERT_NE(notice, nullptr);
    // The file name depends on the time, so the expected one is made from the app's clock with the
    // same stem the screen uses.
    const std::string name =
        SaveTransfer::fileNameFor(game::SettingsScreen::kExportStem, app.clock().now());
    const std::string path = app.dataDir() + name;
    EXPECT_NE(textsUnder(*notice).find(app.dataDir() + "\n" + name), std::string::npos)
        << textsUnder(*notice);
    SaveTransfer::Problem problem{};
    const std::optional<SaveTransfer::Contents> written = SaveTransfer::readFrom(path, problem);
    ASSERT_TRUE(written) << SaveTransfer::describe(problem);
    EXPECT_EQ(written->summary().coins, 42);
    // A tap while the notice is up writes nothing more.
    app.tap(320 + 145, 568 + 105);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(app.dataDir())) {
        // extension() returns the dot as well, hence the leading dot in the comparison.
        files += entry.path().extension() == ".mirumoko" ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
}

// Every file of a folder with what it holds.
std::map<std::string, std::string> folderContents(const std::string& folder) {
    // Keys are paths relative to the folder. Comparing two of these maps finds added, removed and
    // altered files, but not an empty folder.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            contents[fs::relative(entry.path(), folder).string()] = readFile(entry.path().string());
        }
    }
    return contents;
}

// Offsets from the middle of a 640 by 1136 screen: the export button is at 465, 673 and the import
// button at 465, 583.
constexpr float kExportX = 320 + 145;
constexpr float kExportY = 568 + 105;
constexpr float kImportY = 568 + 15;

// Taps the button's place in both cases: where the host cannot ask for a file, the button must be
// missing and the tap must start no request.
TEST(SaveTransferScreen, TheReadButtonIsThereOnlyWhereTheHostCanAskForAFile) {
    for (const bool hostAsks : {false, true}) {
        TestApp app;
        // Set before the scene is built, since the screen has the button or lacks it from the
        // start.
        app.host().setFileServices(hostAsks);
        app.run(game::SettingsScreen::scene());
        EXPECT_EQ(app.findAnywhere(game::SettingsScreen::kImportButtonTag) != nullptr, hostAsks)
            << hostAsks;
        app.tap(kExportX, kImportY);
        EXPECT_EQ(app.host().isAskingForFile(), hostAsks);
        if (hostAsks) {
            EXPECT_EQ(app.host().askedFor(), ".mirumoko");
        }
    }
}

// The same tap as in the data folder test, but now the bytes go to the host. No file may stay
// behind, and the notice must speak of a download and not name a folder.
TEST(SaveTransferScreen, WhereTheHostHandsFilesOverTheExportIsHandedOverAndNotKept) {
    TestApp app;
    app.host().setFileServices(true);
    writeGame(app, 42);
    app.run(game::SettingsScreen::scene());
    app.tap(kExportX, kExportY);
    const std::string name =
        SaveTransfer::fileNameFor(game::SettingsScreen::kExportStem, app.clock().now());
    ASSERT_EQ(app.host().offeredFiles().size(), 1u);
    EXPECT_EQ(app.host().offeredFiles()[0].name, name);
    SaveTransfer::Problem problem{};
    // The offered file exists as bytes in memory, so it is decoded directly instead of being read
    // from a path.
    const std::optional<SaveTransfer::Contents> offered =
        SaveTransfer::decode(app.host().offeredFiles()[0].bytes, problem);
    ASSERT_TRUE(offered) << SaveTransfer::describe(problem);
    EXPECT_EQ(offered->summary().coins, 42);
    EXPECT_FALSE(fs::exists(app.dataDir() + name)) << "left in the data folder";
    engine::Node* notice = app.findAnywhere(game::SaveNoticeLayer::kTag);
    ASSERT_NE(notice, nullptr);
    const std::string shown = textsUnder(*notice);
    EXPECT_NE(shown.find("ダウンロード"), std::string::npos) << shown;
    // The notice breaks the long name after "mirumoko-save-", so the text searched for is the
    // expected name with a newline put in at that point.
    EXPECT_NE(shown.find("mirumoko-save-\n" + name.substr(std::string("mirumoko-save-").size())),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find(app.dataDir()), std::string::npos) << "a folder the player cannot see";
}

// The host may answer long after it was asked. If the settings screen has been left by then, the
// answer must open no preview, leave nothing pending and show no notice.
TEST(SaveTransferScreen, AFileThatComesAfterThePlayerLeftTheSettingsIsPassedOver) {
    TestApp app;
    app.host().setFileServices(true);
    writeGame(app, 5);
    fs::create_directories(app.dataDir() + "chosen");
    const std::string chosen = app.dataDir() + "chosen/good.mirumoko";
    // A good export is used, so that the file is passed over for its late arrival and not for its
    // contents.
    ASSERT_EQ(SaveTransfer::exportTo(app.dataDir(), chosen, 1'767'300'000),
              SaveTransfer::Problem::None);
    app.launch();
    app.run(game::SettingsScreen::scene());
    app.tap(kExportX, kImportY);
    ASSERT_TRUE(app.host().isAskingForFile());
    // The request is still open while the screen changes. chooseFile() must still return true
    // below, so the answer is really delivered and then ignored.
    app.run(game::PotScreen::scene());
    ASSERT_TRUE(app.host().chooseFile(chosen));
    app.seconds(1.5f);
    EXPECT_NE(dynamic_cast<game::PotScreen*>(app.screen()), nullptr);
    EXPECT_FALSE(game::SaveImportScreen::hasPending());
    EXPECT_EQ(app.findAnywhere(game::SaveNoticeLayer::kTag), nullptr);
}

// One way an upload can fail, with a piece of the text the notice must show for it.
struct BadFile {
    const char* name;
    // The good file's bytes made bad; nullptr gives the host's empty path (not taken).
    std::string (*spoil)(std::string good);
    const char* told;
};

class SaveUploadRefused : public ::testing::TestWithParam<BadFile> {};

// Spoils a good save, uploads it from the settings screen and expects three things: the screen
// stays, the notice gives the matching reason, and every file in the data folder is the same as
// before.
TEST_P(SaveUploadRefused, AFileThatIsNotAWholeSaveIsToldAndChangesNothing) {
    const BadFile& bad = GetParam();
    std::string good;
    {
        TestApp elsewhere;
        writeGame(elsewhere, 1234);
        SaveTransfer::Problem problem{};
        good = SaveTransfer::encode(
            *SaveTransfer::collect(elsewhere.dataDir(), 1'767'300'000, problem));
    }
    TestApp app;
    app.host().setFileServices(true);
    writeGame(app, 5);
    // Where the host copied the file chosen (a folder of the test's own).
    fs::create_directories(app.dataDir() + "chosen");
    const std::string chosen = app.dataDir() + "chosen/" + bad.name;
    // Without a spoil function no file is written, and the host later answers with an empty path.
    if (bad.spoil != nullptr) {
        std::ofstream(chosen, std::ios::binary) << bad.spoil(good);
    }
    app.launch();
    app.run(game::SettingsScreen::scene());
    // Taken after the launch and the opening of the settings, so files those steps write do not
    // count as changes. It includes the chosen file, which must also stay as it is.
    const auto before = folderContents(app.dataDir());
    app.tap(kExportX, kImportY);
    ASSERT_TRUE(app.host().chooseFile(bad.spoil != nullptr ? chosen : std::string()));
    app.seconds(1.5f);
    ASSERT_NE(dynamic_cast<game::SettingsScreen*>(app.screen()), nullptr) << "left the settings";
    engine::Node* notice = app.findAnywhere(game::SaveNoticeLayer::kTag);
    ASSERT_NE(notice, nullptr);
    const std::string shown = textsUnder(*notice);
    EXPECT_NE(shown.find(bad.told), std::string::npos) << shown;
    // Besides the reason, the notice must tell the player that the game stays as it was.
    EXPECT_NE(shown.find("そのまま"), std::string::npos) << shown;
    EXPECT_FALSE(game::SaveImportScreen::hasPending());
    EXPECT_EQ(folderContents(app.dataDir()), before);
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in BadFile.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveUploadRefused,
    ::testing::Values(
        BadFile{"NewerVersion",
                [](std::string good) {
                    // Swaps the first 15 bytes for a header of the same length with a 2, leaving
                    // the rest of the file intact. The notice must speak of a newer version and
                    // not of damage.
                    return good.replace(0, std::string("MIRUMOKO-SAVE 1").size(),
                                        "MIRUMOKO-SAVE 2");
                },
                "あたらしいバージョン"},
        BadFile{"WrongChecksum",
                [](std::string good) {
                    // Flips the lowest bit of one byte, 40 from the end. The length stays the
                    // same, so a check of the size alone would miss it.
                    good[good.size() - 40] ^= 0x01;
                    return good;
                },
                "かわっているよ"},
        BadFile{"Truncated", [](std::string good) { return good.substr(0, good.size() - 200); },
                "とちゅうで"},
        BadFile{"NotASave", [](std::string) { return std::string("PNG\r\n not a save\n"); },
                "ミルモコのデータでは"},
        BadFile{"NestedFiveThousandDeep",
                [](std::string) { return testing_support::nestedTransfer(5'000); },
                "こわれているよ"},
        BadFile{"ANegativePurse",
                [](std::string good) {
                    // Expected to be told as broken and not as altered, unlike the flipped bit
                    // above: the amount itself has to be refused.
                    return testing_support::withSavedValue(good, game::saved::kUserInfo, "haveCoin",
                                                           "-500");
                },
                "こわれているよ"},
        BadFile{"NotTaken", nullptr, "よみこめなかった"}),
    [](const auto& param) { return std::string(param.param.name); });

// The full way of a good upload: settings, host, preview, Yes, splash. The purse is read twice, 5
// while the preview is up and 1234 after the answer, so neither an early nor a missing import
// passes.
TEST(SaveTransferScreen, AnUploadedFileLeadsToThePreviewAndYesBringsItsCoins) {
    std::string good;
    {
        TestApp elsewhere;
        writeGame(elsewhere, 1234);
        SaveTransfer::Problem problem{};
        good = SaveTransfer::encode(
            *SaveTransfer::collect(elsewhere.dataDir(), 1'767'300'000, problem));
    }
    TestApp app;
    app.host().setFileServices(true);
    writeGame(app, 5);
    fs::create_directories(app.dataDir() + "chosen");
    const std::string chosen = app.dataDir() + "chosen/good.mirumoko";
    std::ofstream(chosen, std::ios::binary) << good;
    app.launch();
    app.run(game::SettingsScreen::scene());
    app.tap(kExportX, kImportY);
    ASSERT_TRUE(app.host().chooseFile(chosen));
    // Gives the change from the settings to the import screen time to finish before the screen is
    // checked.
    app.seconds(1.5f);
    ASSERT_NE(dynamic_cast<game::SaveImportScreen*>(app.screen()), nullptr);
    engine::Node* preview = app.findAnywhere(game::ImportSaveLayer::kTag);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(textsUnder(*preview).find("お金 1,234両"), std::string::npos);
    EXPECT_EQ(game::UserInfo::read(app.savedPath(game::saved::kUserInfo)).haveCoin, 5);
    // The place of the Yes button, as in the SaveImportAnswer cases.
    app.tap(210, 408);
    app.seconds(1.5f);
    EXPECT_EQ(app.screen()->getTag(), 9129) << "the splash follows the answer";
    EXPECT_EQ(game::UserInfo::read(app.savedPath(game::saved::kUserInfo)).haveCoin, 1234);
}

} // namespace
