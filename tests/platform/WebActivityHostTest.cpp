/*
 * Checks what the web host asks of the page and what it keeps for itself. The fixture builds a
 * Browser whose callbacks write their arguments into a PageLog, and hands it to the host with a
 * temporary folder and a clock. A call to the host thus shows up in the log, in the notifications
 * file, or in both. Choosing a file takes two steps: askForFile opens the picker and keeps the
 * callback, and a later fileChosen delivers the path to it. With an empty Browser the same calls
 * must do without the page.
 */
#include "platform/WebActivityHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// What the page was asked to do, in order.
struct PageLog {
    std::vector<std::string> tabs;
    // Each entry holds the text, the address and the picture's path, in that order.
    std::vector<std::vector<std::string>> shares;
    // Each entry is id|text|delay, with the delay in seconds as the page received it and not the
    // due time.
    std::vector<std::string> reminders;
    std::vector<std::string> cancelled;
    std::vector<std::string> downloads; // path|name
    std::vector<std::string> pickers;   // what each picker accepted
};

class WebActivityHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mirumoko-web-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writable = pattern;
    }
    void TearDown() override { fs::remove_all(writable); }

    // The callbacks write into the fixture's page, so a host built with them must not be used
    // after the fixture is gone.
    WebActivityHost::Browser browser() {
        WebActivityHost::Browser made;
        made.openTab = [this](const std::string& url) {
            page.tabs.push_back(url);
            // Tells the host that the tab opened, which launchUrl passes on as its own result.
            return true;
        };
        made.share = [this](const std::string& text, const std::string& url,
                            const std::string& picture) {
            page.shares.push_back({text, url, picture});
        };
        made.notify = [this](const std::string& id, const std::string& text, long long delay) {
            page.reminders.push_back(id + "|" + text + "|" + std::to_string(delay));
        };
        made.cancelNotification = [this](const std::string& id) { page.cancelled.push_back(id); };
        made.download = [this](const std::string& path, const std::string& name) {
            page.downloads.push_back(path + "|" + name);
        };
        made.pickFile = [this](const std::string& accept) { page.pickers.push_back(accept); };
        return made;
    }

    // The last argument turns exceptions off, so a missing or broken file gives a discarded value.
    // That is no array, and the caller's is_array check fails on it.
    nlohmann::json notifications(const WebActivityHost& host) const {
        std::ifstream in(host.notificationsPath());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    fs::path writable;
    PageLog page;
};

TEST_F(WebActivityHostTest, OnlyWebAddressesOpenATab) {
    WebActivityHost host(
        writable, [] { return 1000LL; }, browser());
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/app", true},
        {"HTTP://example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://a.example/\nsecond", false},
        {"data:text/html,<b>x</b>", false},
        {"", false},
    };
    // Filled only from the cases that should open, so a refused address that reached the page
    // would make the lists differ.
    std::vector<std::string> expected;
    for (const Case& item : cases) {
        EXPECT_EQ(host.launchUrl(item.url), item.opens) << item.url;
        if (item.opens) {
            expected.emplace_back(item.url);
        }
    }
    // The route by method name applies the same check: this address must not reach the page, the
    // next one must.
    host.doFunction("launchUrl", "intent://market");
    host.doFunction("launchUrl", "https://example.com/more");
    expected.emplace_back("https://example.com/more");
    EXPECT_EQ(page.tabs, expected);
}

TEST_F(WebActivityHostTest, AShareGoesToThePageAndTheSheetReturns) {
    WebActivityHost host(
        writable, [] { return 1000LL; }, browser());
    int returns = 0;
    host.setShareSheetClosed([&] { ++returns; });
    // No such file is created; the host passes the path on as it is.
    const std::string picture = (writable / "screenshot.jpg").string();
    host.doFunctionWithArg("sendTwitter", "https://example.com", "ねこが来た #mirumoko", picture,
                           "");
    ASSERT_EQ(page.shares.size(), 1u);
    // The call gives the address before the text, but the page receives the text first.
    EXPECT_EQ(page.shares[0],
              (std::vector<std::string>{"ねこが来た #mirumoko", "https://example.com", picture}));
    EXPECT_EQ(returns, 1);
    // Nothing of the desktop's share records in the writable folder.
    EXPECT_FALSE(fs::exists(writable / "shares"));
}

TEST_F(WebActivityHostTest, RemindersAreRecordedAndHandedToThePage) {
    long long now = 5000;
    WebActivityHost host(
        writable, [&] { return now; }, browser());
    host.doFunctionWithArg("showLocalNotification", "できあがり", "900", "1", "");
    host.doFunctionWithArg("showLocalNotification", "ねこが待ってる", "3600", "2", "");
    // The delay can't be read as a number, so this reminder reaches neither the page nor the file.
    host.doFunctionWithArg("showLocalNotification", "また来てね", "not a number", "3", "");
    host.doFunctionWithArg("cancelLocalNotification", "1", "", "", "");
    // Reminder 1 is still listed because this records what the page was told; its cancelling is a
    // message of its own. The host's file has dropped it.
    EXPECT_EQ(page.reminders,
              (std::vector<std::string>{"1|できあがり|900", "2|ねこが待ってる|3600"}));
    EXPECT_EQ(page.cancelled, (std::vector<std::string>{"1"}));
    const nlohmann::json list = notifications(host);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["id"], "2");
    // The clock's 5000 plus the delay of 3600.
    EXPECT_EQ(list[0]["due"], 8600);
}

TEST_F(WebActivityHostTest, WallsPayNothingAndAnEmptyBrowserOnlyLogs) {
    // No callback is set here, so the host has to get through the calls below without calling one.
    WebActivityHost host(
        writable, [] { return 0LL; }, WebActivityHost::Browser{});
    EXPECT_EQ(host.doIntFunction("getTapPoints", ""), 0);
    EXPECT_EQ(host.doIntFunctionInt("spendTapPoints", 10), 0);
    // The address is a good one, but there is nothing to open it with.
    EXPECT_FALSE(host.launchUrl("https://example.com"));
    host.doFunctionWithArg("sendTwitter", "", "text", "/nowhere.jpg", "");
    host.doFunctionWithArg("showLocalNotification", "t", "10", "9", "");
    EXPECT_TRUE(page.tabs.empty());
}

TEST_F(WebActivityHostTest, FilesGoOutAsDownloadsAndComeInThroughThePickerOnce) {
    WebActivityHost host(
        writable, [] { return 0LL; }, browser());
    EXPECT_TRUE(host.offerFile("/save/mirumoko-save-1.mirumoko", "mirumoko-save-1.mirumoko"));
    EXPECT_EQ(page.downloads, (std::vector<std::string>{
                                  "/save/mirumoko-save-1.mirumoko|mirumoko-save-1.mirumoko"}));

    ASSERT_TRUE(host.canAskForFile());
    std::vector<std::string> first;
    std::vector<std::string> second;
    // An answer without a question is refused and not kept for a later one.
    EXPECT_FALSE(host.fileChosen("/tmp/early")) << "no question open yet";
    ASSERT_TRUE(
        host.askForFile(".mirumoko", [&](const std::string& path) { first.push_back(path); }));
    // Asked again before the player answered: the answer goes to the later question only.
    ASSERT_TRUE(
        host.askForFile(".mirumoko", [&](const std::string& path) { second.push_back(path); }));
    // Asking again opens the picker again, even though the first question is still waiting.
    EXPECT_EQ(page.pickers, (std::vector<std::string>{".mirumoko", ".mirumoko"}));
    EXPECT_TRUE(host.fileChosen("/tmp/chosen"));
    // The first answer used up the question, so a second one finds no callback.
    EXPECT_FALSE(host.fileChosen("/tmp/again")) << "one answer per question";
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"/tmp/chosen"}));

    // A file the page could not take is answered with an empty path.
    ASSERT_TRUE(
        host.askForFile(".mirumoko", [&](const std::string& path) { second.push_back(path); }));
    // True even with no path, because a question was open and has now been answered. The callback
    // does run, and must expect an empty path.
    EXPECT_TRUE(host.fileChosen(""));
    EXPECT_EQ(second, (std::vector<std::string>{"/tmp/chosen", ""}));
}

TEST_F(WebActivityHostTest, ABrowserWithoutDownloadsOrAPickerOffersNoFileService) {
    WebActivityHost host(
        writable, [] { return 0LL; }, WebActivityHost::Browser{});
    EXPECT_FALSE(host.offerFile("/save/a.mirumoko", "a.mirumoko"));
    EXPECT_FALSE(host.canAskForFile());
    // The refused question must not keep its callback, or the fileChosen below would set this.
    bool called = false;
    EXPECT_FALSE(host.askForFile(".mirumoko", [&](const std::string&) { called = true; }));
    EXPECT_FALSE(host.fileChosen("/tmp/chosen"));
    EXPECT_FALSE(called);
}

} // namespace
} // namespace platform
