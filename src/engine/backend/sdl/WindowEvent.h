#pragma once

#include "engine/core/Geometry.h"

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
        JumpClock,     // F5: the developer moves the wall clock ahead
        Background,    // minimised or hidden
        Foreground,    // restored or shown again
        Close,         // the window was closed
        RendererReset, // the graphics context lost its textures
        Redraw,        // the window lost what it showed (uncovered, resized)
    };

    Kind kind = Kind::Close;
    Vec2 location; // design points, for touches
};

} // namespace engine
