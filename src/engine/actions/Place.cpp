/*
 * Sets the target's position to the stored one on update, in one step, if there is a target.
 */
#include "engine/actions/Place.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<Place> Place::create(Vec2 position) {
    return makeRef<Place>(position);
}

Place::Place(Vec2 position) : position_(position) {}

void Place::update(float) {
    if (Node* target = getTarget()) {
        target->setPosition(position_);
    }
}

} // namespace engine
