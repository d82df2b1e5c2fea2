/*
 * Drives the desktop activity host in a temporary folder made afresh for each test and checks what
 * it leaves behind. A small shell script takes the place of the browser opener and notes its
 * arguments in the root folder, while the host keeps its shares, notifications and recorded
 * addresses in the writable folder below it. Calls go in either by operation name, through
 * doFunction and its relatives, or straight to the method. The opener runs as a process of its
 * own, so a test calls waitForOpeners before it looks at the script's notes.
 */
#include "platform/DesktopActivityHost.h"

#include "engine/storage/AtomicFile.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;

// A file that is missing reads as an empty string, so the tests that expect no file ask fs::exists
// instead.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary, so the data is flushed and the file closed before the function
// returns and a later step can read or run it.
void writeFile(const fs::path& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

class DesktopActivityHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mirumoko-desktop-XXXXXX").string();
        // mkdtemp replaces the six X in place, which is why it gets the string's own buffer; root
        // takes the finished name only after success.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        writable = root / "writable";
        fs::create_directories(writable);
        // Stands in for the browser opener: writes each argument it was given, ending in a zero
        // byte, into a file of its own, renamed into place once complete.
        opener = root / "opener.sh";
        // The quoted "$@" keeps every argument whole, and $$, the shell's process id, gives runs
        // names of their own. The notes land beside the script in root, not in writable, so they
        // never show up among the host's own files.
        writeFile(opener, "#!/bin/sh\n"
                          "out=\"$(dirname \"$0\")/opened.$$\"\n"
                          "printf '%s\\0' \"$@\" > \"$out.part\"\n"
                          "mv \"$out.part\" \"$out\"\n");
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(root); }

    // The clock reads the fixture's now at each call, so a test can move time on after the host is
    // built. The lambda holds this, so the host must not outlive the fixture.
    DesktopActivityHost makeHost() {
        return DesktopActivityHost(
            writable, [this] { return now; }, opener.string());
    }

    // Each run of the opener: the arguments it received.
    std::vector<std::vector<std::string>> openedCalls() const {
        // The folder is walked in no particular order, so the result tells how many runs there
        // were and with which arguments, but not which came first.
        std::vector<std::vector<std::string>> calls;
        for (const auto& entry : fs::directory_iterator(root)) {
            const auto name = entry.path().filename().string();
            if (name.starts_with("opened.") && !name.ends_with(".part")) {
                std::vector<std::string> args;
                std::string all = readFile(entry.path());
                std::size_t start = 0;
                // Each zero byte ends one argument, so empty arguments and those with spaces or
                // line breaks survive: the bytes a, zero, b c, zero give the two arguments "a" and
                // "b c".
                for (std::size_t end; (end = all.find('\0', start)) != std::string::npos;
                     start = end + 1) {
                    args.push_back(all.substr(start, end - start));
                }
                calls.push_back(args);
            }
        }
        return calls;
    }

    // Throws when the file is missing or is not JSON, which fails the test that asked.
    nlohmann::json notifications() const {
        return nlohmann::json::parse(readFile(writable / "notifications.json"));
    }

    fs::path root;
    fs::path writable;
    fs::path opener;
    long long now = 1700000000;
};

TEST_F(DesktopActivityHostTest, OpensAWebAddressAsTheOpenersOnlyArgument) {
    // Spaces, both kinds of quotes, a semicolon, an ampersand, a pipe and two command
    // substitutions: a shell command line built from this would split it or run parts of it. It
    // must arrive as one unchanged argument.
    const std::string tricky = "https://example.com/a b?q='x\"y';rm -rf ~&z=$(id)`id`|more";
    auto host = makeHost();

    host.doFunction("launchUrl", tricky);
    host.waitForOpeners();

    const auto calls = openedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{tricky});
}

TEST_F(DesktopActivityHostTest, HandsNoFileToThePlayerAndAsksForNone) {
    // The settings screen then keeps its export in the data folder and says where.
    auto host = makeHost();
    EXPECT_FALSE(host.offerFile((writable / "a.mirumoko").string(), "a.mirumoko"));
    EXPECT_FALSE(host.canAskForFile());
    EXPECT_FALSE(host.askForFile(".mirumoko", [](const std::string&) {}));
}

TEST_F(DesktopActivityHostTest, RefusesEverythingButWebAddresses) {
    // Covers other schemes, control characters inside an otherwise good address, addresses without
    // a host or with a single slash, and something put before the scheme. The explicit length of
    // 21 is the twenty visible characters plus the zero byte, which a plain literal would drop.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "mailto:someone@example.com",
        "http://example.com/\n--new-window",
        "https://example.com/\r",
        "https://example.com/\t",
        std::string("https://example.com/\0x", 21),
        "http://",
        "http:/example.com",
        "-https://example.com/",
        " https://example.com/",
        "",
    };
    LogCapture log;
    auto host = makeHost();
    for (const auto& url : refused) {
        EXPECT_FALSE(host.launchUrl(url)) << url;
    }
    // One log line for each refusal, so none of the addresses is turned away silently.
    EXPECT_EQ(log.count("ActivityAccessor", "refused"), static_cast<int>(std::size(refused)));

    // One allowed address afterwards proves the refused ones never reached the opener.
    EXPECT_TRUE(host.launchUrl("HTTP://Example.com/"));
    host.waitForOpeners();
    const auto calls = openedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"HTTP://Example.com/"});
}

TEST_F(DesktopActivityHostTest, WithoutAnOpenerAddressesAreRecordedInOrderAndNothingStarts) {
    // An empty opener puts the host in record mode: accepted addresses go to the file at
    // openedPath, one to a line, whether they come by method or by name. The refused one leaves no
    // line.
    DesktopActivityHost host(
        writable, [] { return 0LL; }, "");
    ASSERT_TRUE(host.recordsOnly());
    EXPECT_TRUE(host.launchUrl("https://example.com/a"));
    EXPECT_FALSE(host.launchUrl("file:///etc/passwd"));
    host.doFunction("launchUrl", "http://example.com/b?q=1 2");
    host.waitForOpeners();

    EXPECT_TRUE(openedCalls().empty());
    EXPECT_EQ(readFile(host.openedPath()), "https://example.com/a\nhttp://example.com/b?q=1 2\n");
}

TEST_F(DesktopActivityHostTest, AMissingOpenerIsLoggedNotFatal) {
    LogCapture log;
    DesktopActivityHost host(
        writable, [] { return 0LL; }, (root / "no-such-opener").string());
    // The failed start is known by the time launchUrl returns, so the caller gets false without
    // waiting for openers.
    EXPECT_FALSE(host.launchUrl("https://example.com/"));
    EXPECT_EQ(log.count("ActivityAccessor", "cannot start"), 1);
}

TEST_F(DesktopActivityHostTest, AGivenSystemOpenerTakesTheWebAddressesInsteadOfTheProgram) {
    LogCapture log;
    auto host = makeHost();
    std::vector<std::string> handed;
    bool systemAccepts = true;
    // The callback's answer becomes the answer of launchUrl. It captures by reference, so
    // switching systemAccepts below changes what the system says to the next address.
    host.setUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return systemAccepts;
    });

    EXPECT_FALSE(host.launchUrl("file:///etc/passwd"));
    EXPECT_FALSE(host.launchUrl("https://example.com/\n--new-window"));
    EXPECT_TRUE(host.launchUrl("https://example.com/a b"));
    systemAccepts = false;
    EXPECT_FALSE(host.launchUrl("http://example.com/"));
    // Counts just the address the system declined; the two refused earlier were stopped before the
    // callback and are not logged this way.
    EXPECT_EQ(log.count("ActivityAccessor", "could not open"), 1);
    host.waitForOpeners();

    // Only the web addresses reached the system, and the opener program never ran.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/a b", "http://example.com/"}));
    EXPECT_TRUE(openedCalls().empty());

    // Without it, the program opens them again.
    host.setUrlOpener(nullptr);
    EXPECT_TRUE(host.launchUrl("https://example.com/"));
    host.waitForOpeners();
    EXPECT_EQ(openedCalls().size(), 1u);
}

TEST_F(DesktopActivityHostTest, RecordsEachShareInANumberedFolderWithItsPicture) {
    const fs::path picture = writable / "screenshot.jpg";
    // The length of 11 is two marker bytes, four letters, the zero byte and four more letters; a
    // copy that treated the picture as text would stop after six.
    writeFile(picture, std::string("\xFF\xD8jpeg\0data", 11));
    LogCapture log;
    auto host = makeHost();

    host.doFunctionWithArg("sendTwitter", "https://example.com/app",
                           "ミルモコを煮込んだよ #ミルモコ", picture.string(), "");
    // Overwriting the source between the shares shows that the first folder holds a copy of its
    // own: it must still have the old bytes after this.
    writeFile(picture, "second picture");
    const fs::path second = host.sendTwitter("https://example.com/app", "二回目", picture.string());

    const fs::path first = writable / "shares" / "1";
    EXPECT_EQ(second, writable / "shares" / "2");
    const auto share = nlohmann::json::parse(readFile(first / "share.json"));
    EXPECT_EQ(share["text"], "ミルモコを煮込んだよ #ミルモコ");
    EXPECT_EQ(share["url"], "https://example.com/app");
    EXPECT_EQ(readFile(first / "screenshot.jpg"), std::string("\xFF\xD8jpeg\0data", 11));
    EXPECT_EQ(readFile(second / "screenshot.jpg"), "second picture");
    EXPECT_EQ(log.count("ActivityAccessor", first.string()), 1);
}

// The closing is reported before the call returns, so the counter can be checked straight after
// each one, with nothing to wait for. Notifications and tracking calls must leave it alone.
TEST_F(DesktopActivityHostTest, EachShareEndsWithTheShareSheetClosingEvenWhenNotRecorded) {
    auto host = makeHost();
    int closed = 0;
    host.setShareSheetClosed([&] { ++closed; });
    host.doFunctionWithArg("sendTwitter", "u", "text", "", "");
    EXPECT_EQ(closed, 1);
    host.doFunctionWithArg("showLocalNotification", "text", "60", "1", "");
    host.doFunction("tracker", "game");
    EXPECT_EQ(closed, 1) << "only a share has a sheet";
    // A writable folder where no share folder can be made: the sheet still closes.
    writeFile(writable / "shares", "not a folder");
    LogCapture log;
    host.doFunctionWithArg("sendTwitter", "u", "text", "", "");
    EXPECT_EQ(closed, 2);
}

TEST_F(DesktopActivityHostTest, AShareWithoutItsPictureIsStillRecorded) {
    auto host = makeHost();
    // The next number follows the existing 7, giving 8, although 1 to 6 are free; a folder whose
    // name is no number is passed over.
    fs::create_directories(writable / "shares" / "7");
    fs::create_directories(writable / "shares" / "notes");

    const fs::path folder = host.sendTwitter("u", "text", (writable / "missing.jpg").string());

    EXPECT_EQ(folder, writable / "shares" / "8");
    const auto share = nlohmann::json::parse(readFile(folder / "share.json"));
    EXPECT_EQ(share["text"], "text");
    // The key is left out altogether when the picture could not be copied, so a reader of the
    // record must not count on it.
    EXPECT_FALSE(share.contains("picture"));
}

TEST_F(DesktopActivityHostTest, RecordsReplacesAndCancelsNotifications) {
    auto host = makeHost();
    const std::string lateCats = "土鍋にネコが閉じ込められてるかも。。";

    // The arguments are the text, the delay in seconds and the id. The file holds the due time,
    // clock plus delay: 1700000000 + 86400 for the cats.
    host.doFunctionWithArg("showLocalNotification", "煮込みが終わってるよ！", "5400", "999", "");
    host.doFunctionWithArg("showLocalNotification", lateCats, "86400", "990", "");
    now += 100;
    // The same id replaces its earlier entry: 999 was due at 1700005400 and is now due at
    // 1700003700, counted from the moved clock.
    host.doFunctionWithArg("showLocalNotification", "煮込みが終わってるよ！", "3600", "999", "");

    const nlohmann::json expected = nlohmann::json::array({
        {{"id", "999"}, {"text", "煮込みが終わってるよ！"}, {"due", 1700000000 + 100 + 3600}},
        {{"id", "990"}, {"text", lateCats}, {"due", 1700000000 + 86400}},
    });
    EXPECT_EQ(notifications(), expected);

    host.doFunctionWithArg("cancelLocalNotification", "999", "", "", "");
    // No entry has the id 998, so this cancel must leave the remaining one untouched.
    host.doFunctionWithArg("cancelLocalNotification", "998", "", "", "");
    ASSERT_EQ(notifications().size(), 1u);
    EXPECT_EQ(notifications()[0]["id"], "990");

    host.doFunctionWithArg("cancelLocalNotification", "990", "", "", "");
    // Cancelling the last entry leaves an empty list in the file rather than removing the file.
    EXPECT_EQ(notifications(), nlohmann::json::array());
}

TEST_F(DesktopActivityHostTest, CancellingWithoutAnyNotificationWritesNothing) {
    auto host = makeHost();
    host.doFunctionWithArg("cancelLocalNotification", "999", "", "", "");
    // Cancelling must not create the file just to store an empty list.
    EXPECT_FALSE(fs::exists(writable / "notifications.json"));
}

TEST_F(DesktopActivityHostTest, HeldNotificationsReachTheFileWhenWrittenIfTheyChanged) {
    // Kept by pointer so that the test can destroy the host midway and look at what its destructor
    // writes.
    auto host = std::make_unique<DesktopActivityHost>(
        writable, [this] { return now; }, opener.string());
    ASSERT_TRUE(host->showLocalNotification("text", "60", "990"));
    const std::string scheduled = readFile(writable / "notifications.json");
    // From here on changes stay in memory until writeHeldNotifications is called or the host is
    // destroyed.
    host->holdNotifications();

    // Withdrawn and scheduled again as it was: nothing to write, so a failing disk is not asked.
    EXPECT_TRUE(host->cancelLocalNotification("990"));
    EXPECT_EQ(readFile(writable / "notifications.json"), scheduled);
    EXPECT_TRUE(host->showLocalNotification("text", "60", "990"));
    // Every file step now fails with EIO, so the success below can only mean that no write was
    // tried. The clock has not moved, so the rescheduled entry has the same due time as the one on
    // disk.
    engine::AtomicFile::setFaultHook([](const engine::AtomicFile::FaultPoint&) { return EIO; });
    EXPECT_TRUE(host->writeHeldNotifications());

    // A change the disk refuses stays held for the next write.
    EXPECT_TRUE(host->cancelLocalNotification("990"));
    EXPECT_FALSE(host->writeHeldNotifications());
    // The hook is static and belongs to no host, so it must be cleared here or the later writes
    // would fail as well.
    engine::AtomicFile::setFaultHook({});
    EXPECT_EQ(readFile(writable / "notifications.json"), scheduled);
    EXPECT_TRUE(host->writeHeldNotifications());
    EXPECT_EQ(notifications(), nlohmann::json::array());

    // What is still held when the host goes is written then.
    EXPECT_TRUE(host->showLocalNotification("later", "120", "991"));
    // A successful write does not end the holding: the new entry is not on disk yet.
    EXPECT_EQ(notifications(), nlohmann::json::array());
    host.reset();
    const nlohmann::json expected =
        nlohmann::json::array({{{"id", "991"}, {"text", "later"}, {"due", now + 120}}});
    EXPECT_EQ(notifications(), expected);
}

TEST_F(DesktopActivityHostTest, ANotificationWithAnUnreadableDelayIsNotRecorded) {
    auto host = makeHost();
    // The whole string must be a number. std::stoi would take "12s" as 12 and skip the space in "
    // 5", so these two catch a looser parse.
    for (const char* delay : {"", "soon", "12s", " 5"}) {
        EXPECT_FALSE(host.showLocalNotification("text", delay, "990")) << delay;
    }
    EXPECT_FALSE(fs::exists(writable / "notifications.json"));
}

TEST_F(DesktopActivityHostTest, AnUnreadableNotificationsFileIsKeptAsideAndStartedAfresh) {
    writeFile(writable / "notifications.json", "{ not json");
    auto host = makeHost();

    EXPECT_TRUE(host.showLocalNotification("text", "60", "991"));

    // The broken content is kept byte for byte under the new name, while the notification being
    // added becomes the only entry of a new list.
    EXPECT_EQ(readFile(writable / "notifications.json.corrupt"), "{ not json");
    const nlohmann::json expected =
        nlohmann::json::array({{{"id", "991"}, {"text", "text"}, {"due", now + 60}}});
    EXPECT_EQ(notifications(), expected);
}

TEST_F(DesktopActivityHostTest, WallsReportNothingEarnedAndOtherCallsOnlyLog) {
    LogCapture log;
    auto host = makeHost();

    EXPECT_EQ(host.doIntFunction("tapjoyIsAvailable", ""), 0);
    EXPECT_EQ(host.doIntFunction("getTapJoyCoin", ""), 0);
    EXPECT_EQ(host.doIntFunction("rewardCheck", ""), 0);
    // A name the host does not know gets the same zero as the known ones, not an error.
    EXPECT_EQ(host.doIntFunctionInt("anything", 3), 0);
    host.doFunction("tracker", "MiniGameResult");
    for (const char* advert : {"gfIconShow", "gfIconHide", "gfAppli", "adAppli", "gfPopup",
                               "tapJoyOffer", "reward", "getCurrentTapJoyCoin"}) {
        host.doFunction(advert, "center");
    }
    host.doFunctionInt("anything", 1);

    EXPECT_EQ(log.count("ActivityAccessor", "MiniGameResult"), 1);
    EXPECT_EQ(log.count("ActivityAccessor", "gfPopup"), 1);
    // Nothing but the log: no files, no opener.
    EXPECT_TRUE(fs::is_empty(writable));
    EXPECT_TRUE(openedCalls().empty());
}

} // namespace
} // namespace platform
