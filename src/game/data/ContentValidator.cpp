/*
 * Checks the game's content tables and returns a list of violations instead of stopping at the
 * first. validateFiles() first reads the raw JSON through checkSource(), which sees faults that
 * loading would hide, then loads the tables and passes them to validate(). There a Checker runs
 * its checks in turn, from cell types and ids up to simulated pot stages and arrival lotteries,
 * all adding to one shared list. The later checks do not assume that the earlier ones passed, so
 * they have to cope with short rows, unknown ids and huge numbers.
 */
#include "game/data/ContentValidator.h"

#include "engine/storage/FileUtils.h"
#include "game/data/GameNumbers.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace game {

namespace {

// The loader holds numbers as floats: integers from 2^24 on are no longer exact.
constexpr int kCellLimit = 16777216;
using numbers::kFirstLetterFood;
using numbers::kFoodSlots;
using numbers::kPotPlaces;

// The attribute makes the compiler check the arguments against the pattern as it does for printf,
// so a %d given a long long is warned about.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    // vsnprintf ends the text within the buffer, so a message of 512 bytes or more is cut short,
    // for example one that quotes a very long cell.
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

bool isDecimalText(std::string_view text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5" passes, while "1.5x" stops at the x and fails.
    // from_chars takes no leading space or plus sign, so those fail too.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

enum class Cell { Int, Decimal, Text };

// What one table must look like. Pointing at a member of ContentTables lets checkShapes() go
// through different tables in one loop.
struct TableShape {
    const char* name; // "csv/item.csv"
    const Table ContentTables::*table;
    std::size_t columns;     // every reader's columns together
    std::vector<Cell> types; // per column; columns past the end are not typed
    // Set for the start table, of which checkStages() reads just the front row; further rows are
    // not checked for shape.
    bool firstRowOnly = false;
};

// The cell types of a table whose columns are whole numbers except those listed.
std::vector<Cell> typesOf(std::size_t columns,
                          std::initializer_list<std::pair<std::size_t, Cell>> others) {
    std::vector<Cell> types(columns, Cell::Int);
    for (const auto& [column, type] : others) {
        // The index is not checked against the size: a listed column must be below `columns`, or
        // this writes past the end.
        types[column] = type;
    }
    return types;
}

const std::vector<TableShape>& shapes() {
    using C = Cell;
    namespace start = col::start;
    namespace time = col::time;
    namespace chara = col::chara;
    namespace gomi = col::gomi;
    namespace item = col::item;
    namespace rare = col::rare;
    namespace letter = col::letter;
    namespace goods = col::goods;
    // Built on the first call and kept for the rest of the run. A new column has to be listed here
    // if it is not a whole number, since unlisted ones are checked as Int.
    static const std::vector<TableShape> all = {
        {tables::kStart, &ContentTables::start, start::kCount,
         typesOf(start::kCount, {{start::kCoinRate, C::Decimal}}), true},
        {tables::kTime, &ContentTables::time, time::kCount,
         typesOf(time::kCount, {{time::kLabel, C::Text}})},
        {tables::kChara, &ContentTables::chara, chara::kCount,
         typesOf(chara::kCount, {{chara::kName, C::Text}, {chara::kDescription, C::Text}})},
        {tables::kGomi, &ContentTables::gomi, gomi::kCount,
         typesOf(gomi::kCount, {{gomi::kName, C::Text}, {gomi::kDescription, C::Text}})},
        {tables::kItem, &ContentTables::item, item::kCount,
         typesOf(item::kCount, {{item::kName, C::Text},
                                {item::kDescription, C::Text},
                                {item::kCoinRate, C::Decimal}})},
        {tables::kRare, &ContentTables::rare, rare::kCount, typesOf(rare::kCount, {})},
        {tables::kLetter, &ContentTables::letter, letter::kCount,
         typesOf(letter::kCount, {{letter::kFirstLine, C::Text},
                                  {letter::kBody, C::Text},
                                  {letter::kListText, C::Text}})},
        {tables::kGoods, &ContentTables::goods, goods::kCount,
         typesOf(goods::kCount, {{goods::kName, C::Text}, {goods::kDescription, C::Text}})},
        // Read, but no value changes the game: the cells are not typed.
        {tables::kDate, &ContentTables::date, col::date::kCount, {}},
        {tables::kInit, &ContentTables::init, col::init::kCount, {}},
    };
    return all;
}

// Reports show the bare file name: the loader's path for the table is cut after its last slash,
// and a path without one is kept whole.
std::string fileOf(std::string_view name) {
    const std::string path = TableLoader::fileNameFor(name);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The tuning of the pot screen with the first `owned` pots of the item table.
// Sums are kept wide: cells beyond the loader's range are reported on their own, and the sums
// of such cells must not overflow on the way.
struct Tuning {
    // checkStages() starts these from the start table and adds one pot's cells at a time. The gap
    // pairs are half-open, so the max values themselves are not reached.
    long long minGap = 0;
    long long maxGap = 0;
    long long maxCharaOut = 0;
    long long coinRate = 0;
    long long minSubGap = 0;
    long long maxSubGap = 0;
    long long maxSubOut = 0;
    // Food ids outside, each with the table and row that names it.
    struct PoolFood {
        int id;
        const char* file;
        int row;
        int column;
    };
    // Grows with the pots and is never thinned out, so the pool after the last pot holds every
    // food of the earlier stages.
    std::vector<PoolFood> subPool;
};

// A decimal cut to a whole number the way the game truncates it, held in the range a sum of
// cells can reach (NaN gives 0): no value of a cell makes the cast undefined.
long long wholeOf(double value) {
    constexpr double kLimit = 9.0e18;
    // NaN is the one value that differs from itself. It has to be caught before the clamp, which
    // would pass it through to the cast.
    if (!(value == value)) {
        return 0;
    }
    // The limit lies just under the largest long long, about 9.22e18, so the clamped value always
    // fits. The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<long long>(std::clamp(value, -kLimit, kLimit));
}

long long ceilOf(float value) {
    return wholeOf(std::ceil(static_cast<double>(value)));
}

// a + b and a * b, held at the limits of long long instead of overflowing.
long long saturatedSum(long long a, long long b) {
    long long sum = 0;
    // A sum can only overflow when both numbers have the same sign, so the sign of b alone tells
    // which limit was passed.
    return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? LLONG_MAX : LLONG_MIN) : sum;
}

long long saturatedProduct(long long a, long long b) {
    long long product = 0;
    // An overflowing product is negative exactly when the signs differ, which picks the limit to
    // hold it at.
    return __builtin_mul_overflow(a, b, &product) ? ((a < 0) != (b < 0) ? LLONG_MIN : LLONG_MAX)
                                                  : product;
}

// Runs the checks over one set of tables. It keeps a reference to them, so they must outlive it,
// and it serves for one run(), which moves the collected violations out.
class Checker {
public:
    explicit Checker(const ContentTables& tables) : t_(tables) {
        for (std::size_t i = 0; i < t_.chara.size(); ++i) {
            const int id = cellInt(t_.chara[i], col::chara::kId);
            // The first row with an id wins, so a repeated cat is looked up as its first row, in
            // line with what checkCats() reports. Ids below 1 are left out and chara() gives null
            // for them.
            if (id >= 1 && !charaRows_.count(id)) {
                charaRows_[id] = static_cast<int>(i);
            }
        }
    }

    std::vector<ContentViolation> run() {
        // The order here is the order of the report. The checks share only found_, which they add
        // to and do not read, so a new one can go anywhere.
        checkShapes();
        checkSequentialIds();
        checkCats();
        checkFoods();
        checkTimes();
        checkLetters();
        checkItems();
        checkStages();
        checkPools();
        return std::move(found_);
    }

private:
    void add(std::string_view name, int row, int column, std::string reason) {
        // Rows count from 1 and columns from 0. Row 0 stands for the table as a whole and column
        // -1 for no particular cell.
        found_.push_back({fileOf(name), row, column, std::move(reason)});
    }

    const TableRow* chara(int id) const {
        auto it = charaRows_.find(id);
        return it == charaRows_.end() ? nullptr : &t_.chara[static_cast<std::size_t>(it->second)];
    }

    void checkShapes() {
        for (const TableShape& shape : shapes()) {
            const Table& table = t_.*shape.table;
            // The date and goods tables may be empty; the other tables with columns need at least
            // one row.
            const bool required = shape.columns > 0 && shape.table != &ContentTables::date &&
                                  shape.table != &ContentTables::goods;
            if (table.empty() && required) {
                add(shape.name, 0, -1, "the table has no rows");
            }
            // The minimum with the table's size keeps an empty start table at zero rows, so
            // table[0] is not touched.
            const std::size_t rows =
                shape.firstRowOnly ? std::min<std::size_t>(1, table.size()) : table.size();
            for (std::size_t r = 0; r < rows; ++r) {
                checkRowShape(shape, table[r], static_cast<int>(r) + 1);
            }
        }
    }

    void checkRowShape(const TableShape& shape, const TableRow& row, int rowNumber) {
        // A short row is reported once as a whole, and the cells it does have are still checked
        // below. Extra cells at the end are accepted.
        if (row.size() < shape.columns) {
            add(shape.name, rowNumber, -1,
                format("the row has %zu cells; the game reads %zu", row.size(), shape.columns));
        }
        // Bounded by both sizes: the row may be shorter than the types, and the types may be
        // empty, as for the date and init tables.
        for (std::size_t c = 0; c < shape.types.size() && c < row.size(); ++c) {
            const std::string& text = row[c];
            const int column = static_cast<int>(c);
            // The text is tested before it is converted, so the range check only sees whole
            // numbers. Widening to long long comes before abs, because the absolute value of the
            // smallest int does not fit an int. 16777215 passes and 16777216 is reported.
            if (shape.types[c] == Cell::Int) {
                if (!isIntegerText(text)) {
                    add(shape.name, rowNumber, column,
                        format("\"%s\" is not a whole number", text.c_str()));
                } else if (std::abs(static_cast<long long>(textToInt(text))) >= kCellLimit) {
                    add(shape.name, rowNumber, column,
                        format("%s is not below 16,777,216 and loses precision", text.c_str()));
                }
            } else if (shape.types[c] == Cell::Decimal) {
                if (!isDecimalText(text)) {
                    add(shape.name, rowNumber, column,
                        format("\"%s\" is not a decimal number", text.c_str()));
                } else if (std::fabs(textToDecimal(text)) >= kCellLimit) {
                    add(shape.name, rowNumber, column,
                        format("%s is not below 16,777,216 and loses precision", text.c_str()));
                }
            }
        }
    }

    // Compares each id with its row position. Ids 1, 3, 4 give two reports, for rows 2 and 3,
    // because one missing row shifts all that follow. The chara and time tables are not held to
    // this; their ids only have to be positive and unique.
    void checkSequentialIds() {
        const std::pair<const char*, const Table*> tables[] = {{tables::kItem, &t_.item},
                                                               {tables::kGomi, &t_.gomi},
                                                               {tables::kGoods, &t_.goods},
                                                               {tables::kLetter, &t_.letter}};
        for (const auto& [name, table] : tables) {
            for (std::size_t r = 0; r < table->size(); ++r) {
                const int expected = static_cast<int>(r) + 1;
                const int id = cellInt((*table)[r], col::kId);
                if (id != expected) {
                    add(name, expected, col::kId,
                        format("id %d where %d is expected: ids are 1, 2, 3 ... in row order", id,
                               expected));
                }
            }
        }
        // The report points at the first row that has no place left in the shop.
        if (t_.item.size() > static_cast<std::size_t>(kPotPlaces)) {
            add(tables::kItem, kPotPlaces + 1, -1,
                format("%zu pots, but the shop has only %d pot places", t_.item.size(),
                       kPotPlaces));
        }
    }

    void checkCats() {
        std::set<int> seen;
        for (std::size_t r = 0; r < t_.chara.size(); ++r) {
            const TableRow& row = t_.chara[r];
            const int rowNumber = static_cast<int>(r) + 1;
            const int id = cellInt(row, col::chara::kId);
            if (id < 1) {
                add(tables::kChara, rowNumber, col::chara::kId, format("cat id %d is below 1", id));
                // An id below 1 gets this one report only: it is not entered in `seen`, so two
                // rows with id 0 are not called duplicates as well.
                continue;
            }
            // insert() returns false in `second` when the id was there already, so the second and
            // later rows are reported and the first is not.
            if (!seen.insert(id).second) {
                add(tables::kChara, rowNumber, col::chara::kId,
                    format("cat id %d appears twice; only its first row is ever used", id));
            }
            if (cellInt(row, col::chara::kCoin) < 1) {
                add(tables::kChara, rowNumber, col::chara::kCoin,
                    format("cat %d is worth %d coins; a pot holding a cat worth nothing counts "
                           "as empty and the cat can never be collected",
                           id, cellInt(row, col::chara::kCoin)));
            }
        }
    }

    void checkFoods() {
        // Reported with row 0, since a missing food has no row to point at.
        if (!findRow(t_.gomi, kFirstLetterFood)) {
            add(tables::kGomi, 0, -1,
                format("food %d (the first letter's gift and the stroll's cheese) is missing",
                       kFirstLetterFood));
        }
        for (std::size_t r = 0; r < t_.gomi.size(); ++r) {
            const int band = cellInt(t_.gomi[r], col::gomi::kBand);
            if (band != 0 && band != 1) {
                add(tables::kGomi, static_cast<int>(r) + 1, col::gomi::kBand,
                    format("band %d: a food lies in band 0 (low) or 1 (high)", band));
            }
        }
    }

    void checkTimes() {
        std::set<int> seen;
        bool startable = false;
        for (std::size_t r = 0; r < t_.time.size(); ++r) {
            const TableRow& row = t_.time[r];
            const int rowNumber = static_cast<int>(r) + 1;
            const int id = cellInt(row, col::time::kId);
            if (id < 1) {
                add(tables::kTime, rowNumber, col::time::kId, format("time id %d is below 1", id));
                // A row skipped here does not count as startable either, so an option with a bad
                // id cannot satisfy the check after the loop.
                continue;
            }
            if (!seen.insert(id).second) {
                add(tables::kTime, rowNumber, col::time::kId,
                    format("time id %d appears twice", id));
            }
            if (cellInt(row, col::time::kMinutes) < 1) {
                add(tables::kTime, rowNumber, col::time::kMinutes,
                    format("a simmer of %d minutes brings no cat",
                           cellInt(row, col::time::kMinutes)));
            }
            // One option that needs no coins is enough; without it a player who has none could not
            // start a simmer.
            if (cellInt(row, col::time::kCoinsNeeded) <= 0) {
                startable = true;
            }
            // Only the first few options have special cats, two each, found by adding the option's
            // id to two fixed offsets. Either one missing from the chara table is reported on its
            // own.
            if (id >= 1 && id <= numbers::kSpecialTimeOptions) {
                for (int special :
                     {numbers::kFirstSpecialOffset + id, numbers::kSecondSpecialOffset + id}) {
                    if (!chara(special)) {
                        add(tables::kTime, rowNumber, col::time::kId,
                            format("time option %d calls special cat %d, which is not in the "
                                   "chara table",
                                   id, special));
                    }
                }
            }
        }
        // An empty table is left to checkShapes(), which reports it already.
        if (!t_.time.empty() && !startable) {
            add(tables::kTime, 0, col::time::kCoinsNeeded,
                "no simmer option can be started with 0 coins");
        }
    }

    void checkLetters() {
        int previous = 0;
        for (std::size_t r = 0; r < t_.letter.size(); ++r) {
            const TableRow& row = t_.letter[r];
            const int rowNumber = static_cast<int>(r) + 1;
            const int threshold = cellInt(row, col::letter::kThreshold);
            // Thresholds must strictly rise, and equal ones are reported too. The first letter has
            // nothing before it, so its threshold may be any number.
            if (r > 0 && threshold <= previous) {
                add(tables::kLetter, rowNumber, col::letter::kThreshold,
                    format("threshold %d does not rise above the previous letter's %d", threshold,
                           previous));
            }
            // Updated even after a fault, so each letter is compared with its direct neighbour:
            // 10, 30, 20, 25 reports only the 20.
            previous = threshold;
            if (cellInt(row, col::letter::kNumber) != cellInt(row, col::letter::kId)) {
                add(tables::kLetter, rowNumber, col::letter::kNumber,
                    format("number %d differs from the letter's id %d; reading it would store "
                           "the wrong level",
                           cellInt(row, col::letter::kNumber), cellInt(row, col::letter::kId)));
            }
            if (cellInt(row, col::letter::kSubCoinRate) < 1) {
                add(tables::kLetter, rowNumber, col::letter::kSubCoinRate,
                    format("outside coin rate %d: it must be at least 1",
                           cellInt(row, col::letter::kSubCoinRate)));
            }
        }
    }

    // An item's unlock total has to equal some letter's threshold exactly; lying between two is
    // not enough. With thresholds 40 and 60, a total of 50 is reported.
    void checkItems() {
        for (std::size_t r = 0; r < t_.item.size(); ++r) {
            const int unlock = cellInt(t_.item[r], col::item::kUnlockTotal);
            if (unlock <= 0) {
                continue; // never locked
            }
            bool matched = false;
            for (const TableRow& letter : t_.letter) {
                // Letters with an id below 1 do not count as a match, even when their threshold
                // fits.
                matched = matched || (cellInt(letter, col::letter::kId) >= 1 &&
                                      cellInt(letter, col::letter::kThreshold) == unlock);
            }
            if (!matched) {
                add(tables::kItem, static_cast<int>(r) + 1, col::item::kUnlockTotal,
                    format("unlock total %d is no letter's threshold, so the shop cannot name "
                           "the level that opens it",
                           unlock));
            }
        }
    }

    // The pots are bought in table order; item 1 always counts as owned.
    void checkStages() {
        // Without a start row there is nothing to add the pots to; checkShapes() has reported the
        // empty table.
        if (t_.start.empty()) {
            return;
        }
        const TableRow& start = t_.start.front();
        // Holds running totals: the start row, then the cells of pot 1, pot 2 and so on. A start
        // gap of 10 with pot cells of -1 and -2 is checked as 9 and then as 7. The start values
        // alone are not checked as a stage.
        Tuning tuning;
        tuning.minGap = cellInt(start, col::start::kMinGap);
        tuning.maxGap = cellInt(start, col::start::kMaxGap);
        tuning.maxCharaOut = cellInt(start, col::start::kMaxCharaOut);
        tuning.coinRate = wholeOf(cellDecimal(start, col::start::kCoinRate));
        tuning.minSubGap = cellInt(start, col::start::kMinSubGap);
        tuning.maxSubGap = cellInt(start, col::start::kMaxSubGap);
        tuning.maxSubOut = cellInt(start, col::start::kMaxSubOut);
        // Added even when the cell is 0 or less, unlike the pots' foods below, so
        // checkSubPoolFoods() reports a start table without a valid food.
        tuning.subPool.push_back(
            {cellInt(start, col::start::kSubFood), tables::kStart, 1, col::start::kSubFood});
        for (std::size_t k = 0; k < t_.item.size(); ++k) {
            const TableRow& row = t_.item[k];
            const int rowNumber = static_cast<int>(k) + 1;
            tuning.minGap += cellInt(row, col::item::kMinGap);
            tuning.maxGap += cellInt(row, col::item::kMaxGap);
            tuning.maxCharaOut += cellInt(row, col::item::kMaxCharaOut);
            // The rate is cut to a whole number after each pot, not once at the end. A start of
            // 1.5 gives 1, and two pots of 0.7 each leave it at 1, where a plain sum of 2.9 would
            // give 2.
            tuning.coinRate = wholeOf(static_cast<double>(tuning.coinRate) +
                                      cellDecimal(row, col::item::kCoinRate));
            tuning.minSubGap += cellInt(row, col::item::kMinSubGap);
            tuning.maxSubGap += cellInt(row, col::item::kMaxSubGap);
            tuning.maxSubOut += cellInt(row, col::item::kMaxSubOut);
            // A pot with 0 here brings no food of its own and leaves the pool as it was.
            if (cellInt(row, col::item::kSubFood) > 0) {
                tuning.subPool.push_back({cellInt(row, col::item::kSubFood), tables::kItem,
                                          rowNumber, col::item::kSubFood});
            }
            checkStage(tuning, rowNumber);
        }
        // Run once after the last pot, when the pool is complete; inside the loop the same food
        // would be reported again for each later pot.
        checkSubPoolFoods(tuning);
    }

    // Judges the totals with the first `pots` pots owned. That number is also the row of the pot
    // added last, so a report points at the purchase after which the fault shows.
    void checkStage(const Tuning& tuning, int pots) {
        const char* item = tables::kItem;
        // Two limits apply: no more cats than pots owned, and no more than the screen has places.
        // The message names the smaller of the two.
        if (tuning.maxCharaOut > pots || tuning.maxCharaOut > kPotPlaces) {
            add(item, pots, col::item::kMaxCharaOut,
                format("with pots 1-%d owned up to %lld cats come out at once, more than the "
                       "%d pots",
                       pots, tuning.maxCharaOut, std::min(pots, kPotPlaces)));
        }
        if (tuning.coinRate < 1) {
            add(item, pots, col::item::kCoinRate,
                format("with pots 1-%d owned the coin rate is %lld and every cat is worth nothing",
                       pots, tuning.coinRate));
        }
        const auto gapRange = [&](const char* what, long long lo, long long hi) {
            // The range runs from lo up to hi - 1, so equal ends leave no value: 5 and 5 would be
            // shown as 5..4.
            if (hi <= lo) {
                add(item, pots, col::item::kMaxGap,
                    format("with pots 1-%d owned the %s arrival gaps %lld..%lld are empty", pots,
                           what, lo, hi - 1));
            }
        };
        gapRange("plain", tuning.minGap, tuning.maxGap);
        // Shortened gaps are rounded up and can be empty although the plain ones are not. For gaps
        // 3 and 4 the plain range holds 3, but halving gives 1.5 and 2, both rounded to 2, and a
        // fifth gives 0.6 and 0.8, both rounded to 1.
        gapRange("halved", ceilOf(static_cast<float>(tuning.minGap) * 0.5f),
                 ceilOf(static_cast<float>(tuning.maxGap) * 0.5f));
        gapRange("food (fifth)", ceilOf(static_cast<float>(tuning.minGap) / 5.0f),
                 ceilOf(static_cast<float>(tuning.maxGap) / 5.0f));
        if (tuning.maxSubGap <= tuning.minSubGap) {
            add(item, pots, col::item::kMaxSubGap,
                format("with pots 1-%d owned the outside gaps %lld..%lld are empty", pots,
                       tuning.minSubGap, tuning.maxSubGap - 1));
        }
        if (tuning.maxSubOut > kFoodSlots) {
            add(item, pots, col::item::kMaxSubOut,
                format("with pots 1-%d owned up to %lld foods lie outside; there are %d places",
                       pots, tuning.maxSubOut, kFoodSlots));
        }
        // The weights matter only when at least one food may lie outside at this stage.
        if (tuning.maxSubOut >= 1) {
            long long weight = 0;
            for (const Tuning::PoolFood& food : tuning.subPool) {
                // Foods missing from the table add nothing here and are reported by
                // checkSubPoolFoods(). A negative weight counts as 0, so it cannot cancel out
                // another food's positive one.
                if (const TableRow* row = findRow(t_.gomi, food.id)) {
                    weight += std::max(0, cellInt(*row, col::gomi::kWeight));
                }
            }
            if (weight <= 0) {
                add(item, pots, col::item::kSubFood,
                    format("with pots 1-%d owned nothing can turn up outside: the foods there "
                           "all have weight 0",
                           pots));
            }
        }
    }

    void checkSubPoolFoods(const Tuning& tuning) {
        for (const Tuning::PoolFood& food : tuning.subPool) {
            const TableRow* row = findRow(t_.gomi, food.id);
            // Besides a missing row, an id below 1 is refused even if the table happens to have a
            // row for it. The report points at the start or item cell that names the food.
            if (!row || food.id < 1) {
                add(food.file, food.row, food.column,
                    format("food %d is meant to turn up outside but is not in the food table",
                           food.id));
            } else if (cellInt(*row, col::gomi::kWeight) > 0 &&
                       cellInt(*row, col::gomi::kCoin) < 1) {
                // The food's id doubles as its row number, which holds as long as
                // checkSequentialIds() finds the ids in order. Foods with weight 0 do not get
                // here, as they are not drawn and their worth does not matter.
                add(tables::kGomi, food.id, col::gomi::kCoin,
                    format("food %d turns up outside worth %d; a food worth nothing cannot be "
                           "picked up",
                           food.id, cellInt(*row, col::gomi::kCoin)));
            }
        }
    }

    // Works in two steps: first the references in the rare table's rows are checked one by one,
    // then the lottery of each time option with each food is built to find empty ones and cats
    // that no lottery holds.
    void checkPools() {
        for (std::size_t r = 0; r < t_.rare.size(); ++r) {
            const TableRow& row = t_.rare[r];
            // Rows with an id below 1 are ignored here and in poolFor(); the two tests have to
            // stay alike, or rows would be checked that take no part.
            if (cellInt(row, col::rare::kId) < 1) {
                continue;
            }
            const int rowNumber = static_cast<int>(r) + 1;
            if (!chara(cellInt(row, col::rare::kCharaId))) {
                add(tables::kRare, rowNumber, col::rare::kCharaId,
                    format("cat %d is not in the chara table", cellInt(row, col::rare::kCharaId)));
            }
            const int timeId = cellInt(row, col::rare::kTimeId);
            // 0 is not a reference but means any time option, and likewise any food further down,
            // so neither is looked up.
            if (timeId != 0 && !findRow(t_.time, timeId)) {
                add(tables::kRare, rowNumber, col::rare::kTimeId,
                    format("time option %d does not exist; the row can never apply", timeId));
            }
            const int foodId = cellInt(row, col::rare::kFoodId);
            if (foodId != 0 && !findRow(t_.gomi, foodId)) {
                add(tables::kRare, rowNumber, col::rare::kFoodId,
                    format("food %d does not exist; the row can never apply", foodId));
            }
        }

        // Food 0 stands for a simmer with no food recorded.
        std::vector<int> foods{0};
        for (const TableRow& row : t_.gomi) {
            if (cellInt(row, col::gomi::kId) >= 1) {
                foods.push_back(cellInt(row, col::gomi::kId));
            }
        }
        // Gathers the cats over all combinations. A cat is reported below only if none of them can
        // bring it.
        std::set<int> reachable;
        for (const TableRow& time : t_.time) {
            const int timeId = cellInt(time, col::time::kId);
            if (timeId < 1) {
                continue;
            }
            for (int food : foods) {
                // The call does two jobs: its result shows whether this lottery is empty, and on
                // the way it records the cats that can come.
                if (lotteryWeight(poolFor(timeId, food), food, &reachable) <= 0) {
                    add(tables::kRare, 0, -1,
                        format("time option %d with food %d: the arrival lottery is empty", timeId,
                               food));
                }
                if (timeId <= numbers::kSpecialTimeOptions) {
                    // The special cats join once enough cats have been collected.
                    const Pool specials = {
                        {numbers::kFirstSpecialOffset + timeId, numbers::kSpecialCopies},
                        {numbers::kSecondSpecialOffset + timeId, numbers::kSpecialCopies}};
                    // Only the recording is wanted, so the result is dropped. The special cats are
                    // not always in the pool and must not hide a lottery that is empty without
                    // them.
                    lotteryWeight(specials, food, &reachable);
                }
            }
        }
        for (std::size_t r = 0; r < t_.chara.size(); ++r) {
            const int id = cellInt(t_.chara[r], col::chara::kId);
            if (id >= 1 && !reachable.count(id)) {
                add(tables::kChara, static_cast<int>(r) + 1, col::chara::kId,
                    format("cat %d is in no arrival lottery with a weight above 0 and can never "
                           "come",
                           id));
            }
        }
    }

    // A pool as the game holds it: each cat with the copies it enters with, never expanded.
    using Pool = std::vector<std::pair<int, long long>>;

    // Collects the rows that apply to one option and food. A row with time 2 and food 0 applies to
    // option 2 with whatever food, and one with 0 in both applies everywhere. A cat named by
    // several rows gets several entries, which lotteryWeight() adds up.
    Pool poolFor(int timeId, int food) const {
        Pool pool;
        for (const TableRow& row : t_.rare) {
            if (cellInt(row, col::rare::kId) < 1) {
                continue;
            }
            const int t = cellInt(row, col::rare::kTimeId);
            const int f = cellInt(row, col::rare::kFoodId);
            const int copies = cellInt(row, col::rare::kCopies);
            if ((t == 0 || t == timeId) && (f == 0 || f == food) && copies > 0) {
                pool.emplace_back(cellInt(row, col::rare::kCharaId), copies);
            }
        }
        return pool;
    }

    // The lottery's size for a pool with this food added; cats with a weight above 0 are
    // recorded as reachable.
    long long lotteryWeight(const Pool& pool, int food, std::set<int>* reachable) {
        const TableRow* foodRow = food > 0 ? findRow(t_.gomi, food) : nullptr;
        // Without a food, or with one that has no row, the rate is 1. Its type is long long so
        // that the product with the cat's rarity below is not worked out in int.
        const long long foodRate = foodRow ? cellInt(*foodRow, col::gomi::kRarity) : 1;
        long long total = 0;
        for (const auto& [id, copies] : pool) {
            const TableRow* cat = chara(id);
            // Unknown cats take no part in the total; checkPools() reports the rows that name
            // them.
            if (!cat) {
                continue;
            }
            // The division drops the fraction, so a weak food may add nothing. A cat of weight 0
            // and rarity 2 gets 4 / 5 = 0 from a rate of 2 and cannot come, while a rate of 3
            // gives 6 / 5 = 1.
            const long long weight = cellInt(*cat, col::chara::kWeight) +
                                     (foodRate * cellInt(*cat, col::chara::kRarity)) / 5;
            if (weight > 0) {
                // Both steps stop at the limit. A wrapped total could turn negative and make a
                // full lottery look empty.
                total = saturatedSum(total, saturatedProduct(weight, copies));
                reachable->insert(id);
            }
        }
        return total;
    }

    const ContentTables& t_;
    // Cat id to its index in the chara table, counted from 0 and not from 1 as in the reports.
    std::map<int, int> charaRows_;
    std::vector<ContentViolation> found_;
};

using Json = nlohmann::ordered_json;

// Names a cell for the message. It expects a value that is neither a number nor a text, as
// checkSource() has ruled those out; such a value would come out as "an object".
const char* kindName(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    if (value.is_null()) {
        return "null";
    }
    return value.is_array() ? "an array" : "an object";
}

// Looks at the file before the loader has changed anything: once loaded, a rounded decimal or a
// skipped cell can no longer be told from a correct one. A fault of the whole file ends the check,
// as there are no rows to go through.
void checkSource(const engine::FileUtils& files, std::string_view name,
                 std::vector<ContentViolation>& found) {
    const std::string fileName = TableLoader::fileNameFor(name);
    const std::string file = fileOf(name);
    const std::optional<std::string> text = files.readFile(files.fullPathForFilename(fileName));
    if (!text) {
        found.push_back({file, 0, -1, "the file is missing"});
        return;
    }
    // The last argument turns exceptions off, so broken JSON gives a discarded value, which is
    // tested next.
    const Json document = Json::parse(text->begin(), text->end(), nullptr, false);
    if (document.is_discarded()) {
        found.push_back({file, 0, -1, "the file is not valid JSON"});
        return;
    }
    if (!document.is_array()) {
        found.push_back({file, 0, -1, "the top level is not an array of rows"});
        return;
    }
    int rowNumber = 0;
    for (const Json& row : document) {
        ++rowNumber;
        // A row may also be an object; the loop below then goes through its values in file order,
        // which ordered_json keeps.
        if (!row.is_array() && !row.is_object()) {
            found.push_back({file, rowNumber, -1, "the row is not an array of cells"});
            continue;
        }
        int column = 0;
        for (const Json& cell : row) {
            if (cell.is_number_float()) {
                const double value = cell.get<double>();
                // A number such as 2.0 is whole and passes, while 2.5 is reported. A decimal
                // written as a text is not a JSON number and does not come here.
                if (std::floor(value) != value) {
                    found.push_back(
                        {file, rowNumber, column,
                         format("the loader rounds %g to a whole number; write a decimal as a "
                                "text",
                                value)});
                }
            } else if (!cell.is_number() && !cell.is_string()) {
                // In the row [1, null, 7] the null is reported as column 1, and the 7 after it is
                // counted as column 1 too, just as it will be loaded.
                found.push_back({file, rowNumber, column,
                                 format("the cell is %s: the loader skips it and every later "
                                        "cell moves one column left",
                                        kindName(cell))});
                continue; // a skipped cell takes no column
            }
            ++column;
        }
    }
}

} // namespace

// Leaves out what does not apply: row 3 and column 5 give "row 3 c5" after the file name, while
// row 0 and column -1 leave the name alone before the reason.
std::string ContentViolation::describe() const {
    std::string text = file;
    if (row > 0) {
        text += " row " + std::to_string(row);
    }
    if (column >= 0) {
        text += " c" + std::to_string(column);
    }
    return text + ": " + reason;
}

std::vector<ContentViolation> ContentValidator::validate(const ContentTables& tables) {
    // The Checker lives only for this call, so its reference to the tables cannot outlast them.
    return Checker(tables).run();
}

std::vector<ContentViolation> ContentValidator::validateFiles(const engine::FileUtils& files) {
    std::vector<ContentViolation> found;
    for (std::string_view name : ContentTables::kNames) {
        checkSource(files, name, found);
    }
    // The tables are loaded and checked even after faults in the sources, so one run can report
    // both kinds, those of the files first.
    std::vector<ContentViolation> tableFaults = validate(ContentTables::load(files));
    found.insert(found.end(), tableFaults.begin(), tableFaults.end());
    return found;
}

} // namespace game
