/*
 * Plays the item, food and goods shops through a running app: a test seeds files and preferences,
 * starts a screen, taps, lets time pass and reads back nodes, preferences and saved files. A
 * purchase goes in stages: the buy button stores a pending id, the screen's poll opens a
 * confirmation for it, and accept charges, saves and moves on to another screen. Seeds must
 * therefore be written before the start, and a test has to wait about 0.2 seconds between the tap
 * and the dialog. After a switch the screen must be fetched again, as the old pointer may be dead.
 */
#include "ShopFixture.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"

#include "engine/nodes/ScrollView.h"
#include "game/data/AlbumListFile.h"
#include "game/pot/PotFixtures.h"
#include "game/pot/PotScreen.h"
#include "game/pot/PotScreenFixture.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/shop/BuyFoodLayer.h"
#include "game/shop/BuyItemLayer.h"
#include "game/shop/BuyLayer.h"
#include "game/shop/FoodShopScreen.h"
#include "game/shop/GoodsShopScreen.h"
#include "game/shop/ItemShopScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using game::FoodShopScreen;
using game::GoodsShopScreen;
using game::ItemShopScreen;
using game::OwnedList;
using game::ShopCategory;
using game::ShopScreen;
namespace saved = game::saved;
using shop_test::ShopApp;

namespace {

// Heights count down from 1136 while y grows upwards, so the tabs are tapped at 898 and the footer
// at 1071.
constexpr float kTop = 1136;
constexpr float kTabY = kTop - 238;
constexpr float kFooterY = kTop - 65;
// With these owned, pot 5 is the next one in line, which is what the pot purchases below rely on.
const OwnedList kFirstFourPots{{1, 1}, {2, 1}, {3, 1}, {4, 1}};

// The confirmation dialogs open on the screen.
std::vector<game::BuyLayer*> buyDialogs(const ShopApp& shop) {
    // Collects them all instead of stopping at the first, so that a doubled dialog shows up as a
    // size of 2. The pointers are borrowed from the screen, so call again after a tap that may
    // close a dialog.
    std::vector<game::BuyLayer*> found;
    if (ShopScreen* screen = shop.screen()) {
        for (const auto& child : screen->getChildren()) {
            if (auto* dialog = dynamic_cast<game::BuyLayer*>(child.get())) {
                found.push_back(dialog);
            }
        }
    }
    return found;
}

// A failed ASSERT returns from this helper alone and the calling test runs on, so the checks after
// it may fail as well.
void tapInDialog(ShopApp& shop, game::BuyLayer* dialog, int tag) {
    engine::Node* button = ShopApp::findUnder(dialog, tag);
    ASSERT_NE(button, nullptr) << tag;
    shop.tapNode(button);
}

// A file that can't be opened gives an empty string, so comparing two readings proves something
// only when the file was written first.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A level-4 player who can afford the fifth pot (300 coins, unlocked at 400 earned).
void potFivePlayer(ShopApp& shop, int coins) {
    // The earned total sits exactly on the unlock limit of 400, and the coins are left to the
    // caller.
    shop.writePlayer(coins, 400, 4);
    shop.writeOwned(saved::kHaveItem, kFirstFourPots);
}

} // namespace

// Nothing is saved before the start, so the screen has to come up from missing files: level 0, no
// coins and both tabs locked.
TEST(ShopScreen, ANewPlayerSeesNoCoinsLockedTabsAndLockedPots) {
    ShopApp shop;
    ItemShopScreen* screen = shop.start<ItemShopScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->level(), 0);
    EXPECT_EQ(screen->userInfo().haveCoin, 0);
    const std::vector<std::string> texts = ShopApp::texts(screen);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
    EXPECT_EQ(ShopApp::pictures(screen, "unlock3.png").size(), 1u);
    EXPECT_EQ(ShopApp::pictures(screen, "unlock12.png").size(), 1u);
    EXPECT_EQ(shop.app().findAnywhere(ShopScreen::kTabTag), nullptr); // no tab leads anywhere
    EXPECT_EQ(shop.app().findAnywhere(ItemShopScreen::kHintTag), nullptr);

    // Pot 1 is sold out without any file; pots 5 to 9 (earned totals above 0) are hidden.
    EXPECT_EQ(ShopApp::pictureOf(shop.buyButton(1)), "btn_buy_highlighted.png");
    // One sold-out mark means pot 1 alone counts as owned; pots 2 to 4 are open but not bought.
    EXPECT_EQ(ShopApp::pictures(screen->listContainer(), "soldout.png").size(), 1u);
    const std::vector<std::string> rowTexts = ShopApp::texts(screen->listContainer());
    // Five masked names are pots 5 to 9; the first four rows show their real ones.
    EXPECT_EQ(std::count(rowTexts.begin(), rowTexts.end(), "？？？？"), 5);
    EXPECT_NE(std::find(rowTexts.begin(), rowTexts.end(), "レベル4で買えるにゃ～"), rowTexts.end());
    for (int position = 5; position <= 9; ++position) {
        EXPECT_EQ(ShopApp::pictureOf(shop.buyButton(position)), "btn_buy.png") << position;
    }
    // A hidden pot keeps its own picture but is tinted black, so just its outline shows.
    const auto icons = ShopApp::pictures(screen->listContainer(), "shop/item5.png");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->getColor(), (engine::Color3B{0, 0, 0}));
}

TEST(ShopScreen, TheListStartsAtItsTopAndScrollsToItsLastRow) {
    ShopApp shop;
    ItemShopScreen* screen = shop.start<ItemShopScreen>();
    engine::ScrollView* view = screen->scrollView();
    // Nine rows of 150 make 1350. In a viewport 770 high the top of the list then lies at offset
    // 770 - 1350 = -580, and offset 0 shows the bottom.
    const float height = 150.0f * 9;
    EXPECT_EQ(view->getContainer()->getContentSize().height, height);
    EXPECT_EQ(view->getContentOffset().y, 770 - height);
    EXPECT_EQ(view->getPositionY(), 100);
    // A long drag up shows the last row at the bottom of the viewport.
    shop.app().drag(300, 200, 300, 860, 20);
    // The list has 580 to travel and each drag moves the finger 660, so the second one pulls
    // against the end; the offset must still settle at 0.
    shop.app().drag(300, 200, 300, 860, 20);
    EXPECT_EQ(view->getContentOffset().y, 0);
    engine::Node* last = shop.buyButton(9);
    EXPECT_TRUE(view->containsWorldPoint(last->convertToWorldSpace({0, 0})));
}

// Levels 2 and 3 stand on either side of the limit: the lock picture goes and the hint appears at
// the same step.
TEST(ShopScreen, LevelThreeOpensTheFoodTabAndItsHintUntilTheFoodShopIsSeen) {
    struct Case {
        int level;
        bool foodTab;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        ShopApp shop;
        shop.writePlayer(0, 0, c.level);
        ItemShopScreen* screen = shop.start<ItemShopScreen>();
        EXPECT_EQ(ShopApp::pictures(screen, "unlock3.png").empty(), c.foodTab) << c.level;
        EXPECT_EQ(shop.app().findAnywhere(ItemShopScreen::kHintTag) != nullptr, c.foodTab)
            << c.level;
    }
    // Second half: the hint is tied to a visit, not to the level. Going to the food shop sets
    // kGuide4, and the item shop started again in the same app, with the same preferences, no
    // longer shows it.
    ShopApp shop;
    shop.writePlayer(0, 0, 3);
    shop.start<ItemShopScreen>();
    shop.app().tap(380, kTabY);
    // Leaves time for the switch to finish; before that the old screen may still be the running
    // one.
    shop.app().seconds(1.2f);
    ASSERT_NE(dynamic_cast<FoodShopScreen*>(shop.screen()), nullptr);
    EXPECT_EQ(shop.pref(game::keys::kGuide4), 1);
    shop.start<ItemShopScreen>();
    EXPECT_EQ(shop.app().findAnywhere(ItemShopScreen::kHintTag), nullptr);
}

// Four runs, levels 11 and 12 from both the item and the food shop, since each of those screens
// has a goods tab of its own to lock.
TEST(ShopScreen, TheGoodsTabIsLockedBelowLevelTwelveAndLeadsToTheGoodsShopFromIt) {
    for (int level : {11, 12}) {
        for (bool foodScreen : {false, true}) {
            ShopApp shop;
            shop.writePlayer(0, 0, level);
            ShopScreen* screen = foodScreen ? static_cast<ShopScreen*>(shop.start<FoodShopScreen>())
                                            : shop.start<ItemShopScreen>();
            const bool open = level >= 12;
            EXPECT_EQ(ShopApp::pictures(screen, "unlock12.png").empty(), open) << level;
            // The tap is made at level 11 too, where it must lead nowhere and leave the shop as it
            // was.
            shop.app().tap(538, kTabY);
            shop.app().seconds(1.2f);
            auto* goods = dynamic_cast<GoodsShopScreen*>(shop.screen());
            EXPECT_EQ(goods != nullptr, open) << level << foodScreen;
            if (goods != nullptr) {
                EXPECT_EQ(shop.pref(game::keys::kGuide5), 1);
                EXPECT_EQ(ShopApp::pictures(goods, "shop_catg3_on.png").size(), 1u);
            }
        }
    }
}

// The first tap stores view mode 1 and starts leaving. The second lands on the album tab during
// the fade and must be ignored, or it would leave its own preference behind and could change where
// the switch ends.
TEST(ShopScreen, TwoFooterTapsSwitchOnlyOnce) {
    ShopApp shop;
    shop.writePlayer(0, 0, 1);
    ItemShopScreen* screen = shop.start<ItemShopScreen>();
    // Six footer tabs stand 92 apart from x 82, counted from 0: this is tab 1 at 174, and the next
    // tap is tab 4 at 450.
    shop.app().tap(82 + 92 * 1, kFooterY); // outside
    shop.app().tap(82 + 92 * 4, kFooterY); // album, while the first switch fades
    EXPECT_TRUE(screen->isLeaving());
    EXPECT_EQ(shop.pref(game::keys::kViewMode, -1), 1);
    // The fallback -1 coming back shows that the key was never written, which a stored 0 would
    // not.
    EXPECT_EQ(shop.pref(game::keys::kAlbumCharaOffset, -1), -1);
    shop.app().seconds(1.5f);
    auto* pot = dynamic_cast<game::PotScreen*>(shop.app().screen());
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->view(), game::PotView::Back);
}

// With five tabs the footer is spaced wider, 120 apart from x 84, so the last tab is at 84 + 480 =
// 564. Positions from the other shops' footers don't fit here.
TEST(ShopScreen, TheGoodsFooterHasFiveTabsWithoutThePuzzle) {
    ShopApp shop;
    shop.writePlayer(0, 0, 12);
    GoodsShopScreen* screen = shop.start<GoodsShopScreen>();
    EXPECT_TRUE(ShopApp::pictures(screen, "btn_tab6.png").empty());
    EXPECT_EQ(ShopApp::pictures(screen, "btn_tab3_highlighted.png").size(), 2u);
    shop.app().tap(84 + 120 * 4, kFooterY); // settings
    EXPECT_TRUE(screen->isLeaving());
}

// The second call comes while the first dialog is open and must add nothing. Declining has to
// clear the open-dialog state without starting a switch, or the screen would stay blocked.
TEST(ShopScreen, ThePuzzleTabOpensOneReadyDialogAndItsCloseFreesTheScreen) {
    ShopApp shop;
    shop.writePlayer(0, 0, 1);
    ItemShopScreen* screen = shop.start<ItemShopScreen>();
    screen->openPuzzle();
    screen->openPuzzle();
    EXPECT_TRUE(screen->isDialogOpen());
    int dialogs = 0;
    game::PuzzleReadyLayer* ready = nullptr;
    for (const auto& child : screen->getChildren()) {
        if (auto* found = dynamic_cast<game::PuzzleReadyLayer*>(child.get())) {
            ready = found;
            ++dialogs;
        }
    }
    ASSERT_EQ(dialogs, 1);
    shop.tapNode(ShopApp::findUnder(ready, game::DialogLayer::kDeclineTag));
    EXPECT_FALSE(screen->isDialogOpen());
    EXPECT_FALSE(screen->isLeaving());
}

// --- the purchase ---

TEST(ShopPurchaseFlow, ATapOpensOneDialogWithinAPollEvenWhenTappedTwice) {
    ShopApp shop;
    potFivePlayer(shop, 300);
    ItemShopScreen* screen = shop.start<ItemShopScreen>();
    engine::MenuItemSprite* button = shop.buyButton(5);
    // Makes sure the seeded player really can buy pot 5; otherwise the taps below would test
    // nothing.
    ASSERT_EQ(ShopApp::pictureOf(button), "btn_buy_highlighted.png");
    shop.tapNode(button);
    shop.tapNode(button);
    // Read before any time passes: the tap itself stores the id, and the dialog comes later from
    // the poll.
    EXPECT_EQ(shop.pref(game::keys::kBuyItemId), 5);
    shop.app().seconds(0.2f);
    ASSERT_EQ(buyDialogs(shop).size(), 1u);
    EXPECT_TRUE(screen->isDialogOpen());
    EXPECT_EQ(buyDialogs(shop)[0]->getId(), 5);
    // The purchase is still unanswered, so several more polls run here and none may open a second
    // dialog.
    shop.app().seconds(1);
    EXPECT_EQ(buyDialogs(shop).size(), 1u);
}

TEST(ShopPurchaseFlow, AcceptingAPotChargesOnceSavesInOrderAndShowsItsEntrance) {
    ShopApp shop;
    potFivePlayer(shop, 300);
    // Accepting starts a switch to the pot screen, which would drop the shop. The reference keeps
    // it alive, as the test still calls checkBuyItem on it.
    engine::RefPtr<ItemShopScreen> screen(shop.start<ItemShopScreen>());
    shop.tapNode(shop.buyButton(5));
    shop.app().seconds(0.2f);
    tapInDialog(shop, buyDialogs(shop)[0], game::BuyLayer::kOkTag);

    // No time passes between the tap and these checks, so the charge and the saving must be
    // finished within the accept itself.
    EXPECT_TRUE(screen->isCommitDone());
    EXPECT_EQ(shop.savedUserInfo().haveCoin, 0); // coins exactly the price
    EXPECT_EQ(shop.savedUserInfo().totalCoin, 400);
    const OwnedList owned = shop.savedOwned(saved::kHaveItem);
    // The four seeded pairs have grown to nine, one per pot, with 0 for those not owned. Index 4
    // is therefore pot 5 and index 5 is pot 6.
    ASSERT_EQ(owned.size(), 9u);
    EXPECT_EQ(owned[4], (game::OwnedEntry{5, 1}));
    EXPECT_EQ(owned[5], (game::OwnedEntry{6, 0}));
    // Reading with the fallback -1 tells a stored 0 from a missing key: the view is set to the
    // front and both purchase keys are cleared.
    EXPECT_EQ(shop.pref(game::keys::kViewMode, -1), 0);
    EXPECT_EQ(shop.pref(game::keys::kBuyItemId, -1), 0);
    EXPECT_EQ(shop.pref(game::keys::kBoughtItemId, -1), 0);

    // A later look at the keys (the poll, or the button again) buys nothing more.
    shop.setPref(game::keys::kBoughtItemId, 5);
    // Both keys now look like a freshly accepted purchase, the state in which checkBuyItem could
    // charge again. They are put back to 0 afterwards so that the pot screen starts from what the
    // real purchase left.
    shop.setPref(game::keys::kBuyItemId, 5);
    screen->checkBuyItem();
    EXPECT_EQ(shop.savedUserInfo().haveCoin, 0);
    shop.setPref(game::keys::kBoughtItemId, 0);
    shop.setPref(game::keys::kBuyItemId, 0);

    // The pot screen took "newItem" and shows the fifth pot's entrance.
    shop.app().seconds(0.6f);
    auto* pot = dynamic_cast<game::PotScreen*>(shop.app().screen());
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->view(), game::PotView::Front);
    EXPECT_EQ(shop.pref(game::keys::kNewItem, -1), 0);
    // Each pot has a block of ten tags counted from 0, so the fifth pot's nodes start at kPotTag +
    // 40.
    engine::Node* lid =
        shop.app().findAnywhere(game::PotScreen::kPotTag + 10 * 4 + game::PotScreen::kLid);
    ASSERT_NE(lid, nullptr);
    EXPECT_TRUE(lid->isVisible());
    EXPECT_GT(lid->getNumberOfRunningActions(), 0u);
}

// The file texts are taken after the screen has started and compared after the decline, so a
// change in either saved file would show. Decline must also clear the pending id, or the poll
// would ask again.
TEST(ShopPurchaseFlow, DecliningChangesNothingAndAnotherRowCanBeTappedAtOnce) {
    ShopApp shop;
    shop.writePlayer(500, 500, 5);
    shop.writeOwned(saved::kHaveFood, {{1, 0}, {2, 3}});
    FoodShopScreen* screen = shop.start<FoodShopScreen>();
    const std::string foodFile = fileText(shop.path(game::saved::kHaveFood.file));
    const std::string userFile = fileText(shop.path(game::saved::kUserInfo));
    shop.tapNode(shop.buyButton(2));
    shop.app().seconds(0.2f);
    ASSERT_EQ(buyDialogs(shop).size(), 1u);
    tapInDialog(shop, buyDialogs(shop)[0], game::DialogLayer::kDeclineTag);

    EXPECT_TRUE(buyDialogs(shop).empty());
    EXPECT_FALSE(screen->isDialogOpen());
    EXPECT_EQ(shop.pref(game::keys::kBuyFoodId, -1), 0);
    EXPECT_EQ(fileText(shop.path(game::saved::kHaveFood.file)), foodFile);
    EXPECT_EQ(fileText(shop.path(game::saved::kUserInfo)), userFile);
    EXPECT_EQ(screen->owned(), (OwnedList{{1, 0}, {2, 3}}));
    EXPECT_FALSE(screen->isLeaving());

    // Tapped with no wait after the decline: the screen has to accept a new purchase at once.
    shop.tapNode(shop.buyButton(3));
    shop.app().seconds(0.2f);
    ASSERT_EQ(buyDialogs(shop).size(), 1u);
    EXPECT_EQ(buyDialogs(shop)[0]->getId(), 3);
}

// Starts one short of the limit: 9 becomes 10, the count at which the button turns to full. The
// price of 20 takes the purse from 100 to 80.
TEST(ShopPurchaseFlow, FoodAtNineBecomesFullAndIsRecordedForTheFoodAlbum) {
    ShopApp shop;
    shop.writePlayer(100, 500, 5);
    shop.writeOwned(saved::kHaveFood, {{2, 9}});
    shop.start<FoodShopScreen>();
    ASSERT_EQ(shop.app().findAnywhere(ShopScreen::kBuyTag + 1), nullptr); // id 1 not sold
    shop.tapNode(shop.buyButton(2));
    shop.app().seconds(0.2f);
    tapInDialog(shop, buyDialogs(shop)[0], game::BuyLayer::kOkTag);

    EXPECT_EQ(shop.savedUserInfo().haveCoin, 80);
    const OwnedList owned = shop.savedOwned(saved::kHaveFood);
    EXPECT_EQ(owned.size(), 13u); // one pair per row, the default food too
    EXPECT_EQ(game::ownedCount(owned, 2), 10);
    EXPECT_EQ(game::ownedCount(owned, 1), 0);
    const game::AlbumList met = game::AlbumListFile::read(shop.path(game::saved::kAlbumSub));
    ASSERT_EQ(met.size(), 1u);
    EXPECT_EQ(met[0].id, 2);
    EXPECT_EQ(shop.pref(game::keys::kNewItem), 0);

    shop.app().seconds(0.6f);
    // The purchase brings up a food shop again, so buttons have to be looked up afresh after the
    // wait.
    ASSERT_NE(dynamic_cast<FoodShopScreen*>(shop.screen()), nullptr);
    EXPECT_EQ(ShopApp::pictureOf(shop.buyButton(2)), "btn_full.png");
    // At ten, a pending id is not charged.
    shop.setPref(game::keys::kBuyFoodId, 2);
    // An id set while the shop is already open still brings up the dialog, even at ten. It is the
    // check on accepting that prevents the charge and an eleventh piece. An id found when the shop
    // opens is dropped earlier, as the restart test below shows.
    shop.app().seconds(0.2f);
    tapInDialog(shop, buyDialogs(shop)[0], game::BuyLayer::kOkTag);
    EXPECT_EQ(shop.savedUserInfo().haveCoin, 80);
    EXPECT_EQ(game::ownedCount(shop.savedOwned(saved::kHaveFood), 2), 10);
}

// The purse holds exactly the price, 3000. Afterwards the first goods are sold out, and with 0
// coins left the second row shows the button for goods that can't be bought.
TEST(ShopPurchaseFlow, GoodsSellOutAfterOnePurchase) {
    ShopApp shop;
    shop.writePlayer(3000, 30000, 12);
    shop.start<GoodsShopScreen>();
    shop.tapNode(shop.buyButton(1));
    shop.app().seconds(0.2f);
    tapInDialog(shop, buyDialogs(shop)[0], game::BuyLayer::kOkTag);
    EXPECT_EQ(shop.savedUserInfo().haveCoin, 0);
    EXPECT_EQ(shop.savedOwned(saved::kHaveGoods), (OwnedList{{1, 1}, {2, 0}, {3, 0}}));
    shop.app().seconds(0.6f);
    ShopScreen* again = shop.screen();
    ASSERT_NE(dynamic_cast<GoodsShopScreen*>(again), nullptr);
    EXPECT_EQ(ShopApp::pictures(again->listContainer(), "soldout.png").size(), 1u);
    EXPECT_EQ(ShopApp::pictureOf(shop.buyButton(2)), "btn_cantbuy.png");
}

// A food or goods purchase tapped and left unanswered when the game closed, then what changed
// before the game came back: one that can still be made asks again and はい buys it; one the
// purse, the stock or the goods owned no longer allow is forgotten at once, without a dialog,
// without a charge, and the list stays as it is.
TEST(ShopPurchaseFlow, APurchaseLeftWaitingAtARestartAsksAgainOnlyWhenItCanStillBeMade) {
    struct Case {
        const char* what;
        ShopCategory category;
        int id;      // tapped with 3000 coins
        int coins;   // when the game comes back
        int stocked; // how many of the id the player holds by then
        bool asksAgain;
    };
    // Food 13 costs 2000, so 2500 coins are enough and 150 are not, and ten pieces is a full
    // stock. Goods 1 cost 3000, so 2999 is short by a single coin.
    const Case cases[] = {
        {"food, still affordable", ShopCategory::Food, 13, 2500, 3, true},
        {"food, coins spent meanwhile", ShopCategory::Food, 13, 150, 3, false},
        {"food, stock filled meanwhile", ShopCategory::Food, 13, 2500, 10, false},
        {"goods, still affordable", ShopCategory::Goods, 1, 3000, 0, true},
        {"goods, coins spent meanwhile", ShopCategory::Goods, 1, 2999, 0, false},
        {"goods, owned meanwhile", ShopCategory::Goods, 1, 3000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool food = c.category == ShopCategory::Food;
        const saved::OwnedFile& kind = food ? saved::kHaveFood : saved::kHaveGoods;
        const char* pendingKey = food ? game::keys::kBuyFoodId : game::keys::kBuyGoodsId;
        // Declared outside the block so that the folder outlives the first app and the second one
        // finds the same files and preferences.
        TempFolder data;
        {
            // First session. Its block ends with the dialog unanswered, which destroys the app and
            // leaves the pending id stored.
            testing_support::TestApp::Options options;
            options.dataDir = data.folder();
            ShopApp shop(std::move(options));
            shop.writePlayer(3000, 30000, 12);
            if (food) {
                shop.start<FoodShopScreen>();
                // Taps go to a node's place on the screen, so row 13 must be scrolled into view
                // before its button can be hit.
                shop.app().drag(300, 200, 300, 860, 20); // down to the last row
                shop.app().drag(300, 200, 300, 860, 20);
            } else {
                shop.start<GoodsShopScreen>();
            }
            shop.tapNode(shop.buyButton(c.id));
            shop.app().seconds(0.2f);
            ASSERT_EQ(buyDialogs(shop).size(), 1u);
        }
        {
            // Changes the files while no app is running. The owned list is replaced by a single
            // pair, so the rows not named in it count as not owned.
            game::UserInfo info = game::UserInfo::read(data.file(game::saved::kUserInfo));
            info.haveCoin = c.coins;
            info.write(data.file(game::saved::kUserInfo));
            game::OwnedListFile::write(data.folder(), kind, {{c.id, c.stocked}});
        }
        // Taken after the edit and before the second start, so that a rewrite at opening which
        // changes the list would be noticed.
        const std::string ownedBefore = fileText(data.file(kind.file));
        testing_support::TestApp::Options options;
        options.dataDir = data.folder();
        ShopApp shop(std::move(options));
        if (food) {
            shop.start<FoodShopScreen>();
        } else {
            shop.start<GoodsShopScreen>();
        }
        shop.app().seconds(0.5f);
        // A refused purchase must leave no trace but the cleared key: no dialog, no switch, the
        // same coins and the same file text.
        if (!c.asksAgain) {
            EXPECT_TRUE(buyDialogs(shop).empty());
            EXPECT_FALSE(shop.screen()->isDialogOpen());
            EXPECT_FALSE(shop.screen()->isLeaving());
            EXPECT_EQ(shop.pref(pendingKey, -1), 0);
            EXPECT_EQ(shop.savedUserInfo().haveCoin, c.coins);
            EXPECT_EQ(fileText(data.file(kind.file)), ownedBefore);
            continue;
        }
        ASSERT_EQ(buyDialogs(shop).size(), 1u);
        EXPECT_EQ(buyDialogs(shop)[0]->getId(), c.id);
        tapInDialog(shop, buyDialogs(shop)[0], game::BuyLayer::kOkTag);
        // Food goes from 3 to 4 and goods from 0 to 1. The coins are just checked to be fewer,
        // since the two prices differ.
        EXPECT_EQ(game::ownedCount(shop.savedOwned(kind), c.id), c.stocked + 1);
        EXPECT_LT(shop.savedUserInfo().haveCoin, c.coins);
        EXPECT_EQ(shop.pref(pendingKey, -1), 0);
    }
}

// A pot left waiting that is not on sale (or no pot at all) is forgotten when the shop opens.
TEST(ShopPurchaseFlow, APendingPotThatIsNotOnSaleIsForgottenWithoutADialog) {
    struct Case {
        const char* what;
        int id;
        int total;
    };
    // Each case fails for its own reason: pot 6 needs more than 400 earned, pot 7 has the earnings
    // but pot 6 is not owned, 77 has no row and pot 3 is already there.
    for (const Case c : {Case{"locked", 6, 400}, Case{"pot above not owned", 7, 9000},
                         Case{"no such pot", 77, 9000}, Case{"owned already", 3, 9000}}) {
        SCOPED_TRACE(c.what);
        ShopApp shop;
        // Far more coins than the pots in question need, so that a refusal can't come from the
        // purse.
        shop.writePlayer(99999, c.total, 12);
        shop.writeOwned(saved::kHaveItem, kFirstFourPots);
        shop.setPref(game::keys::kBuyItemId, c.id);
        shop.start<ItemShopScreen>();
        shop.app().seconds(0.5f);
        EXPECT_TRUE(buyDialogs(shop).empty());
        EXPECT_EQ(shop.savedUserInfo().haveCoin, 99999);
        // Still four pairs, where a purchase would have saved nine.
        EXPECT_EQ(shop.savedOwned(saved::kHaveItem), kFirstFourPots);
        EXPECT_EQ(shop.pref(game::keys::kNewItem), 0);
        EXPECT_EQ(shop.pref(game::keys::kBuyItemId, -1), 0);
        EXPECT_FALSE(shop.screen()->isLeaving());
        // The pot that is on sale can still be bought.
        shop.tapNode(shop.buyButton(5));
        shop.app().seconds(0.2f);
        ASSERT_EQ(buyDialogs(shop).size(), 1u);
        EXPECT_EQ(buyDialogs(shop)[0]->getId(), 5);
    }
}

// --- bad saved data and tables ---

TEST(ShopBadInput, OddOwnedListsAreReadAsTheReaderDoes) {
    ShopApp shop;
    shop.writePlayer(300, 400, 4);
    {
        // Each pair tests a rule of the reader: pot 1 is missing, 3 has spaces and a count of 7 in
        // another type, 4 comes twice with different counts, and 99 is no pot. The block closes
        // the stream, so the text is on disk before the shop reads it.
        std::ofstream out(shop.path(game::saved::kHaveItem.file));
        out << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>item</key><array>
<array><string>2</string><string>1</string></array>
<array><string> 3 </string><real>7</real></array>
<array><string>4</string><string>1</string></array>
<array><string>4</string><string>0</string></array>
<array><string>99</string><string>1</string></array>
</array></dict></plist>)";
    }
    ItemShopScreen* screen = shop.start<ItemShopScreen>();
    ASSERT_NE(screen, nullptr);
    // Pot 3 counts as owned (7, written another way, is held at one), so pot 5 can be bought.
    EXPECT_EQ(ShopApp::pictureOf(shop.buyButton(5)), "btn_buy_highlighted.png");
    shop.tapNode(shop.buyButton(5));
    shop.app().seconds(0.2f);
    tapInDialog(shop, buyDialogs(shop)[0], game::BuyLayer::kOkTag);
    // The list is saved in its regular form: missing pots become 0, 7 is held at 1, the doubled
    // pot 4 stays owned once and 99 is gone.
    EXPECT_EQ(shop.savedOwned(saved::kHaveItem),
              (OwnedList{{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}));
}

// The goods table is replaced by an empty one in a copy of the resources. The closing drag and
// wait have no check after them: scrolling and polling a list of height 0 just has to run through.
TEST(ShopBadInput, ATableWithoutRowsShowsAnEmptyList) {
    pot_test::TableCopy tables;
    tables.write("game_goods.json", "[]");
    testing_support::TestApp::Options options;
    options.resources = tables.dir();
    ShopApp shop(std::move(options));
    shop.writePlayer(100, 100, 12);
    GoodsShopScreen* screen = shop.start<GoodsShopScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->rows().empty());
    EXPECT_EQ(screen->listContainer()->getContentSize().height, 0);
    shop.app().drag(300, 200, 300, 800, 10);
    shop.app().seconds(0.5f);
}

TEST(ShopScreen, TheBackKeyResumesAndEndsTheGame) {
    for (bool food : {false, true}) {
        ShopApp shop;
        shop.writePlayer(0, 0, 5);
        if (food) {
            shop.start<FoodShopScreen>();
        } else {
            shop.start<ItemShopScreen>();
        }
        // Pausing first shows that the back key resumes the director as well as ending the game;
        // both states are checked after the one key press.
        shop.app().director().pause();
        shop.app().keyBack();
        EXPECT_FALSE(shop.app().director().isPaused()) << food;
        EXPECT_TRUE(shop.app().director().hasEnded()) << food;
    }
}

// The tap stores a pending id, but the screen starts leaving before its poll comes round. A dialog
// opened now would sit on a screen that is fading out, so the poll must hold back.
TEST(ShopPurchaseFlow, ALeavingScreenOpensNoDialog) {
    ShopApp shop;
    shop.writePlayer(500, 500, 5);
    FoodShopScreen* screen = shop.start<FoodShopScreen>();
    shop.tapNode(shop.buyButton(2));
    shop.app().tap(82, kFooterY); // back inside before the poll has looked
    ASSERT_TRUE(screen->isLeaving());
    // Longer than the 0.2 seconds in which the other tests get their dialog, so a poll has had its
    // chance.
    shop.app().seconds(0.3f);
    EXPECT_TRUE(buyDialogs(shop).empty());
    EXPECT_FALSE(screen->isDialogOpen());
}
