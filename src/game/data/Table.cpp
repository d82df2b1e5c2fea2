/*
 * Converts table cells at the moment of use: the cell helpers check the column index, then pass
 * the text to the parsers, and findRow compares ids through cellInt. Conversion is lenient, so
 * text without a number becomes 0. A fallback therefore covers a missing column, not an unreadable
 * cell.
 */
#include "game/data/Table.h"

#include "game/data/TableColumns.h"

#include <charconv>
#include <climits>

namespace game {

namespace {

std::string_view skipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\n' ||
            text[start] == '\r' || text[start] == '\f' || text[start] == '\v')) {
        ++start;
    }
    return text.substr(start);
}

} // namespace

int textToInt(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // Capped after each digit at INT_MAX + 1, so a long run of digits cannot overflow and
        // INT_MIN stays reachable: "-9999999999" is held at 2147483648 and negates to exactly
        // INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

double textToDecimal(std::string_view text) {
    text = skipBlanks(text);
    // from_chars accepts a leading '-' but no '+', so the plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) {
        return 0.0;
    }
    return value;
}

bool isIntegerText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

int cellInt(const TableRow& row, std::size_t column, int fallback) {
    return column < row.size() ? textToInt(row[column]) : fallback;
}

double cellDecimal(const TableRow& row, std::size_t column, double fallback) {
    return column < row.size() ? textToDecimal(row[column]) : fallback;
}

const std::string& cellText(const TableRow& row, std::size_t column) {
    // Static, so the reference returned for a short row outlives the call.
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

const TableRow* findRow(const Table& table, int id) {
    for (const TableRow& row : table) {
        // An empty row reads as id 0 through the fallback; without the second test a search for id
        // 0 would return it.
        if (cellInt(row, col::kId, 0) == id && !row.empty()) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace game
