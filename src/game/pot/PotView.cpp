/*
 * Prints a PotView by name; a value outside the enum keeps its number, as in PotView(7).
 */
#include "game/pot/PotView.h"

#include <ostream>

namespace game {

std::ostream& operator<<(std::ostream& out, PotView value) {
    switch (value) {
    case PotView::Front:
        return out << "Front";
    case PotView::Back:
        return out << "Back";
    }
    return out << "PotView(" << static_cast<int>(value) << ")";
}

} // namespace game
