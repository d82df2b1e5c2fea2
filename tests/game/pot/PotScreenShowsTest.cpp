/*
 * Runs whole pot screens inside a PotApp and checks what the player sees and can tap: steam,
 * dialogs, dimmed time options, foods outside and the coin label. Where a test needs a certain
 * state, it writes the saved files first and builds the screen afterwards, so the screen starts
 * from them. Time then moves only through seconds() and frames(), and taps go to fixed points on a
 * 640 by 1136 screen. Results are read back from the tagged nodes, from the judge's state or from
 * the saved files.
 */
#include "PotScreenFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/dialogs/HelpLayer.h"
#include "game/letters/LetterNewLayer.h"
#include "game/pot/OutsidePlaces.h"

#include <gtest/gtest.h>

#include <functional>

using game::PotScreen;
using game::PotView;
using game::ScheduleEntry;
using pot_test::anyText;
using pot_test::PotApp;

namespace {

// Owned pots whose steam is out and moving.
int steamingPots(PotApp& pot, int pots) {
    int steaming = 0;
    for (int k = 0; k < pots; ++k) {
        // Pots lie ten tags apart with their parts as offsets inside that range, so the steam of
        // the third pot (k = 2) is at kPotTag + 20 + kSteam.
        engine::Node* steam =
            pot.app().findAnywhere(PotScreen::kPotTag + 10 * k + PotScreen::kSteam);
        // Visibility alone is not enough: steam that is shown but runs no action stands still and
        // is not counted, and neither is a pot without a steam node.
        if (steam != nullptr && steam->isVisible() && steam->getNumberOfRunningActions() > 0) {
            ++steaming;
        }
    }
    return steaming;
}

// The plain (not lit) button of a time option.
engine::MenuItemSprite* plainTimeButton(PotApp& pot, int timeId) {
    // More than one node can carry the same time button tag, so the cast skips nodes of other
    // types and the first match wins. The result is null when no button has been built.
    for (engine::Node* node : pot.allTagged(PotScreen::kTimeButtonTag + timeId)) {
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node)) {
            return item; // the plain one is built first
        }
    }
    return nullptr;
}

// All three channels must be darkened. An untinted image is 255, 255, 255, and a tint that leaves
// one channel at 255 does not count as dim.
bool looksDim(engine::MenuItemSprite* button) {
    const engine::Color3B tint = button->getNormalImage()->getColor();
    return tint.r < 255 && tint.g < 255 && tint.b < 255;
}

// Box of a node in world points, from two opposite corners. The minimum and the absolute
// difference keep width and height positive when a parent flips the node; a rotated node would
// need all four corners.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 100 and one starting at x = 100 are clear of each other.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

} // namespace

// Checks steam on both sides of the first start: none of the four pots steams after six seconds of
// waiting, and all four do within a second of the OK tap.
TEST(PotScreenShows, PotsStandStillUntilTheFirstSimmerStarts) {
    PotApp pot;
    PotScreen* game = pot.start();
    ASSERT_NE(game, nullptr);
    pot.app().seconds(6);
    // The navigator asks for a time; nothing simmers yet.
    ASSERT_NE(pot.app().findAnywhere(PotScreen::kBubbleTag + 2), nullptr);
    EXPECT_TRUE(pot.app().findAnywhere(PotScreen::kBubbleTag + 2)->isVisible());
    EXPECT_EQ(steamingPots(pot, 4), 0);

    pot.app().tap(64, 200);  // the first time option
    pot.app().tap(210, 408); // OK
    pot.app().seconds(1);
    EXPECT_EQ(steamingPots(pot, 4), 4);
}

// Runs the same story for three kinds of dialog: a cat falls due while the dialog is open, must
// stay away until it closes, and must then arrive without a reload.
TEST(PotScreenShows, ACatDueWhileADialogHoldsTheScreenComesWhenItCloses) {
    struct Case {
        const char* dialog;
        std::function<void(PotApp&)> prepare; // before the screen is built
        std::function<void(PotApp&)> open;    // after it, while the cat is not due yet
        std::function<void(PotApp&)> close;
    };
    const std::vector<Case> cases = {
        {"time dialog",
         [](PotApp& pot) {
             // With these help pages marked as seen, none of them opens over the time dialog that
             // this case taps open itself.
             pot.markHelpSeen({1, 2, 10, 101});
         },
         [](PotApp& pot) {
             pot.app().tap(64, 200);
             ASSERT_NE(pot.app().findAnywhere(PotScreen::kTimeDialogTag), nullptr);
         },
         [](PotApp& pot) { pot.app().tap(430, 408); }},
        {"help page",
         [](PotApp& pot) {
             // Page 1 is left out here, unlike in the other two cases, so the help comes up
             // without a tap and the open step only has to find it.
             pot.markHelpSeen({2, 10, 101});
         },
         [](PotApp& pot) { ASSERT_NE(pot.app().findAnywhere(PotScreen::kHelpTag), nullptr); },
         [](PotApp& pot) {
             auto* help =
                 dynamic_cast<game::HelpLayer*>(pot.app().findAnywhere(PotScreen::kHelpTag));
             ASSERT_NE(help, nullptr);
             // The count is read once before the loop, because the accept taps move the help on
             // and finally close it. One tap is needed for each page.
             const int pages = help->getPageCount();
             for (int i = 0; i < pages; ++i) {
                 pot.tapIn(help, game::DialogLayer::kAcceptTag);
             }
         }},
        {"letter",
         [](PotApp& pot) {
             pot.markHelpSeen({1, 2, 4, 10, 101});
             game::UserInfo info = pot.simmering(5, 60, 30); // the first letter's 30 coins
             pot.writeUserInfo(info);
         },
         [](PotApp& pot) {
             // The letter needs a moment to appear. Half a second is still well short of the two
             // seconds after which the cat falls due.
             pot.app().seconds(0.5f);
             ASSERT_NE(pot.app().findAnywhere(PotScreen::kLetterNewTag), nullptr);
         },
         [](PotApp& pot) {
             pot.tapIn(pot.app().findAnywhere(PotScreen::kLetterNewTag),
                       game::DialogLayer::kNoticeTag);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A fatal assertion only returns from the function it is in. Inside this lambda it ends
        // one case, and the loop goes on with the next dialog and a fresh PotApp.
        [&c] {
            PotApp pot;
            // Written before prepare runs, so that a case can replace it, as the letter case does
            // with its 30 coins.
            pot.writeUserInfo(pot.simmering(5, 60));
            c.prepare(pot);
            // Due in two seconds: late enough for the open step to finish first, and about six
            // seconds overdue by the time the dialog closes.
            pot.writeSchedule(game::saved::kTimeSchedule,
                              {{1, static_cast<int>(pot.now() + 2), ScheduleEntry::kWaiting}});
            pot.app().prefs().setIntegerForKey(game::keys::kViewMode, 0);
            pot.app().run(PotScreen::scene());
            PotScreen* game = pot.screen();
            ASSERT_NE(game, nullptr);
            c.open(pot);
            pot.app().seconds(8); // the cat falls due and is long late when the dialog closes
            EXPECT_EQ(pot.cat(0), nullptr);
            c.close(pot);
            EXPECT_FALSE(game->isTimeDialogOpen());
            pot.app().seconds(1);
            engine::Sprite* cat = pot.cat(0);
            ASSERT_NE(cat, nullptr);
            // A second after closing, the cat must have arrived completely, not be halfway through
            // a fade.
            EXPECT_EQ(cat->getOpacity(), 255);
            EXPECT_TRUE(
                pot.app().findAnywhere(PotScreen::kPotTag + PotScreen::kKnock)->isVisible());
            // The list reaches the file with a commit or when the screen is left.
            pot.app().background();
            EXPECT_EQ(pot.savedSchedule(game::saved::kTimeSchedule).at(0).state,
                      ScheduleEntry::kShown);
        }();
    }
}

// The purse holds 20 coins and the second option costs 60, so the notice must name the missing 60
// - 20 = 40. The dim button still opens the dialog; the refusal comes only with the OK tap.
TEST(PotScreenShows, AnOptionThePurseCannotPayForLooksDimAndSaysWhatItNeeds) {
    PotApp pot;
    game::UserInfo info = game::UserInfo::firstStart(pot.now() - 100);
    info.haveCoin = 20;
    info.totalCoin = 20;
    pot.writeUserInfo(info);
    PotScreen* game = pot.start();
    pot.app().seconds(1);
    // 15 minutes are free, 30 minutes need 60 coins.
    ASSERT_TRUE(plainTimeButton(pot, 1) && plainTimeButton(pot, 2));
    EXPECT_FALSE(looksDim(plainTimeButton(pot, 1)));
    EXPECT_TRUE(looksDim(plainTimeButton(pot, 2)));

    pot.app().tap(192, 200);
    ASSERT_NE(pot.app().findAnywhere(PotScreen::kTimeDialogTag), nullptr);
    pot.app().tap(210, 408); // はい
    pot.app().frames(2);
    EXPECT_FALSE(game->isTimeDialogOpen());
    // -1 in the saved file means that no time option is running.
    EXPECT_EQ(pot.savedUserInfo().selectTimeId, -1); // the rule stays: no simmer
    engine::Node* notice = pot.app().findAnywhere(PotScreen::kCoinsShortTag);
    ASSERT_NE(notice, nullptr);
    // The three texts are the length of the option (30 minutes), its price (60 coins) and what is
    // still missing (40 more coins).
    EXPECT_TRUE(anyText(notice, "30分"));
    EXPECT_TRUE(anyText(notice, "60両"));
    EXPECT_TRUE(anyText(notice, "あと 40両"));
    // A short notice: it goes by itself, and the options work on.
    pot.app().seconds(4);
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kCoinsShortTag), nullptr);
    pot.app().tap(64, 200);
    EXPECT_TRUE(game->isTimeDialogOpen());
}

// Tests the edge of the price: exactly 60 coins are enough for the 60-coin option, while the next
// one stays dim.
TEST(PotScreenShows, AnOptionLightsUpOnceThePurseCanPayForIt) {
    PotApp pot;
    game::UserInfo info = game::UserInfo::firstStart(pot.now() - 100);
    info.haveCoin = 60;
    info.totalCoin = 60;
    info.readLetter = 1;
    pot.writeUserInfo(info);
    pot.start();
    pot.app().seconds(1);
    ASSERT_NE(plainTimeButton(pot, 2), nullptr);
    EXPECT_FALSE(looksDim(plainTimeButton(pot, 2)));
    EXPECT_TRUE(looksDim(plainTimeButton(pot, 3)));
}

TEST(PotScreenShows, FoodsOutsideLieInsideTheScreenClearOfButtonsAndOfEachOther) {
    // As many foods as the pots allow outside, of both bands, the coin first.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        testing_support::TestApp::Options options;
        // The seed drives the random placing, so each of the 40 rounds tries another layout and a
        // failing one can be repeated by its number.
        options.seed = seed;
        PotApp pot(std::move(options));
        pot.writeOwned(game::saved::kHaveItem,
                       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}});
        game::UserInfo info = game::UserInfo::firstStart(pot.now() - 86400);
        info.lastSubTime = static_cast<int>(pot.now());
        pot.writeUserInfo(info);
        const std::vector<int> ids = {1, 2, 3, 1, 5, 4};
        game::Schedule foods;
        // The appear times run from 100 to 95 seconds ago, one second apart, so all six foods are
        // already out and in a definite order.
        int second = static_cast<int>(pot.now()) - 100;
        for (int id : ids) {
            foods.push_back({id, second++, ScheduleEntry::kShown});
        }
        pot.writeSchedule(game::saved::kTimeScheduleSub, foods);
        PotScreen* game = pot.start(PotView::Back);
        // If fewer foods were out, the checks below would cover less than the full screen they are
        // meant for.
        ASSERT_EQ(game->judge().state().subOut, static_cast<int>(ids.size()));

        std::vector<engine::Rect> buttons;
        // Goes through the whole tree and collects menu items at any depth. Only the item's own
        // visible flag counts, so an item under a hidden parent is included too.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (const auto& child : node->getChildren()) {
                if (dynamic_cast<engine::MenuItem*>(child.get()) && child->isVisible()) {
                    buttons.push_back(worldBox(child.get()));
                }
                walk(child.get());
            }
        };
        walk(game);
        // An empty button list would let every overlap check below pass without testing anything.
        ASSERT_GE(buttons.size(), 10u); // the footer, the header row, the promotion

        std::vector<engine::Rect> placed;
        for (int s = 0; s < static_cast<int>(ids.size()); ++s) {
            engine::Sprite* food = pot.food(s);
            ASSERT_NE(food, nullptr);
            // The touch area is checked, not the sprite's own box, since the picture has a
            // transparent rim that takes no taps.
            const engine::Rect area = game::OutsidePlaces::touchArea(food->getPosition());
            EXPECT_GE(area.minX(), 0);
            EXPECT_GE(area.minY(), 0);
            EXPECT_LE(area.maxX(), 640);
            EXPECT_LE(area.maxY(), 1136);
            for (const engine::Rect& button : buttons) {
                EXPECT_FALSE(overlaps(area, button)) << "food " << s << " under a button";
            }
            // Comparing with the foods placed before is enough to meet each pair once: six foods
            // give 15 pairs.
            for (const engine::Rect& other : placed) {
                EXPECT_FALSE(overlaps(area, other)) << "food " << s << " over another";
            }
            placed.push_back(area);
        }
        // A tap just beside a food's picture, in its transparent rim, takes nothing.
        engine::Sprite* coin = pot.food(0);
        const engine::Rect area = game::OutsidePlaces::touchArea(coin->getPosition());
        pot.app().tap(area.maxX() + 5, area.midY());
        pot.app().frames(10);
        pot.app().tap(area.midX(), area.midY());
        EXPECT_TRUE(game->judge().state().foodSlots[0].collecting);
    }
}

// Goes up to 2147483647, the largest 32-bit signed value, which has ten digits.
TEST(PotScreenShows, ATenDigitCoinCountFitsBesideTheRateBadge) {
    for (int coins : {0, 1234567, 99999999, 2147483647}) {
        SCOPED_TRACE(coins);
        PotApp pot;
        game::UserInfo info = game::UserInfo::firstStart(pot.now() - 100);
        info.haveCoin = coins;
        info.totalCoin = coins;
        pot.writeUserInfo(info);
        pot.start();
        auto* label =
            dynamic_cast<engine::Label*>(pot.app().findAnywhere(PotScreen::kCoinLabelTag));
        ASSERT_NE(label, nullptr);
        // A count wrapped onto a second line would make the width measured from the first line
        // meaningless.
        ASSERT_EQ(label->getLines().size(), 1u) << label->getString();
        const float width =
            pot.app().renderer().measureText(label->getLines()[0], label->getFontSize());
        // The text's left edge is the right edge of the box minus the measured width. The limit
        // comes from 505 - 127.5 + 80 = 457.5, rounded up to 458.
        const engine::Rect box = worldBox(label);
        // Right-aligned in its box; the rate badge's coin ends 80 points into the
        // experience frame (centred at 505, 255 wide), at 457.5.
        EXPECT_GE(box.maxX() - width, 458.0f);
        EXPECT_LE(box.maxX(), 640.0f);
        // The label may shrink its text to fit, but not below 14 points.
        EXPECT_GE(label->getFontSize(), 14.0f);
    }
}
