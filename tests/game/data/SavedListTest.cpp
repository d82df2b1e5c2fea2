/*
 * Checks that owned, album, schedule and share lists survive a write and a read, and what their
 * readers make of files changed by other hands. A test puts a file into its own temporary folder,
 * through the list's writer or as raw text, reads it back and then looks at the folder. A missing
 * file or key reads as an empty list, while an entry that is no saved number gets the whole file
 * moved to a name ending in .corrupt. Both read as empty, so the tests look for the .corrupt file
 * to tell them apart. The last tests cover matching owned lists to a table and recording foods
 * met.
 */
#include "PlistDocument.h"
#include "support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveBackups.h"
#include "game/data/AlbumListFile.h"
#include "game/data/FoodsMet.h"
#include "game/data/ListFile.h"
#include "game/data/OwnedListFile.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedFiles.h"
#include "game/data/ScheduleFile.h"
#include "game/data/ShareListFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace game {
namespace {

// Gives each test a fresh folder, since gtest builds a new fixture object per test, and silences
// the log for its length. The sink is shared by the whole process, so TearDown has to put the
// earlier one back or later tests would lose their log output.
class SavedLists : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override { engine::setLogSink(previous_); }

    std::string path(std::string_view name) const { return folder_.file(std::string(name)); }

    // The keys of a written file, in order, and the texts of its list entries.
    std::vector<std::string> keysOf(std::string_view name) const {
        // Only the top-level keys are collected. A file that cannot be read gives an empty vector,
        // which fails a comparison with an expected key instead of reading through an empty
        // optional.
        std::vector<std::string> keys;
        if (const auto root = engine::PropertyList::readFile(path(name))) {
            for (const auto& [key, value] : root->dict()) {
                keys.push_back(key);
            }
        }
        return keys;
    }

    TempFolder folder_;
    engine::LogSink previous_;
};

TEST_F(SavedLists, OwnedListsRoundTripUnderTheirOwnFileAndKey) {
    const OwnedList list{{1, 1}, {2, 0}, {3, 1}};
    for (const saved::OwnedFile& kind :
         {saved::kHaveItem, saved::kHaveFood, saved::kHaveGoods, saved::kHaveChara}) {
        // The writer gets the folder and the kind, and the kind carries both file name and key.
        // Comparing the whole key vector with a single key also catches a stray second key in the
        // file.
        ASSERT_TRUE(OwnedListFile::write(folder_.folder(), kind, list));
        EXPECT_EQ(OwnedListFile::read(folder_.folder(), kind), list) << kind.file;
        EXPECT_EQ(keysOf(kind.file), std::vector<std::string>{std::string(kind.key)});
    }
    // The file name and key are spelled out here instead of taken from the constants, so a changed
    // constant fails the test even though writer and reader would still agree with each other. The
    // third entry, {3, 1}, must be stored as the strings "3" and "1", not as integer elements.
    const auto root = engine::PropertyList::readFile(path("havefood.plist"));
    ASSERT_TRUE(root);
    const auto& entries = root->get("food")->array();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].array()[0].asString(), "3");
    EXPECT_EQ(entries[2].array()[1].asString(), "1");
}

// A count no game reaches (a hand edit) is read at the nearest end of what its list holds:
// pots and goods once, foods up to ten, cats as often as they came.
TEST_F(SavedLists, OwnedCountsAreHeldWithinTheirLimits) {
    // One count inside the food limit, one below zero and one above ten. The 10 becomes 1 for
    // items and goods but stays for foods and cats; -3 becomes 0 for all four kinds; 14 becomes 1,
    // 10 or, for cats, stays 14.
    const OwnedList saved{{3, 10}, {4, -3}, {5, 14}};
    const std::pair<saved::OwnedFile, OwnedList> cases[] = {
        {saved::kHaveItem, {{3, 1}, {4, 0}, {5, 1}}},
        {saved::kHaveGoods, {{3, 1}, {4, 0}, {5, 1}}},
        {saved::kHaveFood, {{3, 10}, {4, 0}, {5, 10}}},
        {saved::kHaveChara, {{3, 10}, {4, 0}, {5, 14}}},
    };
    for (const auto& [kind, held] : cases) {
        // The writer stores the counts as it is given them, and the limits are applied on reading.
        // That is why the file still holds -3 after this write, and why the check further down can
        // find it there.
        ASSERT_TRUE(OwnedListFile::write(folder_.folder(), kind, saved));
        EXPECT_EQ(OwnedListFile::read(folder_.folder(), kind), held) << kind.file;
        const auto root = engine::PropertyList::readFile(path(kind.file));
        ASSERT_TRUE(root);
        // This check has to look at the raw tree: the list from read() is already within its
        // limits and would show nothing wrong. The -3 alone makes the file fail for each of the
        // four kinds.
        EXPECT_FALSE(OwnedListFile::holdsReachableCounts(*root, kind)) << kind.file;
        // Writing the limited list over the same file must turn the answer round, so the check
        // accepts the end values 0, 1 and 10 themselves and not just numbers strictly between
        // them.
        ASSERT_TRUE(OwnedListFile::write(folder_.folder(), kind, held));
        const auto within = engine::PropertyList::readFile(path(kind.file));
        ASSERT_TRUE(within);
        EXPECT_TRUE(OwnedListFile::holdsReachableCounts(*within, kind)) << kind.file;
    }
}

TEST_F(SavedLists, AlbumsSchedulesAndSharesRoundTrip) {
    const AlbumList album{{7, 1700000000, 0}, {51, 1700000999, 0}};
    ASSERT_TRUE(AlbumListFile::write(path(saved::kAlbumChara), album));
    EXPECT_EQ(AlbumListFile::read(path(saved::kAlbumChara)), album);
    ASSERT_TRUE(AlbumListFile::write(path(saved::kAlbumSub), {{3, 0, 0}}));
    // The expected list stands in its own parentheses because the preprocessor does not treat
    // braces as grouping: the commas inside them would otherwise split it into extra macro
    // arguments.
    EXPECT_EQ(AlbumListFile::read(path(saved::kAlbumSub)), (AlbumList{{3, 0, 0}}));
    EXPECT_EQ(keysOf(saved::kAlbumChara), std::vector<std::string>{"chara"});

    const Schedule schedule{{5, 1700000100, ScheduleEntry::kShown},
                            {9, 1700000200, ScheduleEntry::kWaiting},
                            {2, 1700000300, ScheduleEntry::kCollected}};
    // Both schedule files use the same key, so nothing but the file name tells them apart. The ids
    // run 5, 9, 2, which shows that the entries keep their order and are not sorted by id.
    for (std::string_view file : {saved::kTimeSchedule, saved::kTimeScheduleSub}) {
        ASSERT_TRUE(ScheduleFile::write(path(file), schedule));
        EXPECT_EQ(ScheduleFile::read(path(file)), schedule);
        EXPECT_EQ(keysOf(file), std::vector<std::string>{"timeSchedule"});
    }

    // The id 3 stands in the list twice on purpose: a share list is a sequence, so neither the
    // writer nor the reader may drop repeats or sort it.
    ASSERT_TRUE(ShareListFile::write(path(saved::kTweetChara), {3, 71, 3}));
    EXPECT_EQ(ShareListFile::read(path(saved::kTweetChara)), (std::vector<int>{3, 71, 3}));
    EXPECT_EQ(keysOf(saved::kTweetChara), std::vector<std::string>{"tweet"});
}

// Seconds past January 2038 (2^31) and up to the year 3000 are kept as they are; ids and
// states still have to be ints.
TEST_F(SavedLists, SecondsPast2038RoundTripAndIdsStayInts) {
    const std::int64_t year3000 = 32503680000;
    // 2147483648 is 2^31, the first second that a signed 32-bit number cannot hold. If either the
    // writer or the reader narrowed the seconds to an int, this entry would come back changed.
    const Schedule schedule{{5, 2147483648, ScheduleEntry::kShown}, {9, year3000, 0}};
    ASSERT_TRUE(ScheduleFile::write(path(saved::kTimeSchedule), schedule));
    EXPECT_EQ(ScheduleFile::read(path(saved::kTimeSchedule)), schedule);
    const AlbumList album{{7, year3000, 0}};
    ASSERT_TRUE(AlbumListFile::write(path(saved::kAlbumChara), album));
    EXPECT_EQ(AlbumListFile::read(path(saved::kAlbumChara)), album);

    // The first row has an id one past the largest int, the second a state of 2^32, which a plain
    // cast to a 32-bit int would turn into a harmless-looking 0. The third row is good, yet it
    // must not be returned alone: one bad row refuses the file.
    folder_.write("timeschedule.plist",
                  test::plistDocument("<key>timeSchedule</key><array>"
                                      "<array><string>2147483648</string><string>100</string>"
                                      "<string>0</string></array>"
                                      "<array><string>5</string><string>32503680000</string>"
                                      "<string>4294967296</string></array>"
                                      "<array><string>6</string><string>4102444800</string>"
                                      "<string>1</string></array>"
                                      "</array>"));
    // An id or a state beyond an int is no number the game wrote: the file cannot be read.
    EXPECT_TRUE(ScheduleFile::read(path(saved::kTimeSchedule)).empty());
    // An empty result alone would also fit a missing file. The .corrupt file proves that the text
    // was read, refused and kept.
    EXPECT_TRUE(folder_.exists("timeschedule.plist.corrupt"));
}

// The schedule is written by its own writer, not through the property-list tree: its file must
// be the generic writer's to the byte, and read back the same.
TEST_F(SavedLists, ScheduleWriterGivesTheGenericWritersBytes) {
    // A long list with numbers of varying width: ids run 1 to 90 and start again, seconds go up by
    // 7, states cycle through 0, 1 and 2. For i = 91 the entry is id 2, second 1767226237, state
    // 1.
    Schedule large;
    for (int i = 0; i < 2'000; ++i) {
        large.push_back({1 + i % 90, 1'767'225'600 + i * 7, i % 3});
    }
    const std::int64_t year3000 = 32503680000;
    // The empty list has its own case because an array without entries may be laid out differently
    // from a filled one. The INT_MIN, INT_MAX, INT64_MIN and INT64_MAX entries give the longest
    // numbers and the signs that a hand-written number printer gets wrong most easily.
    const std::vector<Schedule> cases{
        {},
        {{5, 1700000100, ScheduleEntry::kShown}},
        {{0, 0, 0}, {-7, -1, -2}, {INT_MAX, year3000, INT_MIN}},
        {{1, INT64_MAX, 1}, {2, INT64_MIN, 0}},
        large,
    };
    for (const Schedule& schedule : cases) {
        // The rows for the generic writer keep the field order id, second, state. A swap here
        // would make the two files differ although both writers were right.
        std::vector<ListFile::Row> rows;
        for (const ScheduleEntry& entry : schedule) {
            rows.push_back({entry.id, entry.appearTime, entry.state});
        }
        ASSERT_TRUE(ListFile::writeRows(path("generic.plist"), saved::kScheduleKey, rows));
        ASSERT_TRUE(ScheduleFile::write(path(saved::kTimeSchedule), schedule));
        // Comparing the raw bytes is stricter than comparing what is read back, since a difference
        // in indentation or line ends would pass a reader. The read below then shows that the
        // shared layout also gives the same entries.
        EXPECT_EQ(folder_.read(std::string(saved::kTimeSchedule)), folder_.read("generic.plist"))
            << schedule.size() << " entries";
        EXPECT_EQ(ScheduleFile::read(path(saved::kTimeSchedule)), schedule)
            << schedule.size() << " entries";
    }
}

// The schedule's own reader takes only the bytes its writer prints, and gives what the
// property-list reader gives for them; any other text (hand-edited, from another tool, spoiled)
// is left to the property-list reader, which reads it as it always did.
TEST_F(SavedLists, ScheduleReaderOfTheWrittenLayoutAgreesWithThePropertyListReader) {
    // The slow path as a yardstick: parse the text into a tree, then turn the tree into a
    // schedule. It gives nullopt both when the text does not parse and when the tree holds entries
    // that are refused.
    const auto generic = [](std::string_view text) -> std::optional<Schedule> {
        const std::optional<engine::plist::Value> root = engine::PropertyList::parse(text);
        return root ? ScheduleFile::fromSaved(*root) : std::nullopt;
    };
    const std::int64_t year3000 = 32503680000;
    const std::vector<Schedule> written{
        {},
        {{5, 1700000100, ScheduleEntry::kShown}},
        {{0, 0, 0}, {-7, -1, -2}, {INT_MAX, year3000, INT_MIN}},
        {{1, INT64_MAX, 1}, {2, INT64_MIN, 0}},
    };
    for (const Schedule& schedule : written) {
        ASSERT_TRUE(ScheduleFile::write(path(saved::kTimeSchedule), schedule));
        const std::string text = folder_.read(std::string(saved::kTimeSchedule));
        // fromWrittenText returns an optional, and an empty optional never equals a schedule. For
        // the empty schedule it must therefore give an empty list, not nullopt, which would mean
        // that the text is not in the written layout.
        EXPECT_EQ(ScheduleFile::fromWrittenText(text), schedule) << text;
        EXPECT_EQ(generic(text), schedule) << text;
    }

    // Two rows with different numbers, so that a single number can be picked out by its tags: 5 is
    // the first id, 1 the first state and 0 the second state.
    ASSERT_TRUE(
        ScheduleFile::write(path(saved::kTimeSchedule), {{5, 1700000100, 1}, {9, 1700000200, 0}}));
    const std::string text = folder_.read(std::string(saved::kTimeSchedule));
    // Changes the first match only. Replacing "\n" by "\r\n" therefore alters just the first line
    // end, and one such byte must already be enough for the quick reader to decline. A pattern
    // that is not found is reported, because an unchanged text would test nothing.
    const auto edited = [&text](std::string_view from, std::string_view to) {
        std::string changed = text;
        const std::size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
    };
    // Texts the property-list reader takes, some as numbers written another way, some not.
    const std::vector<std::string> others{
        edited("<string>5</string>", "<string>+5</string>"),
        edited("<string>5</string>", "<string>05</string>"),
        edited("<string>5</string>", "<string> 5</string>"),
        edited("<string>5</string>", "<string>5.0</string>"),
        edited("<string>5</string>", "<integer>5</integer>"),
        edited("<string>0</string>", "<string>-0</string>"),
        edited("<string>5</string>", "<string>2147483648</string>"),
        edited("<string>1700000100</string>", "<string>17000001.5</string>"),
        edited("<string>1700000100</string>", "<string>99999999999999999999</string>"),
        edited("                <string>1</string>\n", ""),
        edited("<string>1</string>\n", "<string>1</string>\n<string>4</string>\n"),
        edited("    <dict>\n", "    <dict>\n<key>other</key><string>1</string>\n"),
        edited("timeSchedule", "timeschedule"),
        edited("\n", "\r\n"),
        edited("<!DOCTYPE", "<!-- a note --><!DOCTYPE"),
        edited("</plist>\n", "</plist>"),
        edited("</plist>\n", "</plist>\n\n"),
        edited("</plist>\n", "</plist>\n<junk/>"),
        edited("</plist>\n", ""),
        text.substr(0, text.size() / 2),
        test::plistDocument("<key>timeSchedule</key><array></array>"),
    };
    for (const std::string& other : others) {
        // Here nullopt means "not my layout" and says nothing about whether the text is good. A
        // text such as +5 for the id is declined here and still read as 5 by the property-list
        // reader.
        EXPECT_EQ(ScheduleFile::fromWrittenText(other), std::nullopt) << other;
        // The public read must end up with the answer of the slow path, whichever way the quick
        // one went. A text that the slow path refuses counts as an empty list, hence value_or. The
        // file is written afresh in each round because a refused one has been moved away by the
        // read.
        folder_.write(std::string(saved::kTimeSchedule), other);
        EXPECT_EQ(ScheduleFile::read(path(saved::kTimeSchedule)),
                  generic(other).value_or(Schedule{}))
            << other;
    }
}

// The sums beside the copies only spare the start its check of a file: its reader still
// judges every file it reads, and a file it refuses comes back from the newest copy that is
// good when checked whole now, whatever the sums say of the newer ones.
TEST_F(SavedLists, AScheduleTheSumsVouchForIsStillRefusedByItsReaderWhenSpoiled) {
    const Schedule good{{5, 1700000100, ScheduleEntry::kShown}, {9, 1700000200, 0}};
    const std::string file = path(saved::kTimeSchedule);
    // Backups have to be on before the good schedule is written, as the copy that is brought back
    // at the end is made by that write.
    engine::SaveBackups::enable(folder_.folder(), saved::backupPolicy());
    ASSERT_TRUE(ScheduleFile::write(file, good));
    const std::string text = folder_.read(std::string(saved::kTimeSchedule));
    std::string spoiled = text;
    // Ten characters are replaced by ten, with an x in the middle of the second entry's seconds.
    // The text stays a well-formed property list, so it takes the schedule's own check of its
    // numbers to refuse it.
    spoiled.replace(spoiled.find("1700000200"), 10, "17000x0200");
    // An older check that let these bytes by, so that a copy and its sum were made of them.
    engine::SaveBackups::Policy lenient = saved::backupPolicy();
    // With a check that accepts anything, the write below makes a copy of the spoiled text. The
    // assertion on the front of copiesOf confirms that this copy is now the newest one; without it
    // the test would not reach the case it is about.
    lenient.isGood = [](std::string_view, std::string_view) { return true; };
    engine::SaveBackups::enable(folder_.folder(), lenient);
    ASSERT_TRUE(engine::AtomicFile::write(file, spoiled));
    ASSERT_EQ(TempFolder::readFile(engine::SaveBackups::copiesOf("timeschedule.plist").front()),
              spoiled);

    // The next start: the file is what its newest copy was made of, so it is not checked.
    EXPECT_TRUE(saved::openSavedFolder(folder_.folder()).empty());
    // The read refuses the spoiled file, passes over the newest copy, which holds the same spoiled
    // text, and takes the good one behind it. The refused text is kept under .corrupt, and the
    // name is queued for takeRestored.
    EXPECT_EQ(ScheduleFile::read(file), good);
    EXPECT_EQ(folder_.read("timeschedule.plist.corrupt"), spoiled);
    EXPECT_EQ(engine::SaveBackups::takeRestored(), std::vector<std::string>{"timeschedule.plist"});
    // The backup settings are shared by the whole process and still name this test's folder, which
    // is deleted with the fixture, so they are switched off before the next test runs.
    engine::SaveBackups::disable();
}

TEST_F(SavedLists, MissingFilesAndKeysGiveEmptyLists) {
    EXPECT_TRUE(OwnedListFile::read(folder_.folder(), saved::kHaveItem).empty());
    EXPECT_TRUE(ScheduleFile::read(path(saved::kTimeSchedule)).empty());
    // A good dictionary without the list's key is treated as a list never saved: it reads as empty
    // and the file stays where it is. Compare the share list below, whose key is there but holds a
    // string, and which is moved aside.
    folder_.write("albch.plist", test::plistDocument("<key>other</key><array/>"));
    EXPECT_TRUE(AlbumListFile::read(path(saved::kAlbumChara)).empty());
    EXPECT_FALSE(folder_.exists("albch.plist.corrupt"));
    // A key that holds no list is no list the game wrote.
    folder_.write("tweetchara.plist", test::plistDocument("<key>tweet</key><string>3</string>"));
    EXPECT_TRUE(ShareListFile::read(path(saved::kTweetChara)).empty());
    EXPECT_TRUE(folder_.exists("tweetchara.plist.corrupt"));
}

// The same numbers written another way (a hand edit, another tool) read as they are.
TEST_F(SavedLists, NumbersWrittenAnotherWayReadAsTheirValues) {
    folder_.write("havefood.plist",
                  test::plistDocument("<key>food</key><array>"
                                      "<array><string>1</string><string>2</string></array>"
                                      "<array><string> 4 </string><real>5</real></array>"
                                      "<array><string>+6</string><real>3.0</real></array>"
                                      "<array><integer>8</integer><string>2.0</string></array>"
                                      "<array><string>9</string><string>1</string>"
                                      "<string>ignored</string></array>"
                                      "</array>"));
    // Blanks around the digits, a leading plus, a real and a point followed by zeros are all
    // accepted when the value is whole. The row with id 9 has a third element, and it is skipped,
    // not refused.
    EXPECT_EQ(OwnedListFile::read(folder_.folder(), saved::kHaveFood),
              (OwnedList{{1, 2}, {4, 5}, {6, 3}, {8, 2}, {9, 1}}));

    folder_.write("timeschedule.plist",
                  test::plistDocument("<key>timeSchedule</key><array>"
                                      "<array><string>5</string><real>1700000100</real>"
                                      "<integer>0</integer></array></array>"));
    EXPECT_EQ(ScheduleFile::read(path(saved::kTimeSchedule)), (Schedule{{5, 1700000100, 0}}));

    // A food album entry needs only its id.
    folder_.write("albsub.plist", test::plistDocument("<key>chara</key><array>"
                                                      "<array><string>4</string></array>"
                                                      "</array>"));
    // The second and the state are left out of the row and read as 0. This leniency belongs to the
    // album; a schedule row with a missing state is refused, as the next test shows.
    EXPECT_EQ(AlbumListFile::read(path(saved::kAlbumSub)), (AlbumList{{4, 0, 0}}));

    folder_.write("tweetchara.plist",
                  test::plistDocument("<key>tweet</key><array><string>3</string>"
                                      "<string>+71</string><real>-2</real></array>"));
    // The -2 comes back as it is: shares have no lower limit on reading, unlike owned counts,
    // which are raised to 0.
    EXPECT_EQ(ShareListFile::read(path(saved::kTweetChara)), (std::vector<int>{3, 71, -2}));
    for (const char* name :
         {"havefood.plist", "timeschedule.plist", "albsub.plist", "tweetchara.plist"}) {
        EXPECT_FALSE(folder_.exists(std::string(name) + ".corrupt")) << name;
    }
}

// One entry the game never writes makes the whole list unreadable: it is kept aside, never
// read (and later written back) as a list without that entry.
TEST_F(SavedLists, AnEntryThatIsNotSavedNumbersMakesTheListUnreadable) {
    // One bad entry together with the file and key it goes into and the reader that must refuse
    // it. The reader is a plain function pointer, which the lambdas below can become because they
    // capture nothing; that is also why they take the folder as a parameter.
    struct Case {
        const char* name;
        const char* key;
        const char* entry;
        bool (*readsEmpty)(const std::string& folder);
    };
    const auto food = [](const std::string& folder) {
        return OwnedListFile::read(folder, saved::kHaveFood).empty();
    };
    const auto schedule = [](const std::string& folder) {
        return ScheduleFile::read(saved::pathIn(folder, saved::kTimeSchedule)).empty();
    };
    const auto album = [](const std::string& folder) {
        return AlbumListFile::read(saved::pathIn(folder, saved::kAlbumSub)).empty();
    };
    const auto shares = [](const std::string& folder) {
        return ShareListFile::read(saved::pathIn(folder, saved::kTweetChara)).empty();
    };
    // The rows cover a word, a fraction, a number beyond an int, a row that is too short and an
    // element of the wrong kind. How short is too short depends on the list: an owned row needs
    // two numbers, a schedule row three and an album row one.
    const Case cases[] = {
        {"havefood.plist", "food", "<array><string>3</string><string>lots</string></array>", food},
        {"havefood.plist", "food", "<array><string>3</string><string>1.5</string></array>", food},
        {"havefood.plist", "food", "<array><string>3</string><real>2.5</real></array>", food},
        {"havefood.plist", "food", "<array><string>6</string><string>99999999999</string></array>",
         food},
        {"havefood.plist", "food", "<array><string>3</string></array>", food},
        {"havefood.plist", "food", "<string>junk</string>", food},
        {"havefood.plist", "food", "<dict/>", food},
        {"timeschedule.plist", "timeSchedule",
         "<array><string>5</string><string>soon</string><string>0</string></array>", schedule},
        {"timeschedule.plist", "timeSchedule",
         "<array><string>5</string><string>100</string></array>", schedule},
        {"albsub.plist", "chara", "<array><string>5</string><string>later</string></array>", album},
        {"albsub.plist", "chara", "<array/>", album},
        {"tweetchara.plist", "tweet", "<string>three</string>", shares},
        {"tweetchara.plist", "tweet", "<array/>", shares},
    };
    for (const Case& c : cases) {
        // A good entry first: the lists are flat ids or rows of numbers.
        const std::string good = std::string_view(c.key) == "tweet"
                                     ? "<string>1</string>"
                                     : "<array><string>1</string><string>2</string>"
                                       "<string>3</string></array>";
        // The good entry comes first, so a reader that stopped at the bad one and kept what it had
        // would return one entry and fail the check for emptiness.
        const std::string text = test::plistDocument(std::string("<key>") + c.key + "</key>" +
                                                     "<array>" + good + c.entry + "</array>");
        folder_.write(c.name, text);
        // The read must come before the two checks under it, since it is the read that moves the
        // file. Afterwards the untouched text is found under .corrupt and the original name is
        // free.
        EXPECT_TRUE(c.readsEmpty(folder_.folder())) << c.name << " " << c.entry;
        EXPECT_EQ(folder_.read(std::string(c.name) + ".corrupt"), text) << c.entry;
        EXPECT_FALSE(folder_.exists(c.name)) << c.entry;
    }
}

TEST_F(SavedLists, AListThatDoesNotParseIsKeptAsideAndReadsEmpty) {
    const std::string text = test::plistDocument(
        "<key>chara</key><array><array><string>7</string><string>3</string></array></array>");
    // Thirty characters reach back over the line end, the closing plist and dict tags, the outer
    // array's closing tag and six characters of the inner one. The text ends in "</" right after a
    // complete row, and that row must still not be returned.
    const std::string truncated = text.substr(0, text.size() - 30);
    folder_.write("havechara.plist", truncated);

    EXPECT_TRUE(OwnedListFile::read(folder_.folder(), saved::kHaveChara).empty());
    EXPECT_FALSE(folder_.exists("havechara.plist"));
    EXPECT_EQ(folder_.read("havechara.plist.corrupt"), truncated);

    // Writing the list again afterwards leaves the copy alone.
    ASSERT_TRUE(OwnedListFile::write(folder_.folder(), saved::kHaveChara, {{7, 1}}));
    EXPECT_EQ(folder_.read("havechara.plist.corrupt"), truncated);
}

// The table decides which rows come out and in what order. Row 0 is a spare and is left out, the
// saved id 9 has no table row and is dropped, and id 4 was never saved and gets 0. Id 3 is saved
// twice, with 1 and then 0, and the first count wins.
TEST(OwnedListNormalise, OneRowPerTableRowInTableOrder) {
    const Table items{{"1", "a"}, {"2", "b"}, {"0", "spare"}, {"3", "c"}, {"4", "new"}};
    const OwnedList saved{{3, 1}, {1, 1}, {9, 1}, {3, 0}};
    EXPECT_EQ(normalizeOwnedList(saved, items), (OwnedList{{1, 1}, {2, 0}, {3, 1}, {4, 0}}));
    EXPECT_EQ(normalizeOwnedList({}, items), (OwnedList{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

// The limits are an optional argument. With the food limits 14 becomes 10 and -2 becomes 0; with
// the item limits 3, 14 and 10 all become 1; without limits the counts pass through as saved, even
// -2.
TEST(OwnedListNormalise, ClampsWhereTheCallerAsks) {
    const Table foods{{"1"}, {"2"}, {"3"}, {"4"}};
    const OwnedList saved{{1, 3}, {2, 14}, {3, -2}, {4, 10}};
    EXPECT_EQ(normalizeOwnedList(saved, foods, kFoodCounts),
              (OwnedList{{1, 3}, {2, 10}, {3, 0}, {4, 10}}));
    EXPECT_EQ(normalizeOwnedList(saved, foods, kItemCounts),
              (OwnedList{{1, 1}, {2, 1}, {3, 0}, {4, 1}}));
    EXPECT_EQ(normalizeOwnedList(saved, foods), saved);
    // The lookup does not limit the count either, so 14 comes back whole. An id that is not in the
    // list counts as 0, the same as one that is listed but not owned.
    EXPECT_EQ(ownedCount(saved, 2), 14);
    EXPECT_EQ(ownedCount(saved, 5), 0);
}

TEST_F(SavedLists, FoodsMetAddsEachNewFoodOnceWithItsFirstSecond) {
    const std::string file = path(saved::kAlbumSub);
    // Food 3 is named twice in one call and must be added once. The entries stand in the order the
    // foods were met, 3 before 1, not in order of id.
    const int first[] = {3, 1, 3};
    ASSERT_TRUE(recordFoodsMet(folder_.folder(), first, 100));
    EXPECT_EQ(AlbumListFile::read(file), (AlbumList{{3, 100, 0}, {1, 100, 0}}));

    // Foods already met keep their first second; ids that name no food are not recorded.
    const int later[] = {1, 0, -2, 7};
    // Food 1 keeps second 100 although it is met again at 200, 0 and -2 are skipped, and 7 goes to
    // the end with the new second.
    ASSERT_TRUE(recordFoodsMet(folder_.folder(), later, 200));
    EXPECT_EQ(AlbumListFile::read(file), (AlbumList{{3, 100, 0}, {1, 100, 0}, {7, 200, 0}}));
}

TEST_F(SavedLists, FoodsMetLeavesAnUnchangedListUnwritten) {
    const int none[] = {0};
    // Success here means that nothing was left unsaved, not that a file was written. With no new
    // food to add, the call returns true and does not even create the album file.
    ASSERT_TRUE(recordFoodsMet(folder_.folder(), none, 100));
    EXPECT_FALSE(std::filesystem::exists(path(saved::kAlbumSub)));
}

} // namespace
} // namespace game
