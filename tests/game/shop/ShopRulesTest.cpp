/*
 * Checks the shop's rules without a screen: which state a row gets, which rows a category lists,
 * what a purchase returns and which level unlocks a pot. The small tables below replace the
 * shipped ones, and their prices and thresholds are picked so that cases fall exactly on a limit
 * or one short of it. Listing and purchase take the same tables, owned list and player, so a state
 * shown by listedRows can be compared with the outcome purchase gives for the same situation.
 */
#include "game/shop/ShopRules.h"
#include "game/pot/PotFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::OwnedList;
using game::Purchase;
using game::PurchaseOutcome;
using game::RowState;
using game::ShopCategory;
using game::ShopRow;
using game::Table;
using game::UserInfo;
using pot_fixtures::row;

namespace {

// Pots: id, name, description, unlock total, price. Pot 4 opens with letter 2 (150), pot 5
// at a total no letter has.
Table itemTable() {
    // Unlock totals 0, 30 and 150 can be reached by the players used below, while 777 keeps pot 5
    // locked for most of them. Prices rise from 50, so one coin more or less decides a single
    // case.
    return {row({1, "first", "a$b", 0, 0}), row({2, "small", "", 0, 50}),
            row({3, "round", "", 30, 100}), row({4, "blue", "", 150, 300}),
            row({5, "gold", "", 777, 900})};
}

// Letters: number, threshold.
Table letterTable() {
    // The row numbered 0 shares threshold 150 with letter 2 and comes first. A lookup that did not
    // skip it would stop there and give the wrong level for pot 4.
    return {row({0, 150}), row({1, 30}), row({2, 150}), row({3, 400})};
}

// Foods: id, name, description, -, -, -, -, -, price.
Table foodTable() {
    // Food 1 is the default food with price 0. It is in the table but not for sale, so listing and
    // purchase both have to pass over it.
    return {row({1, "coin", "", 10, 1, 60, 0, 0, 0}), row({2, "fish", "", 1, 1, 30, 0, 120, 20}),
            row({3, "milk", "", 1, 3, 20, 1, 300, 60})};
}

// Goods: id, name, description, price.
Table goodsTable() {
    return {row({1, "shoes", "", 3000}), row({2, "pillow", "", 5000})};
}

// Starts from the values of a player without a saved file and sets just the three fields the rules
// are tested with.
UserInfo player(int coins, int total, int readLetter = 0) {
    UserInfo info = UserInfo::noFile();
    info.haveCoin = coins;
    info.totalCoin = total;
    info.readLetter = readLetter;
    return info;
}

// Reduces rows to their states, so one comparison covers the whole column and a failure prints all
// of it.
std::vector<RowState> states(const std::vector<ShopRow>& rows) {
    std::vector<RowState> out;
    for (const ShopRow& r : rows) {
        out.push_back(r.state);
    }
    return out;
}

} // namespace

// The cases fix the order of the checks: ownership first, then the lock, then the row above, and
// coins last. That is why a pot whose upper neighbour is missing reports AboveNotOwned with 0
// coins as well as with 999.
TEST(ShopRowState, PotsByOwnershipLockRowAboveAndCoins) {
    struct Case {
        bool owned, locked, aboveOwned;
        int coins, price;
        RowState expected;
    };
    const Case cases[] = {
        {true, false, true, 999, 10, RowState::SoldOut},
        {true, true, false, 0, 10, RowState::SoldOut}, // owned shows sold out even when locked
        {false, true, true, 999, 10, RowState::Locked},
        {false, false, true, 10, 10, RowState::Buyable}, // coins exactly the price
        {false, false, true, 9, 10, RowState::CantAfford},
        {false, false, false, 999, 10, RowState::AboveNotOwned},
        {false, false, false, 0, 10, RowState::AboveNotOwned},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::itemRowState(c.owned, c.locked, c.aboveOwned, c.coins, c.price), c.expected)
            << c.owned << c.locked << c.aboveOwned << " coins " << c.coins;
    }
}

// The limit is tested before the coins: 14 foods with 0 coins is Full, not CantAfford. Counts
// beyond the limit, such as 14 foods or 3 goods, are treated like the limit itself.
TEST(ShopRowState, FoodIsFullAtTenAndGoodsSoldOutAtOne) {
    struct Case {
        ShopCategory category;
        int count, coins, price;
        RowState expected;
    };
    const Case cases[] = {
        {ShopCategory::Food, 9, 20, 20, RowState::Buyable},
        {ShopCategory::Food, 10, 9999, 20, RowState::Full},
        {ShopCategory::Food, 14, 0, 20, RowState::Full},
        {ShopCategory::Food, 0, 19, 20, RowState::CantAfford},
        {ShopCategory::Goods, 0, 3000, 3000, RowState::Buyable},
        {ShopCategory::Goods, 0, 2999, 3000, RowState::CantAfford},
        {ShopCategory::Goods, 1, 0, 3000, RowState::SoldOut},
        {ShopCategory::Goods, 3, 9999, 3000, RowState::SoldOut},
    };
    for (const Case& c : cases) {
        // The two functions take the same arguments and differ in the limit and in the state they
        // report when it is reached.
        const RowState state = c.category == ShopCategory::Food
                                   ? game::foodRowState(c.count, c.coins, c.price)
                                   : game::goodsRowState(c.count, c.coins, c.price);
        EXPECT_EQ(state, c.expected) << "count " << c.count << " coins " << c.coins;
    }
}

// Two pairs of states share a picture, so a picture alone cannot tell Buyable from SoldOut, or
// Locked from AboveNotOwned. The comparison is by text because the function returns a C string,
// and comparing pointers would prove nothing.
TEST(ShopRowState, ButtonPictures) {
    EXPECT_STREQ(game::buttonPicture(RowState::Buyable), "btn_buy_highlighted.png");
    EXPECT_STREQ(game::buttonPicture(RowState::SoldOut), "btn_buy_highlighted.png");
    EXPECT_STREQ(game::buttonPicture(RowState::CantAfford), "btn_cantbuy.png");
    EXPECT_STREQ(game::buttonPicture(RowState::AboveNotOwned), "btn_buy.png");
    EXPECT_STREQ(game::buttonPicture(RowState::Locked), "btn_buy.png");
    EXPECT_STREQ(game::buttonPicture(RowState::Full), "btn_full.png");
}

TEST(ShopListedRows, ANewPlayerSeesPotOneSoldOutAndEveryPotAboveZeroLocked) {
    const std::vector<ShopRow> rows =
        game::listedRows(ShopCategory::Items, itemTable(), letterTable(), {}, UserInfo::noFile());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(states(rows),
              (std::vector<RowState>{RowState::SoldOut, RowState::CantAfford, RowState::Locked,
                                     RowState::Locked, RowState::Locked}));
    EXPECT_FALSE(rows[0].locked);
    EXPECT_FALSE(rows[1].locked);
    // The level whose letter arrives at the unlock total; letter rows numbered 0 are skipped.
    EXPECT_EQ(rows[2].unlockLevel, 2);
    // 150 belongs to letter 2, and the level is the letter number plus one, so 3.
    EXPECT_EQ(rows[3].unlockLevel, 3);
    // No letter has the threshold 777, and 0 says that there is no level to name.
    EXPECT_EQ(rows[4].unlockLevel, 0);
    for (int k = 0; k < 5; ++k) {
        // Positions count from 1. The screen adds them to its buy tag to find the button of a row.
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].position, k + 1);
    }
}

TEST(ShopListedRows, PotsAreBoughtOneAfterAnotherInTableOrder) {
    // Pot 1 counts as owned without a file: only pot 2, right below it, can be bought; pot 3
    // is unlocked and affordable but waits for pot 2.
    const UserInfo rich = player(1000, 200);
    EXPECT_EQ(states(game::listedRows(ShopCategory::Items, itemTable(), letterTable(), {}, rich)),
              (std::vector<RowState>{RowState::SoldOut, RowState::Buyable, RowState::AboveNotOwned,
                                     RowState::AboveNotOwned, RowState::Locked}));
    // With pots 1 to 3 owned, pot 4 is next: total 200 passes its 150 and 1000 coins cover its
    // 300. Pot 5 stays Locked rather than AboveNotOwned, since 200 is below 777 and the lock is
    // checked first.
    const OwnedList owned{{1, 1}, {2, 1}, {3, 1}};
    EXPECT_EQ(
        states(game::listedRows(ShopCategory::Items, itemTable(), letterTable(), owned, rich)),
        (std::vector<RowState>{RowState::SoldOut, RowState::SoldOut, RowState::SoldOut,
                               RowState::Buyable, RowState::Locked}));
}

// The state and the locked flag are separate facts about a row. Here total 0 is below 150, so the
// flag stays set and the level is still filled in, although ownership decides the state.
TEST(ShopListedRows, AnOwnedPotAboveTheTotalIsSoldOutAndStillLocked) {
    const OwnedList owned{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    const std::vector<ShopRow> rows =
        game::listedRows(ShopCategory::Items, itemTable(), letterTable(), owned, player(0, 0));
    EXPECT_EQ(rows[3].state, RowState::SoldOut);
    EXPECT_TRUE(rows[3].locked);
    EXPECT_EQ(rows[3].unlockLevel, 3);
}

TEST(ShopListedRows, FoodLeavesOutTheDefaultFoodAndShowsCounts) {
    // Id 3 appears twice and id 99 has no food. The first pair, 9, counts, and the stray id adds
    // no row. The 60 coins match the price of food 3 exactly.
    const OwnedList owned{{1, 5}, {2, 10}, {3, 9}, {3, 1}, {99, 4}};
    const std::vector<ShopRow> rows =
        game::listedRows(ShopCategory::Food, foodTable(), letterTable(), owned, player(60, 0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 2);
    EXPECT_EQ(rows[0].position, 2); // its buy button is tag 3002
    EXPECT_EQ(rows[0].state, RowState::Full);
    EXPECT_EQ(rows[1].count, 9); // the first pair of a duplicated id
    EXPECT_EQ(rows[1].state, RowState::Buyable);
    EXPECT_EQ(rows[1].price, 60);
}

TEST(ShopListedRows, AnEmptyTableListsNothing) {
    for (ShopCategory category : {ShopCategory::Items, ShopCategory::Food, ShopCategory::Goods}) {
        // The owned list has an entry here, which shows that rows come from the table and not from
        // what the player has.
        EXPECT_TRUE(game::listedRows(category, {}, letterTable(), {{1, 1}}, player(5, 5)).empty());
    }
}

TEST(ShopPurchase, APotWritesOnePairPerRowAndCanLeaveZeroCoins) {
    const Purchase done = game::purchase(ShopCategory::Items, itemTable(), {}, player(50, 0), 2);
    ASSERT_EQ(done.outcome, PurchaseOutcome::Sold);
    EXPECT_EQ(done.coins, 0);
    // Pot 1 is written with 0 although it counts as owned. Its ownership does not depend on the
    // list, so a 0 here must not be read as a pot the player lacks.
    EXPECT_EQ(done.owned, (OwnedList{{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}));
}

TEST(ShopPurchase, FoodAndGoodsCountUpWithinTheirLimits) {
    struct Case {
        ShopCategory category;
        OwnedList owned;
        int id;
        OwnedList expected;
    };
    const Case cases[] = {
        // 9 becomes 10; a count above the limit elsewhere comes back down; unknown ids go.
        {ShopCategory::Food, {{2, 9}, {3, 14}, {77, 3}}, 2, {{1, 0}, {2, 10}, {3, 10}}},
        // The first pair of a duplicated id counts.
        {ShopCategory::Food, {{3, 2}, {3, 8}}, 3, {{1, 0}, {2, 0}, {3, 3}}},
        {ShopCategory::Goods, {}, 2, {{1, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const Table table = c.category == ShopCategory::Food ? foodTable() : goodsTable();
        // 9000 coins cover every price in both tables, so only the counts are under test in these
        // cases.
        const Purchase done = game::purchase(c.category, table, c.owned, player(9000, 0), c.id);
        ASSERT_EQ(done.outcome, PurchaseOutcome::Sold) << c.id;
        EXPECT_EQ(done.owned, c.expected) << c.id;
    }
    // 80 coins less the 60 of food 3.
    EXPECT_EQ(game::purchase(ShopCategory::Food, foodTable(), {}, player(80, 0), 3).coins, 20);
}

// Each case fails for one reason, and the numeric ones sit right at the edge: total 149 against
// 150, and 49, 59 and 2999 coins against prices one higher. Food 1 is UnknownId even though it has
// a table row and costs nothing, the same answer as for id 0.
TEST(ShopPurchase, RefusedPurchasesChangeNothing) {
    struct Case {
        const char* what;
        ShopCategory category;
        OwnedList owned;
        UserInfo info;
        int id;
        PurchaseOutcome expected;
    };
    // Owning pots 1 to 3 satisfies the rule about the row above for pot 4, so the lock is the sole
    // reason left to refuse it.
    const OwnedList firstThree{{1, 1}, {2, 1}, {3, 1}};
    const Case cases[] = {
        {"pot 1 is always owned",
         ShopCategory::Items,
         {},
         player(999, 999),
         1,
         PurchaseOutcome::AtLimit},
        {"a pot owned", ShopCategory::Items, firstThree, player(999, 999), 3,
         PurchaseOutcome::AtLimit},
        {"a locked pot", ShopCategory::Items, firstThree, player(999, 149), 4,
         PurchaseOutcome::NotOnSale},
        {"the pot above not owned",
         ShopCategory::Items,
         {},
         player(999, 999),
         3,
         PurchaseOutcome::NotOnSale},
        {"a pot too dear", ShopCategory::Items, {}, player(49, 0), 2, PurchaseOutcome::CannotPay},
        {"no such pot", ShopCategory::Items, {}, player(999, 999), 42, PurchaseOutcome::UnknownId},
        {"food at ten", ShopCategory::Food, {{2, 10}}, player(999, 0), 2, PurchaseOutcome::AtLimit},
        {"the default food", ShopCategory::Food, {}, player(999, 0), 1, PurchaseOutcome::UnknownId},
        {"food too dear", ShopCategory::Food, {}, player(59, 0), 3, PurchaseOutcome::CannotPay},
        {"no id at all", ShopCategory::Food, {}, player(999, 0), 0, PurchaseOutcome::UnknownId},
        {"goods owned",
         ShopCategory::Goods,
         {{1, 1}},
         player(9999, 0),
         1,
         PurchaseOutcome::AtLimit},
        {"goods too dear", ShopCategory::Goods, {}, player(2999, 0), 1, PurchaseOutcome::CannotPay},
    };
    for (const Case& c : cases) {
        const Table table = c.category == ShopCategory::Items  ? itemTable()
                            : c.category == ShopCategory::Food ? foodTable()
                                                               : goodsTable();
        const Purchase done = game::purchase(c.category, table, c.owned, c.info, c.id);
        EXPECT_EQ(done.outcome, c.expected) << c.what;
        // The coins come back untouched, but the owned list comes back empty rather than as a
        // copy. A caller has to look at the outcome before saving, or it would replace the
        // player's list with nothing.
        EXPECT_EQ(done.coins, c.info.haveCoin) << c.what;
        EXPECT_TRUE(done.owned.empty()) << c.what;
    }
}

TEST(ShopLockText, LevelOfTheLetterThatArrivesAtTheUnlockTotal) {
    EXPECT_EQ(game::unlockLevelFor(letterTable(), 30), 2);
    EXPECT_EQ(game::unlockLevelFor(letterTable(), 400), 4);
    // The threshold has to match exactly. 31 lies between letters 1 and 2 and gives 0, not the
    // level of the next letter.
    EXPECT_EQ(game::unlockLevelFor(letterTable(), 31), 0);
    EXPECT_EQ(game::unlockLevelFor({}, 30), 0);
}
