#pragma once

#include "game/data/Table.h"

#include <string>
#include <vector>

namespace game {

// One row of the letters list. A letter is open once "readLetter" has reached its number;
// a locked row hides its three texts.
struct LetterListRow {
    int position = 0; // 1-based, in table order
    bool open = false;
    std::string number; // "%d通目" with the position
    std::string firstLine;
    std::string body;
    std::string signature;
};

inline constexpr const char* kLockedText = "？？？？";

// Every letter of the table in table order. The row shows the body's first line (the letter
// itself opens from the row's button); a body of "z" means the letter has none.
std::vector<LetterListRow> letterListRows(const Table& letters, int readLetter);

} // namespace game
