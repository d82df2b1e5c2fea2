/*
 * Checks how the player's saved values are written to and read from userinfo.plist: the defaults,
 * the nine keys, the ranges, and what happens to files that were edited or broken. The tests write
 * the file through UserInfo or as raw text and then use two readers: readSaved gives nothing when
 * there is no readable file, and read gives the no-file defaults instead. A number out of its
 * range is held at the nearest end, while something that is no whole number refuses the file and
 * moves it to a name ending in .corrupt. Further tests cover bringing back a backup and merging
 * saves from several holders.
 */
#include "PlistDocument.h"
#include "support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveBackups.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// The order matters: it is the order in which the keys must stand in a written file, and a test
// below compares them one by one by position.
const char* const kKeys[9] = {"initTime",  "tweetTime",    "lastSubTime", "startTime",   "haveCoin",
                              "totalCoin", "selectTimeId", "readLetter",  "selectItemId"};

// Builds a dictionary body in which each key but one has the same value, so a test can leave that
// key out or add its own version of it after the others. The default 7 differs from the defaults 0
// and -1, which shows whether a value was really read. An argument that matches no key leaves all
// nine in.
std::string allKeysBut(const std::string& left, const std::string& value = "7") {
    std::string body;
    for (const char* key : kKeys) {
        if (key != left) {
            body += std::string("<key>") + key + "</key><string>" + value + "</string>";
        }
    }
    return body;
}

// Gives each test its own folder and a silent log. The log sink is shared by the whole process, so
// TearDown puts back the one that SetUp replaced.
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
    EXPECT_FALSE(UserInfo::readSaved(path()).has_value());
    // Unlike readSaved, read always has an answer. Times and the two ids that may be unset default
    // to -1, coins and selectItemId to 0. Looking must not create the file either, which the last
    // check confirms.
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
    EXPECT_FALSE(folder_.exists("userinfo.plist"));
}

TEST_F(UserInfoFile, FirstStartHoldsNowAndNoSimmer) {
    const UserInfo info = UserInfo::firstStart(1700000000);
    // Starts from a default UserInfo and sets just the three values in which a first start
    // differs. The checks after it spell out the other fields, so a changed default in UserInfo
    // cannot slip through by changing both sides of the comparison.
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
    // The values are given by position, so they depend on the order of UserInfo's members. Eight
    // of them differ from one another and from the defaults, so two swapped keys would show.
    const UserInfo info{1700000000, -1, 1700000123, 1700000500, 1234, 98765, 3, 4, 11};
    ASSERT_TRUE(info.write(path()));

    const auto root = engine::PropertyList::readFile(path());
    ASSERT_TRUE(root && root->isDictionary());
    ASSERT_EQ(root->dict().size(), 9u);
    const char* const texts[9] = {"1700000000", "-1", "1700000123", "1700000500", "1234",
                                  "98765",      "3",  "4",          "11"};
    // Reading the file back would not notice a changed order or a number stored as an integer
    // element, so both are checked on the tree. The unset tweetTime must be written out as "-1",
    // not left out.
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
    // 2147483648 is one more than a signed 32-bit number can hold, so a time narrowed to an int
    // anywhere between firstStart and read would come back changed.
    for (const std::int64_t now : {std::int64_t{2147483648}, std::int64_t{32503680000}}) {
        const UserInfo info = UserInfo::firstStart(now);
        ASSERT_TRUE(info.write(path()));
        const UserInfo back = UserInfo::read(path());
        EXPECT_EQ(back, info);
        EXPECT_EQ(back.initTime, now);
        EXPECT_EQ(back.lastSubTime, now);
    }
    // A clock one day before 1970 gives 0, not -1, because -1 stands for a time that is not set.
    // At the other end the clock is cut to the last second the game keeps.
    EXPECT_EQ(UserInfo::firstStart(-86400).initTime, 0);
    EXPECT_EQ(UserInfo::firstStart(INT64_MAX).initTime, engine::kLastKeptSecond);
}

TEST_F(UserInfoFile, AKeyMissingFromTheFileReadsItsDefault) {
    // Every value as a wide number, seconds and ints alike.
    using Getter = std::int64_t (*)(const UserInfo&);
    // The lambdas for the int fields name their return type because it would otherwise be deduced
    // as int, and such a lambda does not convert to a Getter, which returns a 64-bit number.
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
        // The missing key falls back to the same value as when there is no file at all, such as -1
        // for initTime and 0 for haveCoin. The inner loop makes sure that the gap did not disturb
        // the others, which still read 7.
        EXPECT_EQ(value(info), value(UserInfo::noFile())) << key;
        for (const auto& [otherKey, other] : cases) {
            if (std::string_view(otherKey) != key) {
                EXPECT_EQ(other(info), 7) << key << " missing, " << otherKey;
            }
        }
    }
}

// What a hand edit or another tool may write in place of "%i": the same number written another
// way is read as it; anything else makes the file unreadable, never a value read as missing.
struct TamperedValue {
    const char* name;
    // The whole element with its tags, so a case can change the kind of the value and not just its
    // text.
    const char* xml;
    std::optional<int> haveCoin; // nullopt: the file cannot be read
};

// gtest finds this function by the type of its argument and uses it to show the parameter. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const TamperedValue& value, std::ostream* out) {
    *out << value.xml;
}

class UserInfoTamperedValue : public UserInfoFile,
                              public ::testing::WithParamInterface<TamperedValue> {};

TEST_P(UserInfoTamperedValue, ReadsTheSameNumberWrittenAnotherWayAndNothingElse) {
    // The body has the other eight keys at 7 and then the tampered haveCoin, so the key stands in
    // the file once and the reader has no choice between two values.
    const std::string text =
        test::plistDocument(allKeysBut("haveCoin") + "<key>haveCoin</key>" + GetParam().xml);
    folder_.write("userinfo.plist", text);
    const std::optional<UserInfo> info = UserInfo::readSaved(path());
    if (GetParam().haveCoin) {
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->haveCoin, *GetParam().haveCoin);
        // The values beside the tampered one must still come from the file, and a number merely
        // written another way is no reason to move the file.
        EXPECT_EQ(info->totalCoin, 7);
        EXPECT_FALSE(folder_.exists("userinfo.plist.corrupt"));
    } else {
        // One bad value refuses the whole file, though the other eight are fine. It is not read
        // with haveCoin at its default, since the next save would then write the lost coins over
        // the real ones.
        EXPECT_FALSE(info.has_value());
        EXPECT_EQ(folder_.read("userinfo.plist.corrupt"), text);
        EXPECT_FALSE(folder_.exists("userinfo.plist"));
    }
}

// The border is the range of an int: 2147483647 is taken and 2147483648 refused. What counts
// otherwise is a whole value in plain digits, so 33.0 passes and 33.5 does not, and the string 3e1
// is refused although it would be worth 30. 1e400 is more than a double can hold, 1e300 merely
// more than an int.
INSTANTIATE_TEST_SUITE_P(
    Values, UserInfoTamperedValue,
    ::testing::Values(TamperedValue{"Decimal", "<string>33</string>", 33},
                      TamperedValue{"Largest", "<string>2147483647</string>", 2147483647},
                      TamperedValue{"BlanksAround", "<string> 33\n\t</string>", 33},
                      TamperedValue{"ALeadingPlus", "<string>+33</string>", 33},
                      TamperedValue{"ZerosAfterThePoint", "<string>33.0</string>", 33},
                      TamperedValue{"LeadingZeros", "<string>0033</string>", 33},
                      TamperedValue{"AnInteger", "<integer>33</integer>", 33},
                      TamperedValue{"AnIntegerWithAPlus", "<integer>+33</integer>", 33},
                      TamperedValue{"AWholeReal", "<real>33</real>", 33},
                      TamperedValue{"AWholeRealWithAPoint", "<real>33.0</real>", 33},
                      TamperedValue{"OneTooLarge", "<string>2147483648</string>", std::nullopt},
                      TamperedValue{"FarTooLarge", "<string>99999999999999</string>", std::nullopt},
                      TamperedValue{"ARealTooLarge", "<real>1e300</real>", std::nullopt},
                      TamperedValue{"ARealBeyondAnyNumber", "<real>1e400</real>", std::nullopt},
                      TamperedValue{"AWord", "<string>abc</string>", std::nullopt},
                      TamperedValue{"TrailingLetters", "<string>12abc</string>", std::nullopt},
                      TamperedValue{"AFraction", "<string>33.5</string>", std::nullopt},
                      TamperedValue{"ARealFraction", "<real>33.5</real>", std::nullopt},
                      TamperedValue{"TwoSigns", "<string>+-33</string>", std::nullopt},
                      TamperedValue{"AnExponentText", "<string>3e1</string>", std::nullopt},
                      TamperedValue{"EmptyString", "<string></string>", std::nullopt},
                      TamperedValue{"ABoolean", "<true/>", std::nullopt},
                      TamperedValue{"AnArray", "<array><string>1</string></array>", std::nullopt}),
    testing_support::CaseName());

// Values no game reaches (a hand edit) are held at the nearest end of their range, and such a
// file is one an import refuses.
TEST_F(UserInfoFile, ValuesOutOfTheirRangeAreHeldWithinIt) {
    struct Case {
        const char* key;
        const char* text;
        std::int64_t (*value)(const UserInfo&);
        std::int64_t held;
    };
    // The lower end differs by field: coins and selectItemId stop at 0, while initTime, readLetter
    // and selectTimeId stop at -1, their value for "not set". So -500 coins become 0, but an
    // initTime of -7 becomes -1.
    const Case cases[] = {
        {"haveCoin", "-500", [](const UserInfo& i) -> std::int64_t { return i.haveCoin; }, 0},
        {"totalCoin", "-1", [](const UserInfo& i) -> std::int64_t { return i.totalCoin; }, 0},
        {"initTime", "-7", [](const UserInfo& i) { return i.initTime; }, -1},
        {"startTime", "999999999999999", [](const UserInfo& i) { return i.startTime; },
         engine::kLastKeptSecond},
        {"readLetter", "-3", [](const UserInfo& i) -> std::int64_t { return i.readLetter; }, -1},
        {"selectTimeId", "-9", [](const UserInfo& i) -> std::int64_t { return i.selectTimeId; },
         -1},
        {"selectItemId", "-2", [](const UserInfo& i) -> std::int64_t { return i.selectItemId; }, 0},
    };
    for (const Case& c : cases) {
        const std::string body =
            allKeysBut(c.key) + "<key>" + c.key + "</key><string>" + c.text + "</string>";
        folder_.write("userinfo.plist", test::plistDocument(body));
        const std::optional<UserInfo> info = UserInfo::readSaved(path());
        // Out of range is not the same as unreadable: the file is still accepted and just the one
        // value is changed. For a value that is no number, readSaved would give nothing here.
        ASSERT_TRUE(info.has_value()) << c.key;
        EXPECT_EQ(c.value(*info), c.held) << c.key;
        const auto root = engine::PropertyList::parse(test::plistDocument(body));
        ASSERT_TRUE(root);
        // The check works on the parsed text because the UserInfo above has already been brought
        // into range and no longer shows what the file held.
        EXPECT_FALSE(UserInfo::holdsReachableValues(*root)) << c.key;
    }
    // A purse above the coins ever earned is reachable: puzzle, reward and stroll coins go to
    // the purse only.
    const auto reachable = engine::PropertyList::parse(
        test::plistDocument(allKeysBut("haveCoin") + "<key>haveCoin</key><string>900</string>"));
    // The purse holds 900 while totalCoin is 7, and the file must pass. A rule that the purse may
    // not exceed the total would refuse real games.
    ASSERT_TRUE(reachable);
    EXPECT_TRUE(UserInfo::holdsReachableValues(*reachable));
}

// The file of a game that was saved well, then edited by hand into what cannot be read: the
// newest good copy comes back, at start or when a screen reads it, and the player is told.
TEST_F(UserInfoFile, AnUnreadableNumberBringsBackTheNewestGoodCopy) {
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at start" : "while playing");
        // Each round has its own folder instead of the fixture's, so the .corrupt file and the
        // copies left by the first round cannot make the second one pass.
        TempFolder folder;
        const std::string file = folder.file("userinfo.plist");
        // This comes before the first save because the copy to be brought back is made when the
        // file is written with backups on.
        engine::SaveBackups::enable(folder.folder(), saved::backupPolicy());
        UserInfo good = UserInfo::firstStart(1000);
        good.haveCoin = 33;
        good.readLetter = 4;
        ASSERT_TRUE(good.write(file));
        const std::string edited = test::plistDocument(allKeysBut("haveCoin") +
                                                       "<key>haveCoin</key><string>33.5</string>");
        // The test's folder writes the text straight to disk, past the engine's own writer, as an
        // editor would. No copy is made of it, and the newest one still holds the good save.
        folder.write("userinfo.plist", edited);
        if (atStart) {
            // At start the opening of the folder finds and repairs the file and returns its name.
            // In the other round nothing has looked at the file yet, and the read below does the
            // repair itself.
            EXPECT_EQ(saved::openSavedFolder(folder.folder()),
                      std::vector<std::string>{"userinfo.plist"});
        }
        EXPECT_EQ(UserInfo::read(file), good);
        EXPECT_EQ(folder.read("userinfo.plist.corrupt"), edited);
        // Both ways must leave the name to be fetched here, once. Backups are then switched off,
        // as the setting is shared by the process and the folder goes away at the end of the
        // round.
        EXPECT_EQ(engine::SaveBackups::takeRestored(), std::vector<std::string>{"userinfo.plist"});
        engine::SaveBackups::disable();
    }
}

TEST_F(UserInfoFile, AFileThatIsNotAPropertyListIsKeptAsideAndReadsAsMissing) {
    const std::string whole = test::plistDocument(allKeysBut(""));
    // The first text is cut off in the middle, the second is no XML, and the third starts with a
    // zero byte. Its length is given because a std::string built from a plain literal would end at
    // that zero and be empty.
    const std::string broken[] = {whole.substr(0, whole.size() / 2), "coins=9999\n",
                                  std::string("\x00\xff\x13", 3)};
    for (const std::string& text : broken) {
        folder_.write("userinfo.plist", text);
        EXPECT_FALSE(UserInfo::readSaved(path()).has_value());
        // readSaved has already moved the file away, so this read finds none and gives the
        // defaults. The .corrupt file must hold this round's text, which means that it replaces
        // the one kept in the round before.
        EXPECT_EQ(UserInfo::read(path()), UserInfo::noFile());
        EXPECT_TRUE(folder_.exists("userinfo.plist.corrupt"));
        EXPECT_EQ(folder_.read("userinfo.plist.corrupt"), text);
    }
}

TEST_F(UserInfoFile, APropertyListOfAnotherShapeReadsAsMissingAndIsKept) {
    // This text parses without error, but its root is an array, so there is no dictionary to look
    // the keys up in. Such a file is refused like a broken one, not read as a dictionary with all
    // keys missing.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
                             "<array><string>1</string></array></plist>";
    folder_.write("userinfo.plist", text);
    EXPECT_FALSE(UserInfo::readSaved(path()).has_value());
    EXPECT_EQ(folder_.read("userinfo.plist.corrupt"), text);
}

TEST_F(UserInfoFile, EachWriterSavesTheValuesItOwnsAndKeepsWhatAnotherSaved) {
    // The pot screen holds an old copy while a card over it saves a share.
    UserInfo pot = UserInfo::firstStart(1000);
    ASSERT_TRUE(pot.write(path()));
    // The mask names the fields a holder may write, here all but the share time, which belongs to
    // the card.
    const UserInfo::Fields potOwns = UserInfo::kAllFields & ~UserInfo::kTweetTime;

    UserInfo card = UserInfo::read(path());
    card.tweetTime = 2000;
    card.haveCoin = 999; // stale in the card: not its own, never written from it
    // save takes tweetTime from the card and the other fields from the file. The 999 is not
    // written, and the card's own copy is brought up to date with the file, so its haveCoin goes
    // back to 0.
    ASSERT_TRUE(card.save(path(), UserInfo::kTweetTime));
    EXPECT_EQ(card.haveCoin, 0) << "the card's copy learns the file's coins";

    pot.haveCoin = 40;
    // The pot's copy still has tweetTime at -1 from before the share. Since its mask leaves that
    // field out, the file's 2000 survives and is copied into the pot, while the 40 coins are
    // written.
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
    // The mask names one field, but there is no file to take the others from, so the whole copy is
    // written. Saving tweetTime alone would lose the start time of 1000 and the other values in
    // the copy.
    ASSERT_TRUE(info.save(path(), UserInfo::kTweetTime));
    EXPECT_EQ(UserInfo::read(path()), info);
}

} // namespace
} // namespace game
