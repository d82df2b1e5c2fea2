#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A content table: rows of texts, column 0 first. Numbers are converted at each use.
using TableRow = std::vector<std::string>;
using Table = std::vector<TableRow>;

// The integer value of a text the way the tables are read: leading blanks, an optional sign and
// the digits up to the first other character; 0 when there are none. Out-of-range values stop
// at the limits of int.
int textToInt(std::string_view text);

// The decimal value of a text (leading blanks, sign, digits, fraction, exponent); 0.0 when the
// text does not start with a number.
double textToDecimal(std::string_view text);

// True when the text is exactly an integer the tables can hold: an optional '-' and digits,
// nothing else. Used where a cell must be a whole number.
bool isIntegerText(std::string_view text);

// Cell c of a row as an integer / decimal; the fallback when the row is too short.
int cellInt(const TableRow& row, std::size_t column, int fallback = 0);
double cellDecimal(const TableRow& row, std::size_t column, double fallback = 0.0);
// Cell c as a text; empty when the row is too short.
const std::string& cellText(const TableRow& row, std::size_t column);

// The first row whose column 0 equals id; nullptr when there is none.
const TableRow* findRow(const Table& table, int id);
// A row of a temporary table would dangle.
const TableRow* findRow(Table&& table, int id) = delete;

} // namespace game
