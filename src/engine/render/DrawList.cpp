/*
 * Writes the two drawing enums to a stream as readable words, one switch for each, with a numeric
 * form for values outside the enumerators.
 */
#include "engine/render/DrawList.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, TextAlignment value) {
    switch (value) {
    case TextAlignment::Left:
        return out << "Left";
    case TextAlignment::Center:
        return out << "Center";
    case TextAlignment::Right:
        return out << "Right";
    }
    // Every case returns, so only a value cast from another number gets here: 7 prints as
    // "TextAlignment(7)".
    return out << "TextAlignment(" << static_cast<int>(value) << ")";
}

std::ostream& operator<<(std::ostream& out, DrawCommand::Kind value) {
    switch (value) {
    case DrawCommand::Kind::Quad:
        return out << "Quad";
    case DrawCommand::Kind::Text:
        return out << "Text";
    case DrawCommand::Kind::PushClip:
        return out << "PushClip";
    case DrawCommand::Kind::PopClip:
        return out << "PopClip";
    }
    return out << "DrawCommand::Kind(" << static_cast<int>(value) << ")";
}

} // namespace engine
