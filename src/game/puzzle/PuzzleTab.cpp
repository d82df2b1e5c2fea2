/*
 * Leads from another screen to the puzzle in two separate steps: open() only shows the ready
 * dialog with the caller's callbacks, and gotoPuzzle() makes the switch.
 */
#include "game/puzzle/PuzzleTab.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/puzzle/PuzzleReadyLayer.h"
#include "game/services/Navigator.h"
#include "game/services/Sound.h"

namespace game::puzzle_tab {

void open(engine::Node* screen, Callback start, Callback close) {
    sound::playEffect(DialogLayer::kButtonSound);
    screen->addChild(PuzzleReadyLayer::create("", screen, std::move(start), std::move(close)),
                     DialogLayer::kOpenerZ);
}

void gotoPuzzle() {
    engine::Director* director = engine::Director::get();
    director->resume();
    auto& prefs = director->preferences();
    prefs.setIntegerForKey(keys::kViewMode, 0);
    // Written out before the switch, so the new mode is stored by the time the screen changes.
    prefs.flush();
    Navigator::switchTo(Screen::Puzzle);
}

} // namespace game::puzzle_tab
