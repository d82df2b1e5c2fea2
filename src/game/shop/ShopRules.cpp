/*
 * Decides what the shop lists, how each row is offered and what a purchase results in, without
 * touching the screen or the saved files. A constant rule set per category names the table, keys,
 * columns and limit, so listing and buying share most of their code. Listing turns table rows,
 * owned counts and coins into row states. Buying checks the same conditions again from its own
 * arguments and returns a new owned list and coin count, which the caller has to store.
 */
#include "game/shop/ShopRules.h"

#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/TableColumns.h"
#include "game/data/TableNames.h"

#include <algorithm>
#include <ostream>

namespace game {

namespace {

// These initializers are positional and must follow the field order of CategoryRules; several
// neighbouring fields share a type, so a swap would still compile.
const CategoryRules kItemRules{tables::kItem,       saved::kHaveItem,     keys::kBuyItemId,
                               keys::kBoughtItemId, col::item::kName,     col::item::kDescription,
                               col::item::kPrice,   numbers::kMostOfAPot, "shop/item%d.png"};
const CategoryRules kFoodRules{tables::kGomi,       saved::kHaveFood,      keys::kBuyFoodId,
                               keys::kBoughtFoodId, col::gomi::kName,      col::gomi::kDescription,
                               col::gomi::kPrice,   numbers::kMostOfAFood, "tenngai/gomi%d.png"};
const CategoryRules kGoodsRules{
    tables::kGoods,       saved::kHaveGoods,      keys::kBuyGoodsId,
    keys::kBoughtGoodsId, col::goods::kName,      col::goods::kDescription,
    col::goods::kPrice,   numbers::kMostOfAGoods, "goods/goods%d.png"};

// Shared by listing and buying, so the default food can be neither shown nor sold.
bool listed(ShopCategory category, int id) {
    return category != ShopCategory::Food || id != numbers::kDefaultFood;
}

// Whether the pot of the row above `position` (0-based) is owned; the first row has none and
// counts as having an owned one.
bool aboveOwned(const Table& table, std::size_t position, const OwnedList& owned) {
    // Looks at the row before in the table, not at id - 1, so gaps in the ids do no harm. The
    // position test comes first and keeps position - 1 from wrapping around at 0.
    return position == 0 || potOwned(cellInt(table[position - 1], col::kId), owned);
}

} // namespace

const CategoryRules& rulesFor(ShopCategory category) {
    switch (category) {
    case ShopCategory::Items:
        return kItemRules;
    case ShopCategory::Food:
        return kFoodRules;
    case ShopCategory::Goods:
        return kGoodsRules;
    }
    // Reached only by a value outside the enumerators; the function still has to return a valid
    // reference.
    return kItemRules;
}

const char* buttonPicture(RowState state) {
    switch (state) {
    case RowState::Buyable:
    // A sold-out row shares the buyable picture, so the picture alone doesn't tell whether a row
    // can be bought.
    case RowState::SoldOut:
        return "btn_buy_highlighted.png";
    case RowState::CantAfford:
        return "btn_cantbuy.png";
    case RowState::AboveNotOwned:
    case RowState::Locked:
        return "btn_buy.png";
    case RowState::Full:
        return "btn_full.png";
    }
    return "btn_buy.png";
}

// The order of the tests sets which reason wins: a pot that is locked, follows an unowned one and
// costs too much reports Locked. Coins equal to the price are enough, so 100 coins buy a pot at
// 100 while 99 give CantAfford.
RowState itemRowState(bool owned, bool locked, bool aboveIsOwned, int coins, int price) {
    if (owned) {
        return RowState::SoldOut;
    }
    if (locked) {
        return RowState::Locked;
    }
    if (!aboveIsOwned) {
        return RowState::AboveNotOwned;
    }
    return coins >= price ? RowState::Buyable : RowState::CantAfford;
}

RowState foodRowState(int count, int coins, int price) {
    // Tested before the coins, so a full stock reads Full even when the player couldn't pay. Using
    // >= also covers a count above the limit.
    if (count >= numbers::kMostOfAFood) {
        return RowState::Full;
    }
    return coins >= price ? RowState::Buyable : RowState::CantAfford;
}

RowState goodsRowState(int count, int coins, int price) {
    // Same shape as for food, but reaching the limit reads SoldOut, not Full.
    if (count >= numbers::kMostOfAGoods) {
        return RowState::SoldOut;
    }
    return coins >= price ? RowState::Buyable : RowState::CantAfford;
}

int unlockLevelFor(const Table& letters, int unlockTotal) {
    for (const TableRow& row : letters) {
        const int number = cellInt(row, col::letter::kId);
        // The match is exact, not "at least": if letter 3 has threshold 500, a total of 500 gives
        // level 4, while 501 gives 0 unless another letter names it.
        if (number >= 1 && cellInt(row, col::letter::kThreshold) == unlockTotal) {
            return number + 1;
        }
    }
    return 0;
}

// Computes every row afresh from the data passed in, so the list has to be built again after a
// purchase changes the coins or the owned list.
std::vector<ShopRow> listedRows(ShopCategory category, const Table& table, const Table& letters,
                                const OwnedList& owned, const UserInfo& info) {
    const CategoryRules& rules = rulesFor(category);
    std::vector<ShopRow> rows;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TableRow& cells = table[k];
        ShopRow row;
        row.id = cellInt(cells, col::kId);
        if (!listed(category, row.id)) {
            continue;
        }
        // Counts table rows, including skipped ones: with the default food in the first row, the
        // first listed food has position 2.
        row.position = static_cast<int>(k) + 1;
        row.count = ownedCount(owned, row.id);
        row.price = cellInt(cells, rules.priceColumn);
        switch (category) {
        case ShopCategory::Items: {
            const int unlockTotal = cellInt(cells, col::item::kUnlockTotal);
            // The lock compares totalCoin, the price compares haveCoin. With 500 in total and 20
            // in hand, an unowned pot that unlocks at 500 and costs 30 is not locked but
            // CantAfford, provided the pot above is owned.
            row.locked = info.totalCoin < unlockTotal;
            if (row.locked) {
                row.unlockLevel = unlockLevelFor(letters, unlockTotal);
            }
            // The raw table and index k are passed on, because the pot above means the previous
            // table row.
            row.state = itemRowState(potOwned(row.id, owned), row.locked,
                                     aboveOwned(table, k, owned), info.haveCoin, row.price);
            break;
        }
        case ShopCategory::Food:
            row.state = foodRowState(row.count, info.haveCoin, row.price);
            break;
        case ShopCategory::Goods:
            row.state = goodsRowState(row.count, info.haveCoin, row.price);
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

// The refusals are tested in a fixed order and the first that applies is the outcome. On any
// refusal the owned list in the result stays empty, so a caller must check sold() before saving
// it, or it would wipe the player's stock.
Purchase purchase(ShopCategory category, const Table& table, const OwnedList& owned,
                  const UserInfo& info, int id) {
    const CategoryRules& rules = rulesFor(category);
    Purchase result;
    result.coins = info.haveCoin;

    const auto found = std::find_if(table.begin(), table.end(), [id](const TableRow& row) {
        return cellInt(row, col::kId) == id;
    });
    // The id < 1 test also turns away the -1 that BuyLayer stores when it found no row.
    if (id < 1 || found == table.end() || !listed(category, id)) {
        result.outcome = PurchaseOutcome::UnknownId;
        return result;
    }
    // Pots go by potOwned, the same test the list uses, and not by the category's limit.
    const bool held = category == ShopCategory::Items ? potOwned(id, owned)
                                                      : ownedCount(owned, id) >= rules.limit;
    if (held) {
        result.outcome = PurchaseOutcome::AtLimit;
        return result;
    }
    if (category == ShopCategory::Items) {
        // The distance from the start is the 0-based row index that aboveOwned expects.
        const auto position = static_cast<std::size_t>(found - table.begin());
        if (info.totalCoin < cellInt(*found, col::item::kUnlockTotal) ||
            !aboveOwned(table, position, owned)) {
            result.outcome = PurchaseOutcome::NotOnSale;
            return result;
        }
    }
    const int price = cellInt(*found, rules.priceColumn);
    if (info.haveCoin < price) {
        result.outcome = PurchaseOutcome::CannotPay;
        return result;
    }

    // Pots keep the counts as they were; food and goods stay within their limits.
    const CountRange range{0, rules.limit};
    // The new list is rebuilt from the table, so a row the player never bought gets a pair with
    // its count, and owned ids the table lacks drop out.
    for (const TableRow& row : table) {
        const int rowId = cellInt(row, col::kId);
        // Rows numbered below 1 are not things to own and get no pair.
        if (rowId < 1) {
            continue;
        }
        int count = ownedCount(owned, rowId);
        if (category == ShopCategory::Items) {
            // A bought pot is set to 1, not raised by one.
            count = rowId == id ? 1 : count;
        } else {
            // With a limit of ten, a count of 12 for another food becomes 10, and a count of -3
            // for the one being bought becomes 0 and then 1.
            count = std::clamp(count, range.low, range.high);
            if (rowId == id) {
                count = std::min(count + 1, range.high);
            }
        }
        result.owned.push_back({rowId, count});
    }
    // The price check above already ensures haveCoin >= price, so paying 100 from 100 leaves 0.
    result.coins = std::max(info.haveCoin - price, 0);
    result.outcome = PurchaseOutcome::Sold;
    return result;
}

std::ostream& operator<<(std::ostream& out, ShopCategory value) {
    switch (value) {
    case ShopCategory::Items:
        return out << "Items";
    case ShopCategory::Food:
        return out << "Food";
    case ShopCategory::Goods:
        return out << "Goods";
    }
    // A value outside the enumerators prints as its number, for example ShopCategory(7), so a bad
    // cast stays visible in the output.
    return out << "ShopCategory(" << static_cast<int>(value) << ")";
}

std::ostream& operator<<(std::ostream& out, RowState value) {
    switch (value) {
    case RowState::Buyable:
        return out << "Buyable";
    case RowState::CantAfford:
        return out << "CantAfford";
    case RowState::AboveNotOwned:
        return out << "AboveNotOwned";
    case RowState::Locked:
        return out << "Locked";
    case RowState::SoldOut:
        return out << "SoldOut";
    case RowState::Full:
        return out << "Full";
    }
    return out << "RowState(" << static_cast<int>(value) << ")";
}

std::ostream& operator<<(std::ostream& out, PurchaseOutcome value) {
    switch (value) {
    case PurchaseOutcome::Sold:
        return out << "Sold";
    case PurchaseOutcome::AtLimit:
        return out << "AtLimit";
    case PurchaseOutcome::UnknownId:
        return out << "UnknownId";
    case PurchaseOutcome::NotOnSale:
        return out << "NotOnSale";
    case PurchaseOutcome::CannotPay:
        return out << "CannotPay";
    }
    return out << "PurchaseOutcome(" << static_cast<int>(value) << ")";
}

} // namespace game
