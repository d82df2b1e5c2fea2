#pragma once

#include <cstddef>

namespace game::album_columns {

// The table columns the albums and the letters list read.
inline constexpr std::size_t kId = 0;
// Chara and food tables: the entry's name.
inline constexpr std::size_t kName = 1;
// Letter table: the first line, the body ("$" line breaks, "z" for none) and the row's third
// text.
inline constexpr std::size_t kLetterFirstLine = 4;
inline constexpr std::size_t kLetterBody = 5;
inline constexpr std::size_t kLetterSignature = 6;

} // namespace game::album_columns
