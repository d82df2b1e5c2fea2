/*
 * Turns an event kind into its enumerator's name for a stream, each case returning at once, so
 * that the code after the switch is reached only by a value no case names.
 */
#include "engine/backend/sdl/WindowEvent.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, WindowEvent::Kind value) {
    switch (value) {
    case WindowEvent::Kind::TouchBegan:
        return out << "TouchBegan";
    case WindowEvent::Kind::TouchMoved:
        return out << "TouchMoved";
    case WindowEvent::Kind::TouchEnded:
        return out << "TouchEnded";
    case WindowEvent::Kind::Back:
        return out << "Back";
    case WindowEvent::Kind::Escape:
        return out << "Escape";
    case WindowEvent::Kind::Menu:
        return out << "Menu";
    case WindowEvent::Kind::Accept:
        return out << "Accept";
    case WindowEvent::Kind::Scroll:
        return out << "Scroll";
    case WindowEvent::Kind::Fullscreen:
        return out << "Fullscreen";
    case WindowEvent::Kind::JumpClock:
        return out << "JumpClock";
    case WindowEvent::Kind::Background:
        return out << "Background";
    case WindowEvent::Kind::Foreground:
        return out << "Foreground";
    case WindowEvent::Kind::Close:
        return out << "Close";
    case WindowEvent::Kind::RendererReset:
        return out << "RendererReset";
    case WindowEvent::Kind::Redraw:
        return out << "Redraw";
    }
    // A number cast to the enum without an enumerator of its own still prints readably: 99 gives
    // WindowEvent::Kind(99). As the switch has no default, a compiler that checks enum switches
    // can report a newly added kind left out above.
    return out << "WindowEvent::Kind(" << static_cast<int>(value) << ")";
}

} // namespace engine
