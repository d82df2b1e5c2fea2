#pragma once

#include "game/data/OwnedListFile.h"

#include <cstdint>
#include <span>
#include <string>

namespace game {

// Records foods the player has come to hold in the food album ("albsub.plist"): each id not
// listed yet is added with the second it was first held. One call per change of the food
// stock, from wherever a food comes (bought, collected outside, given with a letter, brought
// back from a stroll). Returns false only when the file had to change and could not be written.
bool recordFoodsMet(const std::string& writablePath, std::span<const int> foodIds,
                    std::int64_t now);

// Catches the album up with a food stock: food 1 (held by every player without limit) and every
// food held at least once are recorded (saves from before the album kept its record get their foods
// this way).
bool recordFoodsHeld(const std::string& writablePath, const OwnedList& foods, std::int64_t now);

} // namespace game
