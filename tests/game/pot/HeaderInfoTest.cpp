/*
 * Checks how HeaderInfo::compute turns the letter table and the player's progress into the
 * header's level, bar, navigator frame and outside coin rate. The first tests follow a player
 * through a table of three letters, from the first start to past the last one. The third argument
 * hands back what an earlier call found, so that a waiting letter is announced once. Parameterised
 * cases then feed in damaged tables and extreme numbers, and the last test uses the shipped
 * letters.
 */
#include "game/pot/HeaderInfo.h"

#include "PotFixtures.h"

#include <gtest/gtest.h>

namespace {

using game::HeaderInfo;
using pot_fixtures::row;

// haveCoin stays at 12 whatever the total is, so a bar computed from it instead of totalCoin would
// miss the 0.5 expected for a total of 90.
game::UserInfo progress(int readLetter, int totalCoin) {
    game::UserInfo info;
    info.readLetter = readLetter;
    info.totalCoin = totalCoin;
    info.haveCoin = 12;
    return info;
}

TEST(HeaderInfo, FirstStartShowsLevelOneFillingTowardsTheFirstLetter) {
    const HeaderInfo header =
        HeaderInfo::compute(pot_fixtures::smallLetterTable(), progress(0, 12), {});
    // The level is one more than the number of the last letter read: 0 gives 1, and 3 gives 4
    // further down.
    EXPECT_EQ(header.level, 1);
    EXPECT_EQ(header.subCoinRate, 1) << "no letter row 0";
    // With no letter read the bar counts from zero: 12 / 30.
    EXPECT_FLOAT_EQ(header.barScale, 0.4f);
    EXPECT_EQ(header.navigatorFrame, 1);
    // Zero means that no letter is waiting.
    EXPECT_EQ(header.waitingLetter, 0);
    EXPECT_FALSE(header.letterArrived);
    EXPECT_EQ(header.haveCoin, 12);
}

TEST(HeaderInfo, BetweenLettersTheBarCountsFromTheLastThreshold) {
    const HeaderInfo header =
        HeaderInfo::compute(pot_fixtures::smallLetterTable(), progress(1, 90), {});
    EXPECT_EQ(header.level, 2);
    EXPECT_EQ(header.subCoinRate, 1);
    EXPECT_FLOAT_EQ(header.barScale, 0.5f); // (90 - 30) / (150 - 30)
    EXPECT_EQ(header.navigatorFrame, 2);    // the next letter's frame
}

TEST(HeaderInfo, ReachingTheNextThresholdMakesItsLetterWaitOnce) {
    const game::Table letters = pot_fixtures::smallLetterTable();
    // The threshold is inclusive: a total of exactly 150 is enough for letter 2.
    const HeaderInfo first = HeaderInfo::compute(letters, progress(1, 150), {});
    EXPECT_TRUE(first.letterArrived);
    EXPECT_EQ(first.waitingLetter, 2);
    EXPECT_EQ(first.waitingTextId, 12);
    EXPECT_FLOAT_EQ(first.barScale, 1.0f);

    // A total of 500 is also past letter 3's threshold of 400, but letter 2 is still unread and
    // remains the one waiting. Uncapped, the bar would be (500 - 30) / 120, almost 4.
    const HeaderInfo again = HeaderInfo::compute(letters, progress(1, 500),
                                                 {first.waitingLetter, first.waitingTextId, 2});
    EXPECT_FALSE(again.letterArrived);
    EXPECT_EQ(again.waitingLetter, 2);
    EXPECT_FLOAT_EQ(again.barScale, 1.0f);
}

// After letter 3 there is no next row to count towards. The rate still comes from row 3, the last
// one read.
TEST(HeaderInfo, AfterTheLastLetterTheBarIsFull) {
    const HeaderInfo header =
        HeaderInfo::compute(pot_fixtures::smallLetterTable(), progress(3, 410), {0, 1, 2});
    EXPECT_EQ(header.level, 4);
    EXPECT_EQ(header.subCoinRate, 3);
    EXPECT_FLOAT_EQ(header.barScale, 1.0f);
    EXPECT_EQ(header.navigatorFrame, 3) << "the last row names its own frame";
}

struct BarCase {
    // Becomes part of the test's name, so it must be unique in its suite and made of characters a
    // test name allows.
    const char* name;
    game::Table letters;
    int readLetter;
    int totalCoin;
};

class OddHeaderData : public ::testing::TestWithParam<BarCase> {};

// Only the limits are checked, since odd data has no one right scale. A division of zero by zero
// would be caught too, because a NaN fails both comparisons.
TEST_P(OddHeaderData, KeepTheBarWithinZeroAndOne) {
    const BarCase& c = GetParam();
    const HeaderInfo header =
        HeaderInfo::compute(c.letters, progress(c.readLetter, c.totalCoin), {});
    EXPECT_GE(header.barScale, 0.0f);
    EXPECT_LE(header.barScale, 1.0f);
    EXPECT_GE(header.subCoinRate, 1);
}

// Equal thresholds leave a span of 100 - 100 = 0 to divide by, and backward ones a span of -400.
// At the limit, adding 1 to readLetter to get the next letter or level would overflow an int. The
// short rows end before the columns for rate and frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddHeaderData,
    ::testing::Values(BarCase{"equalThresholds",
                              {row({1, 100, 1, 1, "", "", "", 1, 0, 0}),
                               row({2, 100, 2, 2, "", "", "", 1, 0, -3})},
                              1,
                              50},
                      BarCase{"thresholdsBackwards",
                              {row({1, 500, 1, 1, "", "", "", 1, 0, 2}),
                               row({2, 100, 2, 2, "", "", "", 1, 0, 2})},
                              1,
                              300},
                      BarCase{"negativeTotal", pot_fixtures::smallLetterTable(), 0, -5000},
                      BarCase{"hugeTotal", pot_fixtures::smallLetterTable(), 1, 2'147'483'647},
                      BarCase{"readBeyondTheTable", pot_fixtures::smallLetterTable(), 40, 10},
                      BarCase{"noLetters", {}, 0, 10},
                      BarCase{"shortRows", {row({1}), row({2, 5})}, 1, 3},
                      BarCase{"readLetterMissing", pot_fixtures::smallLetterTable(), -1, 10},
                      BarCase{"readLetterAtTheLimit", pot_fixtures::smallLetterTable(),
                              2'147'483'647, 10}),
    [](const auto& param) { return std::string(param.param.name); });

struct RateCase {
    const char* name;
    game::Table letters;
    int readLetter;
    int rate;
};

class OutsideCoinRate : public ::testing::TestWithParam<RateCase> {};

// The total is zero in each case, so the rate depends on the table and readLetter alone.
TEST_P(OutsideCoinRate, ComesFromTheRowWhoseIdIsReadLetter) {
    const RateCase& c = GetParam();
    EXPECT_EQ(HeaderInfo::compute(c.letters, progress(c.readLetter, 0), {}).subCoinRate, c.rate);
}

// In byIdNotByLetterNumber the ids and the letter numbers are crossed: readLetter 1 picks the row
// with id 1 and rate 6, not the row for letter number 1 with rate 9. A missing row gives 1, and a
// rate of -2 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, OutsideCoinRate,
    ::testing::Values(RateCase{"rowZeroGivesTheFirstLevel",
                               {row({0, 0, 0, 1, "", "", "", 1, 0, 4}),
                                row({1, 30, 1, 11, "", "", "", 1, 0, 6})},
                               0,
                               4},
                      RateCase{"noRowZero", pot_fixtures::smallLetterTable(), 0, 1},
                      RateCase{"byIdNotByLetterNumber",
                               {row({1, 30, 2, 11, "", "", "", 1, 0, 6}),
                                row({2, 90, 1, 12, "", "", "", 1, 0, 9})},
                               1,
                               6},
                      RateCase{"atLeastOne", {row({1, 30, 1, 11, "", "", "", 1, 0, -2})}, 1, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// By its threshold the bar would stand at 10 / 100; the text id of -1 overrides that.
TEST(HeaderInfo, ANextLetterWithTextIdMinusOneShowsAFullBar) {
    const game::Table letters = {row({1, 100, 1, -1, "", "", "", 1, 0, 1})};
    EXPECT_FLOAT_EQ(HeaderInfo::compute(letters, progress(0, 10), {}).barScale, 1.0f);
}

TEST(HeaderInfo, ShippedLettersGiveRisingOutsideRates) {
    const game::Table letters = pot_fixtures::shipped("game_letter.json");
    // An empty table could otherwise pass unnoticed, as the loop would run once on the fallback
    // rate.
    ASSERT_FALSE(letters.empty());
    int previous = 1;
    // Starts at 0, before any letter is read, and includes the last letter. Equal neighbours are
    // accepted: the rate may stay level but must not fall.
    for (int read = 0; read <= static_cast<int>(letters.size()); ++read) {
        const HeaderInfo header = HeaderInfo::compute(letters, progress(read, 0), {});
        EXPECT_GE(header.subCoinRate, previous);
        previous = header.subCoinRate;
    }
}

} // namespace
