/*
 * Detaches the target from its parent on update; without a target nothing happens.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<RemoveSelf> RemoveSelf::create() {
    return makeRef<RemoveSelf>();
}

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) {
        target->removeFromParent(true);
    }
}

} // namespace engine
