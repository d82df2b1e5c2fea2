#pragma once

#include "game/data/Table.h"

#include <functional>
#include <string>
#include <string_view>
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

// A row's first line runs along its dotted line, from the number's tab to just short of the
// sender's name plate (which starts at 446). One too long for that room is drawn smaller.
inline constexpr float kFirstLineLeft = 130;
inline constexpr float kFirstLineRoom = 298;
inline constexpr float kFirstLineFontSize = 28;
inline constexpr float kFirstLineSmallest = 16; // below this it wraps inside its room instead

// The width of a text at a font size, as the renderer draws it.
using TextMeasure = std::function<float(std::string_view text, float fontSize)>;

// The largest size, up to the usual one, at which the first line fits its room on one line.
float firstLineFontSize(const std::string& firstLine, const TextMeasure& measure);

// Every letter of the table in table order. The row shows the body's first line (the letter
// itself opens from the row's button); a body of "z" means the letter has none.
std::vector<LetterListRow> letterListRows(const Table& letters, int readLetter);

} // namespace game
