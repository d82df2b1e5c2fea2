// The practice game: the pages of the tutorial over the fixed board, the two shots the script
// fires itself, and the way back to the pot screen after the last page.
#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogLayer.h"
#include "game/dialogs/TutorialLayer.h"
#include "game/puzzle/PuzzleScreen.h"

namespace game {

void PuzzleScreen::showTutorialLayer() {
    if (leaving_) {
        return;
    }
    engine::RefPtr<TutorialLayer> page = TutorialLayer::create(
        "", this, [this](engine::Node* sender) { nextTutorial(sender); }, script_.step());
    if (page) {
        addChild(page, DialogLayer::kOpenerZ, kTutorialPageTag);
    }
}

void PuzzleScreen::nextTutorial(engine::Node*) {
    const PuzzleTutorialScript::Turn turn = script_.next();
    if (turn.shot) {
        setTouchJewel(turn.shot->x, turn.shot->y);
    }
    if (turn.finished) {
        tutorialEnd();
    }
}

void PuzzleScreen::tutorialEnd() {
    if (leaving_) {
        return;
    }
    // The practice game's coins are not kept.
    engine::Preferences& prefs = engine::Director::get()->preferences();
    prefs.setIntegerForKey(keys::kAlreadyTutorial, 1);
    prefs.flush();
    leaveTo();
}

} // namespace game
