#include "game/puzzle/PuzzleTab.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/puzzle/PuzzleReadyLayer.h"

namespace game::puzzle_tab {

void open(engine::Node* screen, Manager::Callback start, Manager::Callback close) {
    Manager::getInstance()->playEffect(DialogLayer::kButtonSound);
    screen->addChild(PuzzleReadyLayer::create("", screen, std::move(start), std::move(close)),
                     DialogLayer::kOpenerZ);
}

void gotoPuzzle() {
    engine::Director* director = engine::Director::get();
    director->resume();
    Manager* manager = Manager::getInstance();
    manager->hideBanner();
    auto& prefs = director->preferences();
    prefs.setIntegerForKey(keys::kViewMode, 0);
    prefs.flush();
    manager->switchTo(Screen::Puzzle);
}

} // namespace game::puzzle_tab
