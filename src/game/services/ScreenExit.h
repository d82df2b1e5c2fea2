#pragma once

#include "game/services/Sound.h"

#include <functional>

namespace game {

// A main screen's way to another screen: the first switch wins and every later tap on a tab,
// while the fade runs, does nothing.
class ScreenExit {
public:
    bool isLeaving() const { return leaving_; }

    static constexpr const char* kMenuSound = sound::kMenu;

    // When the screen is not leaving yet: the effect plays (the footer's unless said) and `go`
    // runs the switch. False when a switch is already under way.
    bool leave(const std::function<void()>& go, const char* effect = kMenuSound);
    // A footer tab: as above, then one of the navigator's switches (`Navigator::gotoFront` and
    // its neighbours).
    bool leaveTo(void (*go)());

private:
    bool leaving_ = false;
};

} // namespace game
