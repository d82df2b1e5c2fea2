/*
 * Follows a table from its JSON text to the numbers the game uses. Parsing turns each row into a
 * list of texts, loading maps the asked name to a resource file and parses it, and the cell
 * helpers convert a text to a number when it is needed. Bad input is expected to end in an empty
 * table, an empty row or a default value, with load writing the path of an unusable file to the
 * log.
 */
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/Table.h"
#include "game/data/TableLoader.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

struct ParseCase {
    const char* name;
    const char* json;
    Table expected;
};

// Shown in test names and failures.
void PrintTo(const ParseCase& value, std::ostream* out) {
    *out << value.json;
}

class TableParse : public ::testing::TestWithParam<ParseCase> {};

// Whole tables are compared, so an extra, missing or shifted cell fails the case too.
TEST_P(TableParse, ReadsCellsAsTheGameDoes) {
    EXPECT_EQ(TableLoader::parse(GetParam().json), GetParam().expected) << GetParam().json;
}

// Numbers are rounded to whole ones before they become text: 12.0 gives "12" and -3.6 gives "-4".
// A skipped cell closes the gap, so the 5 after a null moves from index 3 to index 2. A row of the
// wrong kind stays as an empty row, which keeps the positions of the rows after it, while a
// document that does not parse gives no rows at all, not even the complete ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableParse,
    ::testing::Values(
        ParseCase{"AWholeNumber", "[[12.0]]", {{"12"}}},
        ParseCase{"NullCellsAreLeftOut", R"([[1, "name", null, 5]])", {{"1", "name", "5"}}},
        ParseCase{"OnlyNumbersAndTextsCount", R"([[true, false, [1, 2], {"a": 1}, "x"]])", {{"x"}}},
        // An object row gives its members' values in the order written.
        ParseCase{"AnObjectRow", R"([{"zeta": 2, "alpha": "x", "mid": 0.4}])", {{"2", "x", "0"}}},
        ParseCase{"FractionsRound", "[[0.6, -3.6, 1.0]]", {{"1", "-4", "1"}}},
        // Single precision: 2^24 + 1 cannot be held.
        ParseCase{"SinglePrecision", "[[16777217]]", {{"16777216"}}},
        ParseCase{"ARowThatIsNoRow", R"([[1, "a"], 7, [2, "b"]])", {{"1", "a"}, {}, {"2", "b"}}},
        ParseCase{"JapaneseText", R"([["テキスト$二行目"]])", {{"テキスト$二行目"}}},
        ParseCase{"NoRows", "[]", {}}, ParseCase{"NotAList", R"({"rows": [[1]]})", {}},
        ParseCase{"CutShort", "[[1, 2]", {}}, ParseCase{"Empty", "", {}}),
    testing_support::CaseName());

TEST(TableLoader, MapsTheTenTableNames) {
    const std::pair<const char*, const char*> names[] = {
        {"csv/chara.csv", "csv/game_chara.json"},   {"csv/date.csv", "csv/game_date.json"},
        {"csv/gomi.csv", "csv/game_gomi.json"},     {"csv/goods.csv", "csv/game_goods.json"},
        {"csv/init.csv", "csv/game_init.json"},     {"csv/item.csv", "csv/game_item.json"},
        {"csv/letter.csv", "csv/game_letter.json"}, {"csv/rare.csv", "csv/game_rare.json"},
        {"csv/start.csv", "csv/game_start.json"},   {"csv/time.csv", "csv/game_time.json"}};
    for (const auto& [asked, file] : names) {
        EXPECT_EQ(TableLoader::fileNameFor(asked), file);
    }
    // An unknown name gives an empty text, and so does a name that is already a mapped file: the
    // mapping works in one direction.
    EXPECT_EQ(TableLoader::fileNameFor("csv/other.csv"), "");
    EXPECT_EQ(TableLoader::fileNameFor("csv/game_item.json"), "");
}

// Keeps the resources and the writable folder apart and collects the log lines, since the log is
// where load reports the path it used.
class TableLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must replace it before the fixture is
        // destroyed. Otherwise a later log call would write to a dead object.
        previous_ =
            engine::setLogSink([this](engine::LogLevel, std::string_view, std::string_view text) {
                lines_.emplace_back(text);
            });
    }
    void TearDown() override { engine::setLogSink(previous_); }

    // Looks for a part of a line, so the tests depend on the path and a few words and not on the
    // full message.
    bool logged(const std::string& text) const {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TempFolder resources_;
    TempFolder writable_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

TEST_F(TableLoad, ReadsTheMappedFileAndLogsItsPath) {
    resources_.write("csv/game_item.json", R"([[1, "pot", 2.0], [2, "lid", 3]])");
    const engine::FileUtils files({resources_.folder()}, writable_.folder());

    const Table table = TableLoader::load(files, "csv/item.csv");

    EXPECT_EQ(table, (Table{{"1", "pot", "2"}, {"2", "lid", "3"}}));
    EXPECT_TRUE(logged("pat : " + resources_.file("csv/game_item.json")));
}

TEST_F(TableLoad, AResourcesFolderGivenRelativeToTheWorkingFolderLoadsItsTables) {
    resources_.write("pack/csv/game_item.json", R"([[1, "pot", 2.0]])");
    WorkingFolder start(resources_.path());
    // The same folder spelled without a slash, with one and with a leading "./". The path put
    // together from each must lead to the same file.
    for (const std::string folder : {"pack", "pack/", "./pack"}) {
        const engine::FileUtils files({folder}, writable_.folder());
        EXPECT_EQ(TableLoader::load(files, "csv/item.csv"), (Table{{"1", "pot", "2"}})) << folder;
    }
}

// The log lines pile up over the loads in this test, but each expected text contains its own file
// path, so an earlier message cannot satisfy a later check.
TEST_F(TableLoad, MissingOrInvalidFilesGiveAnEmptyTableAndNameThePath) {
    resources_.write("csv/game_time.json", "[[1, 0, 15");
    resources_.write("csv/game_date.json", R"({"not": "rows"})");
    const engine::FileUtils files({resources_.folder()}, writable_.folder());

    EXPECT_TRUE(TableLoader::load(files, "csv/chara.csv").empty());
    // A file that is not there is reported differently from one that is there but holds no list of
    // rows. The two files written above cover a cut-off text and a valid object.
    EXPECT_TRUE(logged("cannot read table " + resources_.file("csv/game_chara.json")));
    EXPECT_TRUE(TableLoader::load(files, "csv/time.csv").empty());
    EXPECT_TRUE(logged("table " + resources_.file("csv/game_time.json") + " is not"));
    EXPECT_TRUE(TableLoader::load(files, "csv/date.csv").empty());
    EXPECT_TRUE(logged("table " + resources_.file("csv/game_date.json") + " is not"));
    EXPECT_TRUE(TableLoader::load(files, "csv/unknown.csv").empty());
}

TEST(TableCells, ConvertTextsAtUse) {
    // Conversion reads as far as the number goes: "1.5" gives 1, " 42x" gives 42 and "abc" gives
    // 0. A number too large for an int stops at 2147483647. Index 9 lies past the six cells and
    // gives the default passed in, or an empty text.
    const TableRow row{"12", "-7", "1.5", "abc", " 42x", "99999999999"};
    EXPECT_EQ(cellInt(row, 0), 12);
    EXPECT_EQ(cellInt(row, 1), -7);
    EXPECT_EQ(cellInt(row, 2), 1);
    EXPECT_EQ(cellInt(row, 3), 0);
    EXPECT_EQ(cellInt(row, 4), 42);
    EXPECT_EQ(cellInt(row, 5), 2147483647);
    EXPECT_EQ(cellInt(row, 9, -1), -1);
    EXPECT_DOUBLE_EQ(cellDecimal(row, 2), 1.5);
    EXPECT_DOUBLE_EQ(cellDecimal(row, 3), 0.0);
    EXPECT_DOUBLE_EQ(cellDecimal(row, 9, 2.0), 2.0);
    EXPECT_EQ(cellText(row, 3), "abc");
    EXPECT_EQ(cellText(row, 9), "");
}

TEST(TableCells, FindRowTakesTheFirstRowWithTheId) {
    // The empty row sits before the second row with id 2, and the search for 3 has to pass it, so
    // a row without a first cell must be skipped and not read.
    const Table table{{"0", "zero"}, {"2", "first"}, {}, {"2", "second"}};
    ASSERT_NE(findRow(table, 2), nullptr);
    EXPECT_EQ((*findRow(table, 2))[1], "first");
    EXPECT_EQ((*findRow(table, 0))[1], "zero");
    EXPECT_EQ(findRow(table, 3), nullptr);
}

} // namespace
} // namespace game
