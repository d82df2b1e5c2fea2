/*
 * Lets one switch per object through, because the flag it sets is not cleared here.
 */
#include "game/services/ScreenExit.h"

#include "game/services/Manager.h"

namespace game {

bool ScreenExit::leave(const std::function<void()>& go, const char* sound) {
    if (leaving_) {
        return false;
    }
    Manager* manager = Manager::getInstance();
    manager->hideBanner();
    manager->playEffect(sound);
    // Set before the switch runs, so a second call made from inside it is refused.
    leaving_ = true;
    go();
    return true;
}

bool ScreenExit::leaveTo(void (Manager::*go)()) {
    return leave([go] {
        Manager* manager = Manager::getInstance();
        manager->hideAdIcon("adIcon1");
        (manager->*go)();
    });
}

} // namespace game
