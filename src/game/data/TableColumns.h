#pragma once

#include <cstddef>

// The columns of the ten content tables, by name. One namespace per table under `col`, named
// after the table ("csv/chara.csv" -> col::chara), one constant per column, and kCount, the
// number of columns the game reads. The constants go straight into the cell helpers of
// Table.h:
//
//     const int coins = cellInt(*row, col::chara::kCoin);
//     const std::string& name = cellText(*row, col::gomi::kName);
//
// Every column has a name, also those nothing reads yet and those that change nothing
// (kUnused<N>), so a bare column number never needs to appear in the game. Column 0 is the
// row's id in every table; the item, food, goods and letter tables number their rows 1, 2, 3 ...
// Cells are integers unless the comment says text or decimal.
namespace game::col {

// Column 0 of every table.
inline constexpr std::size_t kId = 0;

// "csv/start.csv": the shop's tuning before any pot; only the first row is read.
namespace start {
inline constexpr std::size_t kMinGap = 0;      // shortest seconds between cat arrivals
inline constexpr std::size_t kMaxGap = 1;      // their upper bound, exclusive
inline constexpr std::size_t kMaxCharaOut = 2; // most cats on screen
inline constexpr std::size_t kCoinRate = 3;    // decimal; multiplier of a cat's coins, truncated
inline constexpr std::size_t kUnused4 = 4;
inline constexpr std::size_t kMinSubGap = 5; // shortest seconds between foods outside
inline constexpr std::size_t kMaxSubGap = 6; // their upper bound, exclusive
inline constexpr std::size_t kMaxSubOut = 7; // most foods outside at once
inline constexpr std::size_t kSubFood = 8;   // a food id that can turn up outside
inline constexpr std::size_t kCount = 9;
} // namespace start

// "csv/time.csv": one row per simmer option.
namespace time {
inline constexpr std::size_t kId = 0;          // buttons tag 1200 + id, "btn_time_" + id
inline constexpr std::size_t kCoinsNeeded = 1; // "haveCoin" needed to start it; never paid
inline constexpr std::size_t kMinutes = 2;     // length of the simmer
inline constexpr std::size_t kUnused3 = 3;
inline constexpr std::size_t kLabel = 4; // text; the option's title in the simmer-time dialog
inline constexpr std::size_t kCount = 5;
} // namespace time

// "csv/chara.csv": one row per cat.
namespace chara {
inline constexpr std::size_t kId = 0;          // picture "chara/chara" + id + ".png"
inline constexpr std::size_t kName = 1;        // text
inline constexpr std::size_t kDescription = 2; // text, "$" breaks the line
inline constexpr std::size_t kCoin = 3;        // coins before the coin rate
inline constexpr std::size_t kRarity = 4;      // stars on the card; the food's term in the lottery
inline constexpr std::size_t kWeight = 5;      // base weight in the arrival lottery
inline constexpr std::size_t kCount = 6;
} // namespace chara

// "csv/gomi.csv": one row per food, bought in the shop and found outside. Food 1 is the coin
// found outside: always at hand, never used up, never sold.
namespace gomi {
inline constexpr std::size_t kId = 0;           // picture "tenngai/gomi" + id + ".png"
inline constexpr std::size_t kName = 1;         // text
inline constexpr std::size_t kDescription = 2;  // text, "$" breaks the line
inline constexpr std::size_t kCoin = 3;         // coins when found outside, before the rate
inline constexpr std::size_t kRarity = 4;       // stars on the card; multiplies the cats' rarity
inline constexpr std::size_t kWeight = 5;       // weight in the lottery of what turns up outside
inline constexpr std::size_t kBand = 6;         // where it lies outside: 0 low, 1 high
inline constexpr std::size_t kBoostSeconds = 7; // faster arrivals after it is added
inline constexpr std::size_t kPrice = 8;        // in the food shop
inline constexpr std::size_t kCount = 9;
} // namespace gomi

// "csv/item.csv": one row per pot; row k stands in pot place k. Columns 5 to 13 add to the
// start table's tuning for every pot owned.
namespace item {
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kName = 1;        // text
inline constexpr std::size_t kDescription = 2; // text, "$" breaks the line
inline constexpr std::size_t kUnlockTotal = 3; // "totalCoin" that unlocks it; a letter's threshold
inline constexpr std::size_t kPrice = 4;
inline constexpr std::size_t kMinGap = 5;
inline constexpr std::size_t kMaxGap = 6;
inline constexpr std::size_t kMaxCharaOut = 7;
inline constexpr std::size_t kCoinRate = 8; // decimal; the sum is truncated after each pot
inline constexpr std::size_t kUnused9 = 9;
inline constexpr std::size_t kMinSubGap = 10;
inline constexpr std::size_t kMaxSubGap = 11;
inline constexpr std::size_t kMaxSubOut = 12;
inline constexpr std::size_t kSubFood = 13; // a food id that can turn up outside, when above 0
inline constexpr std::size_t kUnused14 = 14;
inline constexpr std::size_t kUnused15 = 15;
inline constexpr std::size_t kUnused16 = 16;
inline constexpr std::size_t kCount = 17;
} // namespace item

// "csv/rare.csv": the pool of cats a simmer can bring. Rows whose id is below 1 are skipped.
namespace rare {
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kTimeId = 1;  // the time option it applies to, 0 for every one
inline constexpr std::size_t kFoodId = 2;  // the food it applies to, 0 for every one
inline constexpr std::size_t kCharaId = 3; // the cat
inline constexpr std::size_t kCopies = 4;  // how many times the cat enters the pool
inline constexpr std::size_t kCount = 5;
} // namespace rare

// "csv/letter.csv": one row per level step; the level is "readLetter" + 1.
namespace letter {
inline constexpr std::size_t kId = 0;             // the letter's number; listed once read
inline constexpr std::size_t kThreshold = 1;      // "totalCoin" at which it arrives
inline constexpr std::size_t kNumber = 2;         // the number stored in "readLetter" on reading
inline constexpr std::size_t kTextId = 3;         // handed to the letter dialog; -1: no next bar
inline constexpr std::size_t kFirstLine = 4;      // text
inline constexpr std::size_t kBody = 5;           // text, "$" breaks the line; "z" means none
inline constexpr std::size_t kListText = 6;       // text; the third text of the list row
inline constexpr std::size_t kNavigatorFrame = 7; // the navigator's frame at this level
inline constexpr std::size_t kUnused8 = 8;
inline constexpr std::size_t kSubCoinRate = 9; // outside coin rate and the stroll's acorn value
inline constexpr std::size_t kCount = 10;
} // namespace letter

// "csv/goods.csv": one row per thing for the stroll, sold once each.
namespace goods {
inline constexpr std::size_t kId = 0;          // picture "goods/goods" + id + ".png"
inline constexpr std::size_t kName = 1;        // text
inline constexpr std::size_t kDescription = 2; // text, "$" breaks the line
inline constexpr std::size_t kPrice = 3;
inline constexpr std::size_t kCount = 4;
} // namespace goods

// "csv/date.csv": the seasons, from a month and day to a month and day. Loaded; no value
// changes what the game does.
namespace date {
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kFromMonth = 1;
inline constexpr std::size_t kFromDay = 2;
inline constexpr std::size_t kToMonth = 3;
inline constexpr std::size_t kToDay = 4;
inline constexpr std::size_t kUnused5 = 5;
inline constexpr std::size_t kUnused6 = 6;
inline constexpr std::size_t kUnused7 = 7;
inline constexpr std::size_t kName = 8; // text
inline constexpr std::size_t kCount = 9;
} // namespace date

// "csv/init.csv": the first-start values of "userinfo.plist". Loaded by no screen; kept as a
// record of the defaults.
namespace init {
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kKey = 1; // text: the "userinfo.plist" key
inline constexpr std::size_t kValue = 2;
// Nothing reads the table, so no column is required of it.
inline constexpr std::size_t kCount = 0;
} // namespace init

} // namespace game::col
