#pragma once

#include "engine/core/Geometry.h"

#include <iosfwd>

namespace engine {

// What the desktop window reports to the runtime, already in the game's terms.
struct WindowEvent {
    enum class Kind {
        TouchBegan,    // the mouse button went down (the one touch)
        TouchMoved,    // moved while pressed
        TouchEnded,    // released
        Back,          // Backspace: the phone's back key
        Escape,        // Escape: closes the topmost dialog that can be closed, else the back key
        Menu,          // F1: the menu key
        Accept,        // Enter: presses the topmost dialog's OK button
        Scroll,        // the mouse wheel, `lines` notches away from the player at `location`
        Fullscreen,    // F11 or Alt+Enter: the window switches itself, the game never sees it
        JumpClock,     // F5: the developer moves the wall clock ahead (with --dev only)
        Background,    // minimised or hidden
        Foreground,    // restored or shown again
        Close,         // the window was closed
        RendererReset, // the graphics context lost its textures
        Redraw,        // the window lost what it showed (uncovered, resized)
    };

    Kind kind = Kind::Close;
    Vec2 location;   // design points, for touches and the wheel
    float lines = 0; // for Scroll
};

// Where the window sits on the desktop and how large it is, in the desktop's units; kept
// between runs.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, WindowEvent::Kind value);

} // namespace engine
