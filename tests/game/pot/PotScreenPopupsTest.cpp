/*
 * Exercises what opens over the pot screen: new cats' cards, coin notices, the share on a card and
 * the dialogs behind the buttons. Catches and payouts put popups in the judge's queue, and a tick
 * opens the next one when none is open and no catch waits to be committed. Cards and notices share
 * one tag, so the tests cast the node to learn which is showing. Sharing also stores a time that
 * shortens the gaps of the next simmer, and a trip to the background rebuilds the screen, which
 * makes earlier screen pointers stale.
 */
#include "PotScreenFixture.h"
#include "engine/backend/sdl/HeadlessRenderer.h"
#include "game/album/CharaDetailLayer.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/ShareListFile.h"
#include "game/dialogs/GameEndLayer.h"
#include "game/dialogs/GetCoinLayer.h"
#include "game/dialogs/RewardConfirmLayer.h"
#include "game/pot/ChangeTimeLayer.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/puzzle/PuzzleResultLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

using game::CharaDetailLayer;
using game::PotScreen;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

// The middle of a 640 by 1136 screen; the card's buttons are tapped at fixed offsets from it.
constexpr float kCx = 320;
constexpr float kCy = 568;

// Cats already shown in pots 0, 1, 2 of a running simmer, none of them met before.
PotScreen* threeCatsOut(PotApp& pot, std::vector<int> ids = {1, 2, 3}) {
    pot.writeUserInfo(pot.simmering(5, 60));
    game::Schedule schedule;
    for (int id : ids) {
        // The order of the ids decides the pots: the first entry sits in pot 0, the second in pot
        // 1. Everything must be written before the start, which builds the cats from it.
        schedule.push_back({id, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown});
    }
    pot.writeSchedule(game::saved::kTimeSchedule, schedule);
    return pot.start();
}

// A point inside both sprites.
engine::Vec2 overlapOf(const engine::Sprite* a, const engine::Sprite* b) {
    const engine::Rect p = a->boundingBox();
    const engine::Rect q = b->boundingBox();
    // The overlap runs from the larger of the two left edges to the smaller of the two right
    // edges: spans 100 to 200 and 160 to 260 share 160 to 200, with the middle at 180. Sprites
    // that do not overlap fail the checks below, yet a point is still returned.
    const float x0 = std::max(p.origin.x, q.origin.x);
    const float x1 = std::min(p.maxX(), q.maxX());
    const float y0 = std::max(p.origin.y, q.origin.y);
    const float y1 = std::min(p.maxY(), q.maxY());
    EXPECT_LT(x0, x1);
    EXPECT_LT(y0, y1);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Searches the root and everything below it, depth first, for a label whose whole text matches; a
// label that merely contains the text does not count.
bool hasText(engine::Node* root, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) {
        return true;
    }
    for (const auto& child : root->getChildren()) {
        if (hasText(child.get(), text)) {
            return true;
        }
    }
    return false;
}

// Null also when the open popup is a notice and not a card, since both carry the same tag.
CharaDetailLayer* openCard(PotApp& pot) {
    return dynamic_cast<CharaDetailLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag));
}

// The close button of a card lies over the window's upper-right corner.
void closeCard(PotApp& pot) {
    // This taps a place and not a node, so it can also be used when the button is disabled or the
    // card is already gone.
    pot.app().tap(kCx + 259, kCy + 219);
}

// A cat never met before, collected from a 15-minute simmer that ended an hour ago, and its
// card shared; the second of the share.
int shareANewCat(PotApp& pot) {
    pot.writeUserInfo(pot.simmering(1, 3600));
    pot.writeSchedule(game::saved::kTimeSchedule,
                      {{2, static_cast<int>(pot.now() - 4000), ScheduleEntry::kShown}});
    pot.start();
    pot.tapNode(pot.cat(0));
    pot.app().seconds(0.2f);
    pot.tapNode(pot.cat(0));
    pot.app().seconds(1);
    EXPECT_NE(openCard(pot), nullptr);
    // Taken just before the tap, because the callers compare the saved share time with this exact
    // second.
    const int shared = static_cast<int>(pot.now());
    pot.app().tap(kCx, kCy - 370); // share
    EXPECT_EQ(pot.app().host().callsNamed("sendTwitter").size(), 1u);
    return shared;
}

// Starts the 15-minute simmer now: within ten minutes of a share its cats come at half the
// usual gaps.
void expectAFasterSimmer(PotApp& pot, const PotScreen& game) {
    const int start = static_cast<int>(pot.now());
    pot.app().tap(64, 200);
    ASSERT_TRUE(pot.tapIn(pot.app().findAnywhere(PotScreen::kTimeDialogTag),
                          game::ChangeTimeLayer::kOkTag));
    pot.app().frames(2);
    // The gaps below are measured from this second, so the simmer must have started in it.
    ASSERT_EQ(pot.savedUserInfo().startTime, start);
    const game::PotTuning& tuning = game.judge().tuning();
    // Halves are rounded up, and the upper bound stays exclusive: a usual range of 10 to 30
    // becomes 5 to 15, which allows gaps from 5 to 14.
    const int lo = (tuning.minGap + 1) / 2;
    const int hi = (tuning.maxGap + 1) / 2;
    ASSERT_LT(lo, tuning.minGap);
    const game::Schedule cats = pot.savedSchedule(game::saved::kTimeSchedule);
    ASSERT_GE(cats.size(), 2u);
    // The first gap runs from the start of the simmer, each later one from the cat before it.
    int previous = start;
    bool belowTheUsualGap = false;
    for (const ScheduleEntry& entry : cats) {
        const int gap = entry.appearTime - previous;
        EXPECT_GE(gap, lo);
        EXPECT_LT(gap, hi);
        // The halved range can overlap the usual one: in the example a gap of 12 fits both. At
        // least one gap under the usual minimum is needed to prove the speed-up.
        belowTheUsualGap = belowTheUsualGap || gap < tuning.minGap;
        previous = entry.appearTime;
    }
    EXPECT_TRUE(belowTheUsualGap);
}

// Opens and collects the cats in pots 0 and 2 with taps where the two overlap.
void collectTwoAtOnce(PotApp& pot) {
    // The point is worked out once, before the first tap, and used for both, so each tap reaches
    // both pots.
    const engine::Vec2 both = overlapOf(pot.cat(0), pot.cat(2));
    pot.app().tap(both.x, both.y);
    pot.app().seconds(0.2f);
    pot.app().tap(both.x, both.y);
}

} // namespace

TEST(PotScreenPopups, TwoNewCatsOfOneTapOpenTheirCardsOneAfterTheOther) {
    PotApp pot;
    PotScreen* game = threeCatsOut(pot);
    ASSERT_TRUE(pot.cat(0) && pot.cat(2));
    collectTwoAtOnce(pot);
    // Pot 1 is not collected, so cat 2 is missing from the queue; the other two are queued in pot
    // order, each with its cat's id.
    ASSERT_EQ(game->judge().state().popupQueue.size(), 2u);
    EXPECT_EQ(game->judge().state().popupQueue[0], (game::Popup{1001, 1}));
    EXPECT_EQ(game->judge().state().popupQueue[1], (game::Popup{1001, 3}));

    // The next tick commits the catch; only a tick with nothing to commit opens a card.
    pot.app().seconds(0.5f);
    pot.app().seconds(0.5f);
    CharaDetailLayer* first = openCard(pot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getCharaId(), 1);
    EXPECT_TRUE(game->isPopupOpen());
    // While it is open the second one waits, however many ticks pass.
    pot.app().seconds(3);
    // The same pointer shows that the card was left alone and not closed and opened anew.
    EXPECT_EQ(openCard(pot), first);
    EXPECT_EQ(pot.allTagged(PotScreen::kPopupTag).size(), 1u);
    // An entry leaves the queue when its card opens, so what remains is the card still waiting.
    ASSERT_EQ(game->judge().state().popupQueue.size(), 1u);

    closeCard(pot);
    EXPECT_EQ(openCard(pot), nullptr);
    EXPECT_FALSE(game->isPopupOpen());
    // Half a second is enough here, as there is no catch left to commit first.
    pot.app().seconds(0.5f);
    CharaDetailLayer* second = openCard(pot);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getCharaId(), 3);
    EXPECT_TRUE(game->judge().state().popupQueue.empty());
    closeCard(pot);
    pot.app().seconds(2);
    EXPECT_EQ(openCard(pot), nullptr);
}

TEST(PotScreenPopups, PuzzleCoinsComeBeforeTheRewardWallsCoins) {
    // The order of the notices is the same in both views; what differs is the icon call checked
    // further down.
    for (game::PotView view : {game::PotView::Front, game::PotView::Back}) {
        SCOPED_TRACE(view == game::PotView::Front ? "front" : "back");
        PotApp pot;
        pot.writeUserInfo(game::UserInfo::firstStart(pot.now() - 100));
        pot.app().prefs().setIntegerForKey(game::keys::kGetKoban, 50);
        pot.app().host().setResult("rewardCheck", 30);
        PotScreen* game = pot.start(view);
        // The wall answers its first check only.
        pot.app().seconds(1);
        // Cleared after the first answer, or a later check would pay another 30 coins.
        pot.app().host().setResult("rewardCheck", 0);
        ASSERT_EQ(pot.app().host().callsNamed("rewardCheck").size(), 1u);
        // The puzzle's coins are taken out of the preference once they are paid. The default of -1
        // tells a key set to 0 from a missing one.
        EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kGetKoban, -1), 0);

        auto* result =
            dynamic_cast<game::PuzzleResultLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag));
        ASSERT_NE(result, nullptr) << "the puzzle's coins first";
        ASSERT_EQ(game->judge().state().popupQueue.size(), 1u);
        EXPECT_EQ(game->judge().state().popupQueue[0], (game::Popup{1011, 30}));
        pot.app().seconds(2);
        EXPECT_EQ(pot.allTagged(PotScreen::kPopupTag).size(), 1u);

        ASSERT_TRUE(pot.tapIn(result, game::DialogLayer::kNoticeTag));
        // Forgets the calls made so far, so the icon calls read below belong to the second notice.
        pot.app().host().clear();
        pot.app().seconds(0.5f);
        auto* coins =
            dynamic_cast<game::GetCoinLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag));
        ASSERT_NE(coins, nullptr) << "then the reward wall's";
        const auto hides = pot.app().host().callsNamed("gfIconHide");
        if (view == game::PotView::Back) {
            ASSERT_FALSE(hides.empty());
            EXPECT_EQ(hides[0].args, (std::vector<std::string>{"center"}));
        } else {
            EXPECT_TRUE(hides.empty());
        }
        ASSERT_TRUE(pot.tapIn(coins, game::DialogLayer::kNoticeTag));
        EXPECT_FALSE(game->isPopupOpen());
        pot.app().seconds(1);
        EXPECT_EQ(pot.allTagged(PotScreen::kPopupTag).size(), 0u);
        // 50 from the puzzle and 30 from the wall. Neither counts towards the total, unlike a coin
        // picked up outside, so they bring no letter nearer.
        EXPECT_EQ(pot.savedUserInfo().haveCoin, 80);
        EXPECT_EQ(pot.savedUserInfo().totalCoin, 0);
    }
}

TEST(PotScreenPopups, ANoticeShowingWhenTheAppLeavesShowsAgainAfterTheRebuild) {
    PotApp pot;
    pot.writeUserInfo(game::UserInfo::firstStart(pot.now() - 100));
    pot.app().prefs().setIntegerForKey(game::keys::kGetKoban, 50);
    pot.app().host().setResult("rewardCheck", 30);
    PotScreen* game = pot.start();
    pot.app().seconds(1);
    pot.app().host().setResult("rewardCheck", 0);
    ASSERT_NE(dynamic_cast<game::PuzzleResultLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag)),
              nullptr);
    // The notice on screen has already left the queue, which holds just the one behind it. The
    // rebuild therefore has to bring back the open notice as well as the waiting one.
    ASSERT_EQ(game->judge().state().popupQueue.size(), 1u);

    pot.app().background();
    pot.app().foreground();
    pot.app().seconds(2);
    PotScreen* rebuilt = pot.screen();
    ASSERT_NE(rebuilt, nullptr);
    // The old pointer is compared and must not be followed, as its screen has been replaced.
    ASSERT_NE(rebuilt, game);
    auto* result =
        dynamic_cast<game::PuzzleResultLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag));
    ASSERT_NE(result, nullptr) << "the puzzle's notice is gone";
    // The text for 50 shows that the amount survived the rebuild, not just the kind of notice.
    EXPECT_TRUE(hasText(result, game::PuzzleResultLayer::messageFor(50)));
    EXPECT_EQ(pot.allTagged(PotScreen::kPopupTag).size(), 1u);

    // The one behind it follows; the coins were paid once.
    ASSERT_TRUE(pot.tapIn(result, game::DialogLayer::kNoticeTag));
    pot.app().seconds(0.6f);
    auto* coins = dynamic_cast<game::GetCoinLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag));
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(pot.tapIn(coins, game::DialogLayer::kNoticeTag));
    pot.app().seconds(1);
    EXPECT_EQ(pot.allTagged(PotScreen::kPopupTag).size(), 0u);
    // Showing a notice again must not pay again: a second payment of the puzzle's coins would give
    // 130.
    EXPECT_EQ(pot.savedUserInfo().haveCoin, 80);
}

// --- a new cat's card and its one share ---

TEST(PotScreenCards, ACatAlreadySharedShowsItsCardWithoutTheShareButton) {
    PotApp pot;
    // The list has to be on disk before the card opens, since it decides whether the card gets a
    // share button.
    game::ShareListFile::write(pot.path(game::saved::kTweetChara), {1});
    threeCatsOut(pot, {1, 2});
    const engine::Sprite* cat = pot.cat(0);
    pot.tapNode(cat);
    pot.app().seconds(0.2f);
    pot.tapNode(cat);
    pot.app().seconds(1);
    CharaDetailLayer* card = openCard(pot);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getCharaId(), 1);
    // A share button's tag is the base plus the cat's id, so this looks for cat 1's button alone.
    EXPECT_EQ(pot.app().findAnywhere(1 + CharaDetailLayer::kShareTagBase), nullptr);
    closeCard(pot);

    pot.tapNode(pot.cat(1));
    pot.app().seconds(0.2f);
    pot.tapNode(pot.cat(1));
    pot.app().seconds(1);
    ASSERT_NE(openCard(pot), nullptr);
    // Cat 2 is not in the list and does have its button, which proves that the tag used above is
    // the right one to look for.
    EXPECT_NE(pot.app().findAnywhere(2 + CharaDetailLayer::kShareTagBase), nullptr);
}

TEST(PotScreenCards, AfterAShareTheCardClosesOnlyOnceTheAppHasBeenAwayAndBack) {
    testing_support::TestApp::Options options;
    options.renderer = engine::makeHeadlessRenderer(1.0f);
    // Read before the options are moved into the app, after which the pointer in them would be
    // empty. Without a renderer the test still runs and skips just the picture's size.
    const bool drawn = options.renderer != nullptr;
    PotApp pot(std::move(options));
    PotScreen* game = threeCatsOut(pot, {2});
    pot.tapNode(pot.cat(0));
    pot.app().seconds(0.2f);
    pot.tapNode(pot.cat(0));
    pot.app().seconds(1);
    CharaDetailLayer* card = openCard(pot);
    ASSERT_NE(card, nullptr);

    pot.app().host().clear();
    pot.app().tap(kCx, kCy - 370); // share
    ASSERT_EQ(pot.app().host().callsNamed("sendTwitter").size(), 1u);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kNewTweet, 0), 1);
    // The cat is listed as shared as soon as the host is called, without waiting for the share to
    // finish.
    EXPECT_EQ(game::ShareListFile::read(pot.path(game::saved::kTweetChara)), (std::vector<int>{2}));
    if (drawn) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(pot_test::jpegSize(pot.path(game::saved::kScreenshot), width, height));
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 490);
    }

    // The share is with the host: the close button does nothing.
    closeCard(pot);
    pot.app().seconds(1);
    EXPECT_EQ(openCard(pot), card);
    EXPECT_TRUE(game->isPopupOpen());

    pot.app().background();
    pot.app().foreground();
    // Coming back ends the share on the same card at once. It is closed here, before time passes
    // and the screen is rebuilt.
    EXPECT_FALSE(card->isSharing());
    closeCard(pot);
    EXPECT_EQ(openCard(pot), nullptr);
    EXPECT_FALSE(game->isPopupOpen());
    // A second tap on the same place, now without a card, must not open anything.
    closeCard(pot);
    EXPECT_FALSE(game->isPopupOpen());

    // Back from a share the screen is built again with its front view, the next simmer
    // rolled faster.
    pot.app().seconds(1.5f);
    PotScreen* rebuilt = pot.screen();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, game);
    EXPECT_EQ(rebuilt->view(), game::PotView::Front);
}

TEST(PotScreenCards, AShareSpeedsUpTheNextSimmerAfterTheTripToTheBackground) {
    PotApp pot;
    const int shared = shareANewCat(pot);

    // Every real share takes the app away and back; the screen saves on the way out and is
    // built again when it returns.
    pot.app().background();
    // The share time reaches the disk on the way out, so the screen built on return can load it.
    EXPECT_EQ(pot.savedUserInfo().tweetTime, shared);
    pot.app().foreground();
    closeCard(pot);
    pot.app().seconds(1.5f);
    PotScreen* rebuilt = pot.screen();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(pot.savedUserInfo().tweetTime, shared);
    EXPECT_EQ(rebuilt->userInfo().tweetTime, shared);

    pot.app().seconds(1);
    expectAFasterSimmer(pot, *rebuilt);
    // Starting the faster simmer leaves the share time as it was.
    EXPECT_EQ(pot.savedUserInfo().tweetTime, shared);
}

TEST(PotScreenCards, AShareSpeedsUpASimmerStartedOnTheSameScreen) {
    PotApp pot;
    const int shared = shareANewCat(pot);
    PotScreen* game = pot.screen();
    // The share ends without the app going away (a desktop share sheet).
    CharaDetailLayer* card = openCard(pot);
    ASSERT_NE(card, nullptr);
    // Stands in for the host's end of the share; true confirms that one was in progress. Without
    // this the close button would stay dead.
    ASSERT_TRUE(card->clearShareInProgress());
    closeCard(pot);
    ASSERT_EQ(openCard(pot), nullptr);
    pot.app().seconds(1);
    // No trip to the background, so no rebuild: the share time has to work from the running
    // screen's own data.
    ASSERT_EQ(pot.screen(), game);
    EXPECT_EQ(pot.savedUserInfo().tweetTime, shared) << "the screen's save kept the share";
    expectAFasterSimmer(pot, *game);
}

// --- the buttons that open a dialog over the screen ---

TEST(PotScreenButtons, QuitAsksFirstAndNoKeepsPlaying) {
    PotApp pot;
    PotScreen* game = pot.start();
    // Button heights are given from the top edge, while the tap counts from the bottom: 1136 - 180
    // is 956.
    pot.app().tap(95, 1136 - 180); // "end.png"
    auto* ask = dynamic_cast<game::GameEndLayer*>(pot.app().findAnywhere(PotScreen::kConfirmTag));
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(game->isPopupOpen());
    // A second dialog does not open over it.
    game->openPuzzle();
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kPopupTag), nullptr);

    ASSERT_TRUE(pot.tapIn(ask, game::DialogLayer::kDeclineTag));
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kConfirmTag), nullptr);
    EXPECT_FALSE(game->isPopupOpen());
    // Leaves time for a quit that might come late, after the refusal.
    pot.app().seconds(1);
    EXPECT_FALSE(pot.app().director().hasEnded());

    // The refused dialog must open again, and accepting it ends the app within half a second.
    pot.app().tap(95, 1136 - 180);
    ASSERT_TRUE(
        pot.tapIn(pot.app().findAnywhere(PotScreen::kConfirmTag), game::DialogLayer::kAcceptTag));
    pot.app().seconds(0.5f);
    EXPECT_TRUE(pot.app().director().hasEnded());
}

TEST(PotScreenButtons, TheRewardWallOpensAfterItsConfirmationAndFreesTheScreen) {
    PotApp pot;
    PotScreen* game = pot.start(game::PotView::Back);
    pot.app().tap(kCx + 197, 1136 - 235); // "小判をもらう"
    auto* ask =
        dynamic_cast<game::RewardConfirmLayer*>(pot.app().findAnywhere(PotScreen::kConfirmTag));
    ASSERT_NE(ask, nullptr);
    pot.app().host().clear();
    ASSERT_TRUE(pot.tapIn(ask, game::DialogLayer::kAcceptTag));
    EXPECT_EQ(pot.app().host().callsNamed("reward").size(), 1u);
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kConfirmTag), nullptr);
    // The wall opens through the host, so once the question is closed nothing on this screen
    // counts as an open popup.
    EXPECT_FALSE(game->isPopupOpen());
}

TEST(PotScreenButtons, TheLanternsOutsideHangUnderTheHeaderButtons) {
    PotApp pot;
    PotScreen* game = pot.start(game::PotView::Back);
    // Stays at -1 when no board is found, which the check after the loop turns into a failure.
    int boardZ = -1;
    for (const auto& child : game->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite && sprite->getTexture() && sprite->getTexture()->name().ends_with("board.png")) {
            boardZ = sprite->getZOrder();
        }
    }
    ASSERT_GE(boardZ, 0);
    engine::Node* reward = pot.app().findAnywhere(PotScreen::kRewardButtonTag);
    ASSERT_NE(reward, nullptr);
    // The button sits inside a parent node, and it is that parent's order which is compared with
    // the board's; the level label is compared directly.
    EXPECT_LT(boardZ, reward->getParent()->getZOrder());
    EXPECT_LT(boardZ, pot.app().findAnywhere(PotScreen::kAppliButtonTag)->getParent()->getZOrder());
    EXPECT_LT(boardZ, pot.app().findAnywhere(PotScreen::kLevelLabelTag)->getZOrder());
    // Above the street and what lies on it.
    EXPECT_GT(boardZ, 420);
}

TEST(PotScreenButtons, ThePuzzleTabAsksBeforeAGameAndClosesBackToTheScreen) {
    PotApp pot;
    PotScreen* game = pot.start();
    game->openPuzzle();
    auto* ready =
        dynamic_cast<game::PuzzleReadyLayer*>(pot.app().findAnywhere(PotScreen::kPopupTag));
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(game->isPopupOpen());
    // The first game is the practice round: yes goes to the puzzle once the judge is idle.
    ASSERT_TRUE(pot.tapIn(ready, game::DialogLayer::kAcceptTag));
    // The screen counts as leaving from the moment of the answer, even though the change itself
    // waits for the judge.
    EXPECT_TRUE(game->isLeaving());
}

TEST(PotScreenButtons, TheReviewButtonShowsForARegularAndOpensTheStoreOnce) {
    struct Case {
        int startCount;
        int alreadyGone;
        bool shown;
    };
    // A count of 9 is just too low and 10 is enough; 25 would be enough too, but the store has
    // been opened before, which hides the button for good.
    for (const Case& c : {Case{9, 0, false}, Case{10, 0, true}, Case{25, 1, false}}) {
        SCOPED_TRACE(c.startCount);
        PotApp pot;
        pot.app().prefs().setIntegerForKey(game::keys::kStartCount, c.startCount);
        pot.app().prefs().setIntegerForKey(game::keys::kIsAlreadyGotoReview, c.alreadyGone);
        pot.start();
        engine::Node* button = pot.app().findAnywhere(PotScreen::kReviewButtonTag);
        ASSERT_EQ(button != nullptr, c.shown);
        if (!button) {
            // Where no button is expected its absence was the whole check, and there is nothing to
            // tap.
            continue;
        }
        pot.tapIn(button->getParent(), PotScreen::kReviewButtonTag);
        // The stored 1 is what keeps the button away on later starts, as in the third case.
        EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kIsAlreadyGotoReview, 0), 1);
        const auto opened = pot.app().host().callsNamed("launchUrl");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].args[0].find("play.google.com"), std::string::npos);
        // The button's parent is hidden, not removed, so the node can still be read here.
        EXPECT_FALSE(button->getParent()->isVisible());
    }
}
