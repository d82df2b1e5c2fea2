/*
 * Starts the pot screen in a test app and checks the help topics shown on entry, the navigator
 * with its bubbles, and the share button. Saved files and preferences are written before the
 * start, because what the screen shows on entry depends on them. The checks then look up nodes by
 * tag and read the stored preferences and the calls the host recorded.
 */
#include "PotScreenFixture.h"
#include "engine/backend/sdl/HeadlessRenderer.h"
#include "game/album/CharaDetailLayer.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/dialogs/HelpLayer.h"
#include "game/services/Links.h"

#include <gtest/gtest.h>

#include <map>

using game::PotScreen;
using game::PotView;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

// Null both when no node carries the tag and when the node found is not a help layer.
game::HelpLayer* openHelp(PotApp& pot) {
    return dynamic_cast<game::HelpLayer*>(pot.app().findAnywhere(PotScreen::kHelpTag));
}

// Reads the open help topic to its end; the topic is told by the key its last page stores.
int readHelp(PotApp& pot) {
    game::HelpLayer* help = openHelp(pot);
    if (help == nullptr) {
        // Zero means no help was open; the -1 at the end means help was tapped through but no key
        // changed.
        return 0;
    }
    // A topic read earlier already holds 1, so the old values are kept first: a change from 0 to 1
    // during this call is what names the topic.
    std::map<int, int> before;
    for (int topic : {1, 2, 10, 101}) {
        before[topic] = pot.app().prefs().getIntegerForKey("tutorial" + std::to_string(topic), 0);
    }
    const int pages = help->getPageCount();
    for (int i = 0; i < pages; ++i) {
        pot.tapIn(help, game::DialogLayer::kAcceptTag);
    }
    for (const auto& [topic, was] : before) {
        if (was == 0 &&
            pot.app().prefs().getIntegerForKey("tutorial" + std::to_string(topic), 0) == 1) {
            return topic;
        }
    }
    return -1;
}

} // namespace

// With nothing read, the front opens 1 and then 10 and starts the judge, although 101 is still
// unread. Topic 101 opens when both 1 and 10 were read before the start. On the back, topic 2 is
// the only one to open.
TEST(PotScreenTutorial, EntryShowsTheFirstUnreadTopicAndStartsTheJudgeWhenAllAreRead) {
    struct Case {
        PotView view;
        std::vector<int> seen;
        std::vector<int> shown; // topics in the order they open, each read to its end
    };
    const std::vector<Case> cases = {
        {PotView::Front, {}, {1, 10}},    {PotView::Front, {1}, {10}},
        {PotView::Front, {1, 10}, {101}}, {PotView::Front, {1, 10, 101}, {}},
        {PotView::Back, {}, {2}},         {PotView::Back, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.view == PotView::Front ? "front" : "back")
                                        << ", read " << c.seen.size());
        PotApp pot;
        for (int topic : c.seen) {
            pot.markHelpSeen({topic});
        }
        PotScreen* game = pot.start(c.view, false);
        for (int topic : c.shown) {
            ASSERT_NE(openHelp(pot), nullptr) << "topic " << topic;
            // An open help topic counts as a time dialog and holds the judge back; both flags turn
            // over once the last expected topic is closed.
            EXPECT_TRUE(game->isTimeDialogOpen());
            EXPECT_FALSE(game->isJudgeScheduled());
            EXPECT_EQ(readHelp(pot), topic);
        }
        EXPECT_EQ(openHelp(pot), nullptr);
        EXPECT_FALSE(game->isTimeDialogOpen());
        EXPECT_TRUE(game->isJudgeScheduled());
        if (c.view == PotView::Back) {
            const auto shows = pot.app().host().callsNamed("gfIconShow");
            ASSERT_FALSE(shows.empty());
            EXPECT_EQ(shows.back().args, (std::vector<std::string>{"center"}));
        }
    }
}

// --- the navigator ---

TEST(PotScreenNavigator, TheBubbleFollowsWhatThePlayerShouldDoNext) {
    struct Case {
        const char* name;
        bool simmer;
        bool catOut;
        int ownedCats;
        std::int64_t sinceFirstStart;
        int coins;
        std::vector<int> bubbles; // shown, of 1..5
    };
    const std::vector<Case> cases = {
        {"nothing simmers", false, false, 0, 86400, 0, {2}},
        {"a cat knocks for a beginner", true, true, 0, 86400, 0, {3}},
        {"a cat knocks for a regular", true, true, 5, 86400, 0, {}},
        {"waiting, new player", true, false, 0, 100, 0, {4, 5}},
        {"waiting, old hand", true, false, 0, 86400, 0, {}},
        {"a pot to buy", false, false, 0, 86400, 400, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PotApp pot;
        game::UserInfo info = pot.simmering(5, c.simmer ? 60 : 86400, c.coins);
        // Backdating the first start makes the new player (100 seconds ago) or the old hand (a day
        // ago), which decides whether the waiting tips 4 and 5 appear.
        info.initTime = static_cast<int>(pot.now() - c.sinceFirstStart);
        info.readLetter = 3; // the next letter comes at 800

        pot.writeUserInfo(info);
        if (c.catOut) {
            pot.writeSchedule(game::saved::kTimeSchedule,
                              {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown}});
        }
        // A single entry with a count of 5, which is enough to make the player a regular and keep
        // bubble 3 away.
        if (c.ownedCats > 0) {
            pot.writeOwned(game::saved::kHaveChara, {{1, c.ownedCats}});
        }
        pot.start();
        pot.app().seconds(2);
        std::vector<int> shown;
        for (int k = 1; k <= 5; ++k) {
            engine::Node* bubble = pot.app().findAnywhere(PotScreen::kBubbleTag + k);
            // Hidden bubbles must still be in the tree, so a missing node fails the case instead
            // of passing as one that is not shown.
            ASSERT_NE(bubble, nullptr);
            if (bubble->isVisible()) {
                shown.push_back(k);
            }
        }
        // The list {4, 5} means either of the two, while {1, 2} in the last case means both at
        // once.
        if (c.bubbles == std::vector<int>{4, 5}) {
            // One of the two waiting tips, kept while the player waits.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0] == 4 || shown[0] == 5);
            pot.app().seconds(5);
            EXPECT_TRUE(pot.app().findAnywhere(PotScreen::kBubbleTag + shown[0])->isVisible());
        } else {
            EXPECT_EQ(shown, c.bubbles);
        }
    }
}

TEST(PotScreenNavigator, ThereIsNoNavigatorOutside) {
    PotApp pot;
    pot.start(PotView::Back);
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kNaviTag), nullptr);
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kBubbleTag + 2), nullptr);
}

TEST(PotScreenNavigator, TheNavigatorPacesTwoStepsRightAndBackAgain) {
    PotApp pot;
    pot.start();
    engine::Node* navi = pot.app().findAnywhere(PotScreen::kNaviTag);
    ASSERT_NE(navi, nullptr);
    const float home = navi->getPositionX();
    const float y = navi->getPositionY();
    struct Moment {
        int frames; // since the previous moment
        // Measured from the home position, not from the previous moment.
        float dx;
    };
    // 0.2 s wait, a hop right, 0.2 s, a hop right, 0.4 s, a hop left, 0.2 s, a hop left, 0.4 s.
    // Sampled in the middle of each wait, the first one of the next round, and its first hop.
    for (const Moment& m : {Moment{5, 0}, Moment{72, 10}, Moment{78, 20}, Moment{78, 10},
                            Moment{78, 0}, Moment{18, 0}, Moment{72, 10}}) {
        // At 60 frames a second the samples fall near 0.08, 1.28, 2.58, 3.88, 5.18, 5.48 and 6.68
        // seconds. With hops of about a second a round lasts some 5.4 seconds, so the last two
        // belong to the second round.
        pot.app().frames(m.frames);
        EXPECT_NEAR(navi->getPositionX() - home, m.dx, 0.5f);
    }
    EXPECT_NEAR(navi->getPositionY(), y, 0.5f);
}

// --- the share button of the header ---

TEST(PotScreenShare, TheShareButtonSendsAPictureOfTheShopWithTheGamesPage) {
    testing_support::TestApp::Options options;
    options.renderer = engine::makeHeadlessRenderer(1.0f);
    // Noted before the options are moved away. Without a renderer the share call is still checked,
    // but not the size of the picture.
    const bool drawn = options.renderer != nullptr;
    PotApp pot(std::move(options));
    PotScreen* game = pot.start();
    // Drops the calls made while the screen started, so the single share counted below comes from
    // the tap.
    pot.app().host().clear();
    pot.app().tap(230, 1136 - 180); // "twitter.png"
    const auto sent = pot.app().host().callsNamed("sendTwitter");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{
                                game::links::kSharePage,
                                game::CharaDetailLayer::shareMessage(game::links::kSharePage),
                                pot.path(game::saved::kScreenshot), ""}));
    EXPECT_NE(sent[0].args[1].find("#ミルモコ"), std::string::npos);
    // Not the share that speeds up a simmer.
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kNewTweet, 0), 0);
    EXPECT_EQ(pot.savedUserInfo().tweetTime, -1);
    if (drawn) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(pot_test::jpegSize(pot.path(game::saved::kScreenshot), width, height));
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 1036);
    }

    // Not while a dialog holds the screen.
    pot.app().tap(64, 200);
    ASSERT_TRUE(game->isTimeDialogOpen());
    // Called directly, so the refusal has to come from the method itself and not from the dialog
    // catching a tap. The count stays at 1 because the earlier share is still recorded.
    game->gotoTweet();
    EXPECT_EQ(pot.app().host().callsNamed("sendTwitter").size(), 1u);
}
