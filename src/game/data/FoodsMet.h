#pragma once

#include <span>
#include <string>

namespace game {

// Records foods the player has come to hold in the food album ("albsub.plist"): each id not
// listed yet is added with the second it was first held. One call per change of the food
// stock, from wherever a food comes (bought, collected outside, given with a letter, brought
// back from a stroll). Returns false only when the file had to change and could not be written.
bool recordFoodsMet(const std::string& writablePath, std::span<const int> foodIds, int now);

} // namespace game
