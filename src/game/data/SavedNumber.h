#pragma once

#include "engine/storage/PlistValue.h"

#include <cstdint>
#include <optional>

namespace game {

// Saved scalars are decimal texts ("%i"). A text that is exactly an optional '-' and digits
// and fits an int gives its value; so does an integer node (a hand-edited file). Anything else
// (blanks, fractions, words, values beyond int) gives nullopt.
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
