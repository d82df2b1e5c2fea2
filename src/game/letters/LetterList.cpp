/*
 * Prepares the texts of the letters list without drawing anything. letterListRows turns each table
 * row into a list row and hides the texts of locked letters, while firstLineFontSize finds a size
 * for a first line using a measure passed in by the caller.
 */
#include "game/letters/LetterList.h"

#include "game/data/TableColumns.h"

#include <cstdio>

namespace game {

namespace {

// Cuts at the first "$", so "abc$def" gives "abc". Without a "$", find returns npos and substr
// keeps the whole body.
std::string bodyPreview(const std::string& body) {
    if (body == "z") {
        return "";
    }
    return body.substr(0, body.find('$'));
}

} // namespace

float firstLineFontSize(const std::string& firstLine, const TextMeasure& measure) {
    float size = kFirstLineFontSize;
    while (size > kFirstLineSmallest && measure(firstLine, size) > kFirstLineRoom) {
        size -= 1;
    }
    return size;
}

std::vector<LetterListRow> letterListRows(const Table& letters, int readLetter) {
    std::vector<LetterListRow> rows;
    rows.reserve(letters.size());
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const TableRow& letter = letters[k];
        LetterListRow row;
        row.position = static_cast<int>(k + 1);
        // Compares the letter's own id, not its position; the position comes purely from the table
        // order.
        row.open = cellInt(letter, col::letter::kId) <= readLetter;
        char number[32];
        std::snprintf(number, sizeof number, "%d通目", row.position);
        row.number = number;
        if (row.open) {
            row.firstLine = cellText(letter, col::letter::kFirstLine);
            row.body = bodyPreview(cellText(letter, col::letter::kBody));
            row.signature = cellText(letter, col::letter::kListText);
        } else {
            row.firstLine = row.body = row.signature = kLockedText;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace game
