#pragma once

#include "engine/storage/PlistValue.h"

#include <optional>

namespace game {

// Saved scalars are decimal texts ("%i"). A text that is exactly an optional '-' and digits
// and fits an int gives its value; so does an integer node (a hand-edited file). Anything else
// (blanks, fractions, words, values beyond int) gives nullopt.
std::optional<int> readSavedInt(const engine::plist::Value& value);

// The "%i" text node of a value.
engine::plist::Value savedIntText(int value);

} // namespace game
