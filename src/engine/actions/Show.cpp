/*
 * Sets the target visible on update, and does nothing when there is no target.
 */
#include "engine/actions/Show.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<Show> Show::create() {
    return makeRef<Show>();
}

void Show::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

} // namespace engine
