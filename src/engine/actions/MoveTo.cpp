/*
 * A MoveBy with a zero offset whose destination is the stored position, whatever the start.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return makeRef<MoveTo>(duration, position);
}

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}

} // namespace engine
