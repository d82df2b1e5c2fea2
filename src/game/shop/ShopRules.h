#pragma once

#include "game/data/OwnedListFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

// The three things the shop sells, each on a screen of its own.
enum class ShopCategory { Items, Food, Goods };

// What differs between the categories: table, owned list, keys, price column and limit.
struct CategoryRules {
    const char* table;        // name asked of the table loader
    saved::OwnedFile owned;   // owned-list file and key
    const char* pendingKey;   // the id tapped, waiting for the player's answer
    const char* confirmedKey; // the id the player said yes to
    std::size_t nameColumn;
    std::size_t descriptionColumn;
    std::size_t priceColumn;
    int limit;               // most of one id a player can hold
    const char* iconPattern; // picture of a row, with the id
};
const CategoryRules& rulesFor(ShopCategory category);

// How a row of the list offers its thing.
enum class RowState {
    Buyable,       // "btn_buy_highlighted.png", tapping it starts a purchase
    CantAfford,    // "btn_cantbuy.png": not enough coins
    AboveNotOwned, // "btn_buy.png": pots are bought in table order
    Locked,        // "btn_buy.png": the pot needs more coins earned first
    SoldOut,       // "btn_buy_highlighted.png" with the sold-out mark, inert
    Full,          // "btn_full.png": the food stock of this id is full
};

// The button picture of a state.
const char* buttonPicture(RowState state);

// Pots: owned ones are sold out (locked or not); a locked pot cannot be bought; otherwise the
// pot right above must be owned and the coins must reach the price.
RowState itemRowState(bool owned, bool locked, bool aboveOwned, int coins, int price);
// Food: full at the limit, else by the coins.
RowState foodRowState(int count, int coins, int price);
// Goods: sold out once owned, else by the coins.
RowState goodsRowState(int count, int coins, int price);

// One row of a shop list.
struct ShopRow {
    int id = 0;
    int position = 0; // 1-based place in the table: the buy button's tag is 3000 + position
    int count = 0;    // how many the player holds
    int price = 0;
    RowState state = RowState::Buyable;
    bool locked = false; // a pot not unlocked yet: black icon, "？？？？", the level that opens it
    int unlockLevel = 0; // that level; 0 when no letter names the pot's unlock total
    friend bool operator==(const ShopRow&, const ShopRow&) = default;
};

// The rows a shop screen lists, in table order (food: every row but the default food, id 1).
std::vector<ShopRow> listedRows(ShopCategory category, const Table& table, const Table& letters,
                                const OwnedList& owned, const UserInfo& info);

// The level whose letter arrives at this total: the first letter (number at least 1) whose
// threshold equals it, plus one; 0 when there is none.
int unlockLevelFor(const Table& letters, int unlockTotal);

// What a purchase came to.
enum class PurchaseOutcome {
    Sold,
    AtLimit,   // the player already holds as many as they can
    UnknownId, // no row of the table has the id (or it is the default food, never sold)
    NotOnSale, // a pot that is locked, or whose pot above is not owned
    CannotPay, // the coins do not reach the price
};

struct Purchase {
    PurchaseOutcome outcome = PurchaseOutcome::UnknownId;
    OwnedList owned; // the new owned list: one pair per table row, in table order (sold only)
    int coins = 0;   // coins after the purchase; unchanged unless sold
    bool sold() const { return outcome == PurchaseOutcome::Sold; }
};

// Buys one of `id`. The price comes from the table. A refused purchase changes nothing.
Purchase purchase(ShopCategory category, const Table& table, const OwnedList& owned,
                  const UserInfo& info, int id);

// The enumerators' names, as test failures and logs print them.
std::ostream& operator<<(std::ostream& out, ShopCategory value);
std::ostream& operator<<(std::ostream& out, RowState value);
std::ostream& operator<<(std::ostream& out, PurchaseOutcome value);

} // namespace game
