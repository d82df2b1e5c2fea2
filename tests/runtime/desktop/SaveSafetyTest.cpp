// The player's safety nets end to end, on the real game: the copies of the saved files, the
// save transfer file and recorded sessions.
#include "runtime/desktop/Application.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/SaveBackups.h"
#include "game/data/SaveTransfer.h"
#include "game/data/SavedFiles.h"
#include "game/settings/TransferFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using game::SaveTransfer;

// A file that cannot be opened gives an empty string, so callers for whom that matters check for
// emptiness themselves.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the content in place, without the game's own way of writing, which is how the tests
// spoil a saved file.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every saved property list of a folder, name to bytes.
std::map<std::string, std::string> savedFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Looks only at the folder itself and at the last extension, so copies in subfolders and
        // names such as userinfo.plist.corrupt are left out. The map sorts by name, which makes
        // two folders comparable whatever order they are listed in.
        if (entry.path().extension() == ".plist") {
            files[entry.path().filename().string()] = readFile(entry.path());
        }
    }
    return files;
}

// Everything under a folder, copies included, path to bytes.
std::map<std::string, std::string> everything(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Paths are taken relative to the folder, so a snapshot taken before a run can be
            // compared directly with one taken after it.
            files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
        }
    }
    return files;
}

// Plays the real game, without hooks, in one or more data folders below a folder of the test's
// own.
class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("mirumoko-safety-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that was killed may have left a folder of the same name; its saved files would
        // turn a first session into a later one.
        fs::remove_all(dir_);
        // The name of a parameterized test contains a slash, so this can be two nested folders,
        // which create_directory could not make in one call.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives fresh options each time, so a script or limit from an earlier run does not carry over.
    // Passing the same folder name again continues the game saved there.
    runtime::CommandLine::Options options(const std::string& data) const {
        runtime::CommandLine::Options o;
        o.headless = true;
        o.resources = MIRUMOKO_RESOURCES_DIR;
        o.data = (dir_ / data).string();
        o.seed = 7;
        o.clock = 1'767'225'600;
        return o;
    }

    static int run(const runtime::CommandLine::Options& o) {
        // The application is destroyed before the caller gets the status, so files read afterwards
        // are in their final state.
        runtime::Application app(o);
        return app.run();
    }

    // A first session: a simmer, four cats caught, the background.
    fs::path playedGame(const std::string& data) {
        runtime::CommandLine::Options o = options(data);
        o.script = std::string(MIRUMOKO_SOURCE_DIR) + "/scripts/play/catch-before-kill.txt";
        // A fatal assertion is possible only in a function returning void, so a failed run is
        // reported here and the calling test goes on.
        EXPECT_EQ(run(o), 0);
        return o.data;
    }

    std::string writeScript(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        writeFile(path, text);
        return path.string();
    }

    fs::path dir_;
};

TEST_F(SaveSafetyTest, ASpoiledFileComesBackFromItsCopyWithEverythingUpToTheLastCommit) {
    const fs::path data = playedGame("data");
    const std::map<std::string, std::string> before = savedFiles(data);
    // Both names are read with at() below, which would throw if the session had not saved them.
    ASSERT_TRUE(before.count("userinfo.plist") && before.count("havechara.plist"));
    // The purse cut in half in place, the cats overwritten: both unreadable.
    const std::string purse = before.at("userinfo.plist");
    // Half a property list keeps its valid beginning, so it is the missing rest that must be
    // noticed; the cats' file below is wrong from its first byte.
    writeFile(data / "userinfo.plist", purse.substr(0, purse.size() / 2));
    writeFile(data / "havechara.plist", "\x89PNG not a list");

    runtime::CommandLine::Options o = options("data");
    // The second start is 3,700 seconds after the first one's, as for a player who comes back
    // later.
    o.clock = 1'767'229'300;
    o.frames = 2; // the splash writes nothing but preferences
    ASSERT_EQ(run(o), 0);

    const std::map<std::string, std::string> after = savedFiles(data);
    EXPECT_EQ(after.at("userinfo.plist"), purse);
    EXPECT_EQ(after.at("havechara.plist"), before.at("havechara.plist"));
    for (const auto& [name, bytes] : before) {
        // The start itself writes the preferences, so only they may differ from the first session.
        if (name != "preferences.plist") {
            EXPECT_EQ(after.at(name), bytes) << name;
        }
    }
    // The spoiled bytes are kept beside the restored file and not thrown away.
    EXPECT_EQ(readFile(data / "userinfo.plist.corrupt"), purse.substr(0, purse.size() / 2));
    EXPECT_EQ(readFile(data / "havechara.plist.corrupt"), "\x89PNG not a list");
}

TEST_F(SaveSafetyTest, AnExportImportedIntoAnEmptyFolderIsTheSameGame) {
    const fs::path played = playedGame("played");
    const fs::path file = dir_ / "game.mirumoko";
    // Names the folder just played in, so this run exports that game and does not start a new one.
    runtime::CommandLine::Options exporting = options("played");
    exporting.exportSave = file.string();
    ASSERT_EQ(run(exporting), 0);

    SaveTransfer::Problem problem = SaveTransfer::Problem::None;
    const std::optional<SaveTransfer::Contents> contents =
        SaveTransfer::readFrom(file.string(), problem);
    ASSERT_TRUE(contents) << SaveTransfer::describe(problem);
    // These values come from the scripted session. WrongChecksum below also looks for the 33
    // coins, so a change to the play script affects both places.
    EXPECT_EQ(contents->summary().coins, 33);
    EXPECT_EQ(contents->summary().catsMet, 3);
    EXPECT_EQ(contents->summary().level, 1);
    const fs::path moved = dir_ / "moved";
    fs::create_directories(moved);
    {
        // The block ends the life of this Preferences object before the application opens the same
        // folder.
        engine::Preferences prefs((moved / engine::Preferences::kFileName).string());
        ASSERT_EQ(SaveTransfer::importInto(moved.string() + "/", *contents, prefs, 1'767'300'000),
                  SaveTransfer::Problem::None);
    }
    // Compared before the imported game is first started, so a start cannot hide a difference.
    EXPECT_EQ(savedFiles(moved), savedFiles(played));

    // The same first screen, to the pixel, and the same files after it.
    for (const char* folder : {"played", "moved"}) {
        runtime::CommandLine::Options o = options(folder);
        o.clock = 1'767'300'000;
        o.script = writeScript("look.txt", "wait 7\nscreenshot " +
                                               (dir_ / (std::string(folder) + ".png")).string() +
                                               "\nquit\n");
        ASSERT_EQ(run(o), 0);
    }
    const std::string first = readFile(dir_ / "played.png");
    // Two missing screenshots would both read as empty and compare equal.
    ASSERT_FALSE(first.empty());
    // Compared as a plain truth value, so a failure prints the message and not the bytes of two
    // images.
    EXPECT_TRUE(first == readFile(dir_ / "moved.png")) << "the screens differ";
    EXPECT_EQ(savedFiles(moved), savedFiles(played));
}

// One row of the table of bad files. The spoiling function is a plain pointer, so it can capture
// nothing and has to work from the good export alone.
struct BadFile {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    SaveTransfer::Problem problem;
    // The bad file made from a good one.
    std::string (*spoil)(const std::string& good);
};

// Drops the three header lines by stepping past one line break at a time. The text must hold at
// least three of them, as a good export does.
std::string bodyOf(const std::string& good) {
    std::size_t at = 0;
    for (int line = 0; line < 3; ++line) {
        at = good.find('\n', at) + 1;
    }
    return good.substr(at);
}

// Made from a real export when the test runs. NewerVersion replaces the first 15 characters, the
// length of "MIRUMOKO-SAVE 1", and leaves the rest alone. TruncatedInTheHeader keeps 20, enough to
// be known as a save, and so counts as truncated and not as a foreign file.
const BadFile kBadFiles[] = {
    {"NewerVersion", SaveTransfer::Problem::NewerVersion,
     [](const std::string& good) { return "MIRUMOKO-SAVE 2" + good.substr(15); }},
    {"WrongChecksum", SaveTransfer::Problem::WrongChecksum,
     [](const std::string& good) {
         std::string bad = good;
         const std::size_t coins = bad.rfind("33");
         bad[coins] = '9'; // 93 coins instead of 33, the size unchanged
         return bad;
     }},
    {"Truncated", SaveTransfer::Problem::Truncated,
     [](const std::string& good) { return good.substr(0, good.size() - 100); }},
    {"TruncatedInTheHeader", SaveTransfer::Problem::Truncated,
     [](const std::string& good) { return good.substr(0, 20); }},
    {"NotASave", SaveTransfer::Problem::NotASave,
     [](const std::string& good) { return bodyOf(good); }},
    {"Empty", SaveTransfer::Problem::NotASave, [](const std::string&) { return std::string(); }},
    {"AFileOfAnotherName", SaveTransfer::Problem::Damaged,
     [](const std::string& good) {
         // Rewritten whole with a right checksum: a name that is not one of the saved files.
         SaveTransfer::Problem ignored{};
         // Decoding and encoding again produces a matching checksum, so the refusal has to come
         // from the file's name.
         SaveTransfer::Contents contents = *SaveTransfer::decode(good, ignored);
         contents.files.emplace_back("../outside.plist", contents.files.front().second);
         return SaveTransfer::encode(contents);
     }},
    {"ANumberThatIsNoNumber", SaveTransfer::Problem::Damaged,
     [](const std::string& good) {
         return testing_support::withSavedValue(good, game::saved::kUserInfo, "haveCoin", "33.5");
     }},
    {"NestedFiveThousandDeep", SaveTransfer::Problem::Damaged,
     [](const std::string&) { return testing_support::nestedTransfer(5'000); }},
    // Values no game can reach: a negative purse, a food count over its ten.
    {"ANegativePurse", SaveTransfer::Problem::Unreachable,
     [](const std::string& good) {
         // The number itself is well formed, so the expected problem is Unreachable, where "33.5"
         // above is Damaged.
         return testing_support::withSavedValue(good, game::saved::kUserInfo, "haveCoin", "-500");
     }},
    {"AFoodCountOverItsLimit", SaveTransfer::Problem::Unreachable,
     [](const std::string& good) {
         using engine::plist::Value;
         return testing_support::withSavedValue(
             good, game::saved::kHaveFood.file, game::saved::kHaveFood.key,
             Value(Value::Array{Value(Value::Array{"2", "11"})}));
     }},
};

// Combines the folder handling of SaveSafetyTest with one row of the table for each test.
class BadTransferFileTest : public SaveSafetyTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadTransferFileTest, IsRefusedWithAClearMessageAndChangesNothing) {
    const BadFile& bad = GetParam();
    const fs::path data = playedGame("data");
    runtime::CommandLine::Options exporting = options("data");
    exporting.exportSave = (dir_ / "good.mirumoko").string();
    ASSERT_EQ(run(exporting), 0);
    const std::string good = readFile(dir_ / "good.mirumoko");
    const std::string spoiled = bad.spoil(good);
    writeFile(dir_ / "bad.mirumoko", spoiled);

    SaveTransfer::Problem problem = SaveTransfer::Problem::None;
    // The decoder is asked first on its own, so a wrong verdict can be told apart from an
    // application that handles a right one badly.
    EXPECT_FALSE(SaveTransfer::decode(spoiled, problem));
    EXPECT_EQ(problem, bad.problem) << SaveTransfer::describe(problem);

    // Taken after the export, so the refused import is the only run between the two snapshots.
    const std::map<std::string, std::string> before = everything(data);
    runtime::CommandLine::Options o = options("data");
    o.importSave = (dir_ / "bad.mirumoko").string();
    // A limit for the case where the file is wrongly accepted and the game goes on: the run then
    // ends by itself and the status check fails.
    o.frames = 600;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(o), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(SaveTransfer::describe(bad.problem) + "; nothing was changed"),
              std::string::npos)
        << err;
    EXPECT_EQ(everything(data), before);
    // The name "../outside.plist" would land one level above the data folder, where the snapshot
    // does not look.
    EXPECT_FALSE(fs::exists(data / ".." / "outside.plist"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTransferFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param) { return std::string(param.param.name); });

// No game is played first: the transfer file is missing, and that alone has to fail the run.
TEST_F(SaveSafetyTest, AFileThatIsNotThereIsRefusedToo) {
    runtime::CommandLine::Options o = options("data");
    o.importSave = (dir_ / "no-such.mirumoko").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(o), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("the file cannot be read"),
              std::string::npos);
}

TEST_F(SaveSafetyTest, ARecordedSessionPlaysAgainToTheSameSavedFiles) {
    for (const char* session : {"catch-before-kill.txt", "first-letter.txt"}) {
        SCOPED_TRACE(session);
        const std::string recording = (dir_ / (std::string(session) + ".rec")).string();
        // The live and the replayed session get separate folders, so both begin as first sessions
        // and their files can be compared.
        runtime::CommandLine::Options live = options(std::string("live-") + session);
        live.script = std::string(MIRUMOKO_SOURCE_DIR) + "/scripts/play/" + session;
        live.record = recording;
        ASSERT_EQ(run(live), 0);
        const std::string text = readFile(recording);
        // The recording names the seed and starting clock it was made with. The replay needs the
        // same ones, and options() supplies them to both runs.
        EXPECT_NE(text.find("# A recorded session of Mirumoko: seed 7, wall clock from "
                            "1767225600."),
                  std::string::npos);
        // The leading line break makes sure that the word starts a line and is not found inside a
        // comment.
        EXPECT_NE(text.find("\npress "), std::string::npos);
        EXPECT_NE(text.find("\nbackground\n"), std::string::npos);

        runtime::CommandLine::Options replay = options(std::string("replay-") + session);
        replay.script = recording;
        ASSERT_EQ(run(replay), 0);
        const std::map<std::string, std::string> played = savedFiles(live.data);
        // Guards the comparison below, which two sessions that saved nothing would also pass.
        ASSERT_GE(played.size(), 8U);
        EXPECT_EQ(savedFiles(replay.data), played);
    }
}

} // namespace
