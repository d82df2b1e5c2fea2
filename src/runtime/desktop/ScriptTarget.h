#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>

namespace runtime {

// What a script drives: the running app as a player and a developer would.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    virtual void touchBegan(engine::Vec2 location) = 0;
    virtual void touchMoved(engine::Vec2 location) = 0;
    virtual void touchEnded(engine::Vec2 location) = 0;
    virtual void keyBack() = 0;
    // The desktop's Escape key: closes the topmost dialog that can be closed, else the back key.
    virtual void keyEscape() = 0;
    // The desktop's Enter key: presses the topmost dialog's OK button.
    virtual void keyEnter() = 0;
    virtual void keyMenu() = 0;
    // The mouse wheel at a point, `lines` notches away from the player.
    virtual void wheel(engine::Vec2 location, float lines) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Moves the wall clock only; frame time does not jump.
    virtual void jumpClock(std::int64_t seconds) = 0;
    // Saves what the last frame showed; false when the file could not be written.
    virtual bool screenshot(const std::string& path) = 0;
    // Ends the game the way the player would.
    virtual void quit() = 0;
};

} // namespace runtime
