#pragma once

#include "game/services/Ui.h"

namespace engine {
class Node;
}

namespace game {

// The puzzle tab of the main screens' footers (other than the pot screen's): the ready dialog
// over the screen, and the switch to the puzzle when the player starts.
namespace puzzle_tab {

// The button sound and the ready dialog over `screen` at the dialogs' z-order; `start` runs
// when the player accepts, `close` when the dialog closes without a game.
void open(engine::Node* screen, Callback start, Callback close);

// To the puzzle: the director resumed, "viewMode" := 0, a 1 s fade.
void gotoPuzzle();

} // namespace puzzle_tab

} // namespace game
