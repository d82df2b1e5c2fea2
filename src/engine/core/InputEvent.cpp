/*
 * Prints the kind of an input event as its bare enumerator name, so streams show a word instead of
 * a number.
 */
#include "engine/core/InputEvent.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, InputEvent::Kind value) {
    // There is no default case, so a compiler that checks switches over enums can point out an
    // enumerator added without a name here.
    switch (value) {
    case InputEvent::Kind::TouchBegan:
        return out << "TouchBegan";
    case InputEvent::Kind::TouchMoved:
        return out << "TouchMoved";
    case InputEvent::Kind::TouchEnded:
        return out << "TouchEnded";
    case InputEvent::Kind::Back:
        return out << "Back";
    case InputEvent::Kind::Escape:
        return out << "Escape";
    case InputEvent::Kind::Menu:
        return out << "Menu";
    case InputEvent::Kind::Accept:
        return out << "Accept";
    case InputEvent::Kind::Scroll:
        return out << "Scroll";
    case InputEvent::Kind::Fullscreen:
        return out << "Fullscreen";
    case InputEvent::Kind::JumpClock:
        return out << "JumpClock";
    case InputEvent::Kind::Background:
        return out << "Background";
    case InputEvent::Kind::Foreground:
        return out << "Foreground";
    case InputEvent::Kind::Close:
        return out << "Close";
    case InputEvent::Kind::RendererReset:
        return out << "RendererReset";
    case InputEvent::Kind::Redraw:
        return out << "Redraw";
    }
    // Reached only by a value outside the enumerators: 15, cast to Kind, prints as
    // InputEvent::Kind(15).
    return out << "InputEvent::Kind(" << static_cast<int>(value) << ")";
}

} // namespace engine
