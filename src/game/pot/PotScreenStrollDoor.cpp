// The way from the street outside the shop to the stroll: the signpost, its question and the
// switch, which waits for the judge like every other.
#include "game/dialogs/DialogLayer.h"
#include "game/pot/PotScreen.h"
#include "game/pot/StrollDoor.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"
#include "game/stroll/StrollStartLayer.h"

namespace game {

void PotScreen::showStrollDoor() {
    // A menu of its own claims the touch that starts on it, so a swipe from the signpost
    // collects nothing outside, and it opens only when the finger lifts on it.
    const engine::Vec2 at = StrollDoor::position(origin_, visible_);
    ui::showMenu(
        this, StrollDoor::kTag, StrollDoor::kPicture, StrollDoor::kPicture, StrollDoor::kZ,
        [this](engine::Node*) { openStroll(); }, at.x, at.y, StrollDoor::kSize.width,
        StrollDoor::kSize.height);
}

void PotScreen::openStroll() {
    if (popupOpen_ || leaving_) {
        return;
    }
    sound::playEffect(DialogLayer::kButtonSound);
    popupOpen_ = true;
    addConfirmation(StrollStartLayer::create(
        "", this, [this](engine::Node*) { gotoStroll(); },
        [this](engine::Node*) { returnGame(); }));
}

void PotScreen::gotoStroll() {
    requestSwitch(Switch::Stroll);
}

} // namespace game
