/*
 * Lets one switch through per object: the flag is set once and never cleared.
 */
#include "game/services/ScreenExit.h"

#include "game/services/Sound.h"

namespace game {

bool ScreenExit::leave(const std::function<void()>& go, const char* effect) {
    if (leaving_) {
        return false;
    }
    sound::playEffect(effect);
    // Set before `go`, so a call made from within it is refused.
    leaving_ = true;
    go();
    return true;
}

bool ScreenExit::leaveTo(void (*go)()) {
    return leave(go);
}

} // namespace game
