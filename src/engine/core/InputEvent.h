#pragma once

#include "engine/core/Geometry.h"

#include <iosfwd>

namespace engine {

// What a runtime's window, page or phone reports to the game session, already in the game's
// terms: the desktop window, the browser's canvas and the phone's entry points all speak it.
struct InputEvent {
    enum class Kind {
        TouchBegan,    // a finger (the mouse button) went down: the one touch
        TouchMoved,    // moved while down
        TouchEnded,    // lifted
        Back,          // the phone's back key (Backspace, the browser's back button)
        Escape,        // closes the topmost dialog that can be closed, else the back key
        Menu,          // the phone's menu key (F1)
        Accept,        // presses the topmost dialog's OK button (Enter)
        Scroll,        // the mouse wheel, `lines` notches away from the player at `location`
        Fullscreen,    // F11 or Alt+Enter: the window switches itself, the game never sees it
        JumpClock,     // F5: the developer moves the wall clock ahead (the desktop's --dev)
        Background,    // the app left the screen (minimised, hidden, paused)
        Foreground,    // and came back
        Close,         // the window was closed
        RendererReset, // the graphics context lost its textures
        Redraw,        // the screen lost what it showed (uncovered, resized)
    };

    Kind kind = Kind::Close;
    Vec2 location;   // design points, for touches and the wheel
    float lines = 0; // for Scroll
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, InputEvent::Kind value);

} // namespace engine
