/*
 * Checks the player's saved record: nine values kept as texts in one property list. Reading falls
 * back at two levels, to a default for a single bad or missing value and to the full set of
 * defaults when the file is missing or unusable. Writing comes in two forms: write stores the
 * whole copy, while save stores the named fields and takes the others from the file. The last
 * tests let two copies save in turn to show that neither overwrites what the other owns.
 */
#include "PlistDocument.h"
#include "support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// The order is the order in the file. The write test compares by index, so a new key needs its
// place here and in the texts of that test.
const char* const kKeys[9] = {"initTime",  "tweetTime",    "lastSubTime", "startTime",   "haveCoin",
                              "totalCoin", "selectTimeId", "readLetter",  "selectItemId"};

// Builds the dictionary body with one key left out; a name that is no key, such as "", leaves out
// nothing. The value 7 differs from the defaults, which are 0 or -1, so a value that came from the
// file cannot be mistaken for one that was filled in.
std::string allKeysBut(const std::string& left, const std::string& value = "7") {
    std::string body;
    for (const char* key : kKeys) {
        if (key != left) {
            body += std::string("<key>") + key + "</key><string>" + value + "</string>";
        }
    }
    return body;
}

class UserInfoFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Moving a corrupt file aside is logged; keep the test output quiet.
        previous_ = engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override { engine::setLogSink(previous_); }

    std::string path() const { return folder_.file(std::string(saved::kUserInfo)); }

    TempFolder folder_;
    engine::LogSink previous_;
};

TEST_F(UserInfoFile, MissingFileReadsTheNoFileDefaults) {
    // readSaved reports that there is no usable record, where read hides this behind defaults. A
    // caller that must recognise a first start needs the former.
    EXPECT_FALSE(UserInfo::readSaved(path()).has_value());
    const UserInfo info = UserInfo::read(path());
    EXPECT_EQ(info.initTime, -1);
    EXPECT_EQ(info.tweetTime, -1);
    EXPECT_EQ(info.lastSubTime, -1);
    EXPECT_EQ(info.startTime, -1);
    EXPECT_EQ(info.haveCoin, 0);
    EXPECT_EQ(info.totalCoin, 0);
    EXPECT_EQ(info.selectTimeId, -1);
    EXPECT_EQ(info.readLetter, -1);
    EXPECT_EQ(info.selectItemId, 0);
    // Reading must not create the file, or the next start would no longer look like a first one.
    EXPECT_FALSE(folder_.exists("userinfo.plist"));
}

TEST_F(UserInfoFile, FirstStartHoldsNowAndNoSimmer) {
    const UserInfo info = UserInfo::firstStart(1700000000);
    // Starts from a default record and sets just the three values in which a first start differs.
    // readLetter is 0 here but -1 when no file exists.
    UserInfo expected;
    expected.initTime = 1700000000;
    expected.lastSubTime = 1700000000;
    expected.readLetter = 0;
    EXPECT_EQ(info, expected);
    EXPECT_EQ(info.tweetTime, -1);
    EXPECT_EQ(info.startTime, -1);
    EXPECT_EQ(info.selectTimeId, -1);
    EXPECT_EQ(info.haveCoin, 0);
    EXPECT_EQ(info.totalCoin, 0);
    EXPECT_EQ(info.selectItemId, 0);
}

TEST_F(UserInfoFile, WritesTheNineKeysInOrderAndReadsThemBack) {
    const UserInfo info{1700000000, -1, 1700000123, 1700000500, 1234, 98765, 3, 4, 11};
    ASSERT_TRUE(info.write(path()));

    const auto root = engine::PropertyList::readFile(path());
    ASSERT_TRUE(root && root->isDictionary());
    ASSERT_EQ(root->dict().size(), 9u);
    const char* const texts[9] = {"1700000000", "-1", "1700000123", "1700000500", "1234",
                                  "98765",      "3",  "4",          "11"};
    // The dictionary keeps its entries as pairs in file order, so position, key, type and text can
    // be checked together. Numbers are stored as string elements, the negative one included.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(root->dict()[i].first, kKeys[i]);
        EXPECT_TRUE(root->dict()[i].second.isString());
        EXPECT_EQ(root->dict()[i].second.asString(), texts[i]);
    }
    EXPECT_EQ(UserInfo::read(path()), info);
}

// A first start after January 2038 and one in the year 3000 are saved as they are; a clock
// before 1970 starts the game in 1970, never at a negative second.
TEST_F(UserInfoFile, SecondsPast2038AreKeptAndNoneIsNegative) {
    for (const std::int64_t now : {std::int64_t{2147483648}, std::int64_t{32503680000}}) {
        const UserInfo info = UserInfo::firstStart(now);
        ASSERT_TRUE(info.write(path()));
        const UserInfo back = UserInfo::read(path());
        EXPECT_EQ(back, info);
        EXPECT_EQ(back.initTime, now);
        EXPECT_EQ(back.lastSubTime, now);
    }
    // The clock value is clamped at both ends: one day before 1970 becomes 0, and the largest
    // 64-bit value becomes engine::kLastKeptSecond.
    EXPECT_EQ(UserInfo::firstStart(-86400).initTime, 0);
    EXPECT_EQ(UserInfo::firstStart(INT64_MAX).initTime, engine::kLastKeptSecond);
}

TEST_F(UserInfoFile, AKeyMissingFromTheFileReadsItsDefault) {
    // Every value as a wide number, seconds and ints alike.
    using Getter = std::int64_t (*)(const UserInfo&);
    // Lambdas without captures convert to the function pointer type. The int members need the
    // explicit return type, since a lambda that returns int does not convert to a pointer to a
    // function returning std::int64_t.
    const std::pair<const char*, Getter> cases[] = {
        {"initTime", [](const UserInfo& i) { return i.initTime; }},
        {"startTime", [](const UserInfo& i) { return i.startTime; }},
        {"haveCoin", [](const UserInfo& i) -> std::int64_t { return i.haveCoin; }},
        {"readLetter", [](const UserInfo& i) -> std::int64_t { return i.readLetter; }},
        {"selectItemId", [](const UserInfo& i) -> std::int64_t { return i.selectItemId; }},
        {"selectTimeId", [](const UserInfo& i) -> std::int64_t { return i.selectTimeId; }},
        {"totalCoin", [](const UserInfo& i) -> std::int64_t { return i.totalCoin; }}};
    for (const auto& [key, value] : cases) {
        folder_.write("userinfo.plist", test::plistDocument(allKeysBut(key)));
        const UserInfo info = UserInfo::read(path());
        // The expected default comes from noFile(), so one missing key must read the same as a
        // missing file does for that value.
        EXPECT_EQ(value(info), value(UserInfo::noFile())) << key;
        for (const auto& [otherKey, other] : cases) {
            // Wrapping one side in a string_view compares the characters. Two plain const char*
            // would be compared by address.
            if (std::string_view(otherKey) != key) {
                EXPECT_EQ(other(info), 7) << key << " missing, " << otherKey;
            }
        }
    }
}

struct TamperedValue {
    const char* name;
    const char* xml;
    int expectedHaveCoin;
};

void PrintTo(const TamperedValue& value, std::ostream* out) {
    *out << value.xml;
}

// Adds the parameter through WithParamInterface because UserInfoFile already derives from Test;
// TestWithParam would bring in a second Test base.
class UserInfoTamperedValue : public UserInfoFile,
                              public ::testing::WithParamInterface<TamperedValue> {};

TEST_P(UserInfoTamperedValue, KeepsDecimalIntegersAndDefaultsTheRest) {
    // One bad value must stay a local matter: the other eight keys hold 7, totalCoin is checked
    // for it, and the file is not moved aside.
    folder_.write("userinfo.plist", test::plistDocument(allKeysBut("haveCoin") +
                                                        "<key>haveCoin</key>" + GetParam().xml));
    const UserInfo info = UserInfo::read(path());
    EXPECT_EQ(info.haveCoin, GetParam().expectedHaveCoin) << GetParam().xml;
    EXPECT_EQ(info.totalCoin, 7);
    EXPECT_FALSE(folder_.exists("userinfo.plist.corrupt"));
}

// The whole text has to be a decimal number that fits an int, otherwise haveCoin gets its default
// of 0. 2147483647 is kept, but 2147483648 becomes 0 and is not clamped, and "12abc" is not read
// as 12. This is stricter than cellInt, which accepts both.
INSTANTIATE_TEST_SUITE_P(
    Values, UserInfoTamperedValue,
    ::testing::Values(TamperedValue{"Negative", "<string>-250</string>", -250},
                      TamperedValue{"Largest", "<string>2147483647</string>", 2147483647},
                      TamperedValue{"OneTooLarge", "<string>2147483648</string>", 0},
                      TamperedValue{"FarTooLarge", "<string>99999999999999</string>", 0},
                      TamperedValue{"AWord", "<string>lots</string>", 0},
                      TamperedValue{"TrailingLetters", "<string>12abc</string>", 0},
                      TamperedValue{"AFraction", "<string>1.5</string>", 0},
                      TamperedValue{"ALeadingSpace", "<string> 5</string>", 0},
                      TamperedValue{"EmptyString", "<string></string>", 0},
                      TamperedValue{"AnInteger", "<integer>42</integer>", 42},
                      TamperedValue{"ABoolean", "<true/>", 0},
                      TamperedValue{"AnArray", "<array><string>1</string></array>", 0}),
    testing_support::CaseName());

TEST_F(UserInfoFile, AFileThatIsNotAPropertyListIsKeptAsideAndReadsAsMissing) {
    const std::string whole = test::plistDocument(allKeysBut(""));
    // Half a document, plain text and raw bytes. The length 3 is needed because the last one
    // begins with a zero byte, where a plain C string would end at once.
    const std::string broken[] = {whole.substr(0, whole.size() / 2), "coins=9999\n",
                                  std::string("\x00\xff\x13", 3)};
    for (const std::string& text : broken) {
        folder_.write("userinfo.plist", text);
        EXPECT_FALSE(UserInfo::readSaved(path()).has_value());
        EXPECT_EQ(UserInfo::read(path()), UserInfo::noFile());
        EXPECT_TRUE(folder_.exists("userinfo.plist.corrupt"));
        // The folder is shared by the three rounds, so this also shows that a newer broken file
        // replaces the copy left by the round before.
        EXPECT_EQ(folder_.read("userinfo.plist.corrupt"), text);
    }
}

TEST_F(UserInfoFile, APropertyListOfAnotherShapeReadsAsMissingAndIsKept) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
                             "<array><string>1</string></array></plist>";
    // The document parses, but its root is an array. Without a dictionary no value can be read, so
    // the file is treated like a broken one and its content is kept in the copy.
    folder_.write("userinfo.plist", text);
    EXPECT_FALSE(UserInfo::readSaved(path()).has_value());
    EXPECT_EQ(folder_.read("userinfo.plist.corrupt"), text);
}

TEST_F(UserInfoFile, EachWriterSavesTheValuesItOwnsAndKeepsWhatAnotherSaved) {
    // The pot screen holds an old copy while a card over it saves a share.
    UserInfo pot = UserInfo::firstStart(1000);
    ASSERT_TRUE(pot.write(path()));
    // The pot screen names every field except the share time, so its old -1 there cannot reach the
    // file.
    const UserInfo::Fields potOwns = UserInfo::kAllFields & ~UserInfo::kTweetTime;

    UserInfo card = UserInfo::read(path());
    card.tweetTime = 2000;
    card.haveCoin = 999; // stale in the card: not its own, never written from it
    ASSERT_TRUE(card.save(path(), UserInfo::kTweetTime));
    EXPECT_EQ(card.haveCoin, 0) << "the card's copy learns the file's coins";

    pot.haveCoin = 40;
    // At this point the file holds share time 2000 and 0 coins, while pot has -1 and 40. The save
    // writes the 40, leaves the 2000 alone and copies it back into pot, so both values survive.
    ASSERT_TRUE(pot.save(path(), potOwns));
    EXPECT_EQ(pot.tweetTime, 2000) << "the pot screen's copy learns the share";
    UserInfo expected = UserInfo::firstStart(1000);
    expected.tweetTime = 2000;
    expected.haveCoin = 40;
    EXPECT_EQ(UserInfo::read(path()), expected);
}

TEST_F(UserInfoFile, ASaveWithoutAReadableFileWritesTheWholeCopy) {
    UserInfo info = UserInfo::firstStart(1000);
    info.tweetTime = 1500;
    // With no file there is nothing to merge with, so the mask does not limit the write. Storing
    // the share time alone would lose the initTime of 1000.
    ASSERT_TRUE(info.save(path(), UserInfo::kTweetTime));
    EXPECT_EQ(UserInfo::read(path()), info);
}

} // namespace
} // namespace game
