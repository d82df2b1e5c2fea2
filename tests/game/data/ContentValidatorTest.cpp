/*
 * Runs the content validator over the shipped tables, which must give no violations, and over
 * damaged copies, which must give the expected one. For a damaged case copyWith() copies all
 * tables to a temporary folder and edits one of them, checkCopy() validates that folder, and the
 * test looks for the expected file, row, column and reason. The breakages are a parameter list, so
 * a new rule is covered by adding an entry. Logging is silenced while a test runs.
 */
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/ContentValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// One violation per line, for failure messages; an empty list gives an empty string.
std::string listing(const std::vector<ContentViolation>& violations) {
    std::string text;
    for (const ContentViolation& violation : violations) {
        text += violation.describe() + "\n";
    }
    return text;
}

class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops all log output and keeps the sink that was there, which TearDown() puts back so
        // that later tests log as before.
        previous_ = engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override { engine::setLogSink(previous_); }

    static std::string shipped() { return MIRUMOKO_RESOURCES_DIR; }

    // A copy of the shipped tables with one file changed.
    void copyWith(const std::string& file, const std::function<void(Json&)>& change) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(shipped()) / "csv")) {
            if (entry.path().extension() == ".json") {
                std::filesystem::create_directories(copy_.file("csv"));
                // copy_file() throws when the target exists, so copyWith() can be called only once
                // per test.
                std::filesystem::copy_file(entry.path(),
                                           copy_.file("csv/" + entry.path().filename().string()));
            }
        }
        // The edit is made on the copy, never on the shipped file. Tables other than this one stay
        // byte for byte as shipped.
        Json table = Json::parse(copy_.read("csv/" + file));
        change(table);
        copy_.write("csv/" + file, table.dump());
    }

    std::vector<ContentViolation> checkCopy() const {
        // Both arguments name the copy, so a table removed from it is not looked up among the
        // shipped ones.
        const engine::FileUtils files({copy_.folder()}, copy_.folder());
        return ContentValidator::validateFiles(files);
    }

    // The framework builds a new fixture for each test, so each one starts with an empty folder.
    TempFolder copy_;
    engine::LogSink previous_;
};

TEST_F(ContentCheck, TheShippedContentIsSound) {
    const engine::FileUtils files({shipped()}, shipped());
    const std::vector<ContentViolation> violations = ContentValidator::validateFiles(files);
    EXPECT_TRUE(violations.empty()) << listing(violations);

    const ContentTables tables = ContentTables::load(files);
    // Tables that may grow have a lower bound, while item and time must have exactly these sizes.
    // The counts also catch a load that finds nothing, which an empty violation list alone might
    // not show.
    EXPECT_GE(tables.chara.size(), 30u);
    EXPECT_EQ(tables.item.size(), 9u);
    EXPECT_EQ(tables.time.size(), 5u);
    EXPECT_GE(tables.gomi.size(), 12u);
    EXPECT_GE(tables.letter.size(), 20u);
}

TEST_F(ContentCheck, TheShippedContentIsSoundFromARelativeFolder) {
    const std::filesystem::path shippedFolder(shipped());
    // The relative name below is looked up from the parent folder, so this object has to live
    // until the last file has been read.
    WorkingFolder start(shippedFolder.parent_path().string());
    const std::string relative = shippedFolder.filename().string();
    const engine::FileUtils files({relative}, relative);
    const std::vector<ContentViolation> violations = ContentValidator::validateFiles(files);
    EXPECT_TRUE(violations.empty()) << listing(violations);
}

struct Breakage {
    const char* name;
    const char* file;
    std::function<void(Json&)> change;
    // Rows count from 1 and columns from 0, so an edit of table[4][7] is expected at row 5, column
    // 7. Row 0 stands for the table as a whole and column -1 for no single cell.
    ContentViolation expected; // reason: a part of the message
};

// Found by the test framework through the namespace of Breakage, so it must stay beside the
// struct. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const Breakage& value, std::ostream* out) {
    *out << value.name;
}

class ContentBreakage : public ContentCheck, public ::testing::WithParamInterface<Breakage> {};

TEST_P(ContentBreakage, IsReportedWithFileRowColumnAndReason) {
    copyWith(GetParam().file, GetParam().change);
    const std::vector<ContentViolation> violations = checkCopy();
    const ContentViolation& expected = GetParam().expected;
    // One edit can break several rules at once, so the expected violation may stand anywhere in
    // the list and extra ones are accepted. File, row and column must be equal; the reason only
    // has to contain the given text.
    bool found = false;
    for (const ContentViolation& violation : violations) {
        found = found || (violation.file == expected.file && violation.row == expected.row &&
                          violation.column == expected.column &&
                          violation.reason.find(expected.reason) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << expected.describe() << "\ngot:\n" << listing(violations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentBreakage,
    ::testing::Values(
        // Pot 5 letting three more cats out than before: eight cats with five pots.
        Breakage{"TooManyCatsOut",
                 "game_item.json",
                 [](Json& table) { table[4][7] = 4; },
                 {"game_item.json", 5, 7, "more than the 5 pots"}},
        // Letter 10 arriving before letter 9.
        Breakage{"FallingLetter",
                 "game_letter.json",
                 [](Json& table) { table[9][1] = 100; },
                 {"game_letter.json", 10, 1, "does not rise"}},
        // A pool row naming a cat that does not exist.
        Breakage{"UnknownCat",
                 "game_rare.json",
                 [](Json& table) { table[2][3] = 999; },
                 {"game_rare.json", 3, 3, "cat 999 is not in the chara table"}},
        // Every pool row tied to food 13: every other food has an empty lottery.
        Breakage{"EmptyLottery",
                 "game_rare.json",
                 [](Json& table) {
                     // No single cell is wrong here, only the table as a whole, hence row 0 and
                     // column -1 in the expected violation.
                     for (Json& row : table) {
                         row[2] = 13;
                     }
                 },
                 {"game_rare.json", 0, -1, "time option 2 with food 1: the arrival lottery"}},
        // A null in a row moves every later cell one column left.
        Breakage{"NullCell",
                 "game_gomi.json",
                 [](Json& table) { table[3][2] = nullptr; },
                 {"game_gomi.json", 4, 2, "null"}},
        Breakage{"IdsOutOfOrder",
                 "game_goods.json",
                 [](Json& table) { table[1][0] = 5; },
                 {"game_goods.json", 2, 0, "ids are 1, 2, 3"}},
        Breakage{"UnlockAtNoLetter",
                 "game_item.json",
                 [](Json& table) { table[6][3] = 6001; },
                 {"game_item.json", 7, 3, "no letter's threshold"}},
        Breakage{"GapsTooNarrowWhenFed",
                 "game_start.json",
                 [](Json& table) {
                     // The edit is in the start table but the report names the item table, where
                     // the gaps are used. No multiple of five lies between 61 and 64: a fifth of
                     // them, rounded inward, gives 13 and 12, a range whose low end is above its
                     // high end.
                     table[0][0] = 61;
                     table[0][1] = 64;
                 },
                 {"game_item.json", 1, 6, "food (fifth) arrival gaps 13..12 are empty"}},
        Breakage{"HugeNumber",
                 "game_goods.json",
                 [](Json& table) { table[2][3] = 20000000; },
                 {"game_goods.json", 3, 3, "not below 16,777,216"}},
        // Numbers beyond what a whole number or a sum of them can hold are reported, not
        // computed with (the sanitizer build stops on an overflow or an out-of-range cast).
        Breakage{"CoinRateBeyondEveryInteger",
                 "game_start.json",
                 [](Json& table) { table[0][3] = "1e39"; },
                 {"game_start.json", 1, 3, "not below 16,777,216"}},
        Breakage{"GapsAtTheLimitOfInt",
                 "game_item.json",
                 [](Json& table) {
                     // The values are strings, so the check must also cover numbers written in
                     // quotes. All rows are changed, and finding the violation for row 9 is
                     // enough.
                     for (Json& row : table) {
                         row[5] = "2147483647";
                         row[6] = "2147483647";
                     }
                 },
                 {"game_item.json", 9, 5, "not below 16,777,216"}},
        Breakage{"CopiesAtTheLimitOfInt",
                 "game_rare.json",
                 [](Json& table) {
                     // Changing every row makes even the sum of the copies too large for an int,
                     // not just the single cells.
                     for (Json& row : table) {
                         row[4] = "2147483647";
                     }
                 },
                 {"game_rare.json", 1, 4, "not below 16,777,216"}},
        Breakage{"ShortRow",
                 "game_time.json",
                 [](Json& table) { table[4].erase(4); },
                 {"game_time.json", 5, -1, "the row has 4 cells; the game reads 5"}},
        Breakage{"MissingSpecialCat",
                 "game_chara.json",
                 [](Json& table) {
                     for (Json& row : table) {
                         // Looks the cat up by id instead of by position, so adding rows to the
                         // table does not disturb this case. The fault appears in the time table,
                         // which still refers to 58.
                         if (row[0] == 58) {
                             row[0] = 98;
                         }
                     }
                 },
                 {"game_time.json", 3, 0, "special cat 58"}}),
    [](const ::testing::TestParamInfo<Breakage>& case_) { return case_.param.name; });

// The largest number of copies a cell holds exactly: a sound table, checked without entering
// the cat into the pool 16,777,215 times per time option and food.
TEST_F(ContentCheck, AHugePoolIsSound) {
    // One below the limit of 16,777,216 named in the messages above, so this is the highest value
    // that must pass.
    copyWith("game_rare.json", [](Json& table) { table[0][4] = 16777215; });
    const std::vector<ContentViolation> violations = checkCopy();
    EXPECT_TRUE(violations.empty()) << listing(violations);
}

TEST_F(ContentCheck, AMissingTableIsReported) {
    // The empty change is deliberate: the call is needed only to make the copy, and must come
    // before the file is removed from it.
    copyWith("game_date.json", [](Json&) {});
    std::filesystem::remove(copy_.file("csv/game_time.json"));
    const std::vector<ContentViolation> violations = checkCopy();
    // Stops here on an empty list, because front() on an empty vector is undefined. The missing
    // file must also be the first thing reported, ahead of anything that follows from it.
    ASSERT_FALSE(violations.empty());
    EXPECT_EQ(violations.front().describe(), "game_time.json: the file is missing");
}

} // namespace
} // namespace game
