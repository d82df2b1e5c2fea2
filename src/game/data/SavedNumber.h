#pragma once

#include "engine/storage/PlistValue.h"

#include <cstdint>
#include <optional>

namespace game {

// The one reader of the numbers in the player's saved files. Every writer stores a decimal
// text ("%i"); a hand edit or another tool may store the same number another way, and that is
// read as the number: blanks around the text, a leading '+', a fraction of zeros ("33.0"), an
// <integer> node, or a <real> node holding a whole number. Anything else gives nullopt, and the
// file holding it cannot be read: a real fraction ("33.5"), a word, an empty text, a switch, a
// container, or a number the type does not hold.
std::optional<int> readSavedInt(const engine::plist::Value& value);

// The "%i" text node of a value.
engine::plist::Value savedIntText(int value);

// The same decimal texts 64 bits wide, for saved seconds: moments past January 2038 read and
// write as they are, and files saved with 32-bit seconds read as before.
std::optional<std::int64_t> readSavedInt64(const engine::plist::Value& value);
engine::plist::Value savedInt64Text(std::int64_t value);

// True when a wide value read from a file is one an int holds (ids, counts, states).
bool fitsInt(std::int64_t value);

} // namespace game
