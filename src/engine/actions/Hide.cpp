/*
 * Makes the target invisible on update and does nothing without a target.
 */
#include "engine/actions/Hide.h"

#include "engine/nodes/Node.h"

namespace engine {

RefPtr<Hide> Hide::create() {
    return makeRef<Hide>();
}

void Hide::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

} // namespace engine
