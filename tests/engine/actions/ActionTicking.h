#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"

namespace actions_test {

// A node in a running tree, as actions only tick while their node runs.
inline engine::RefPtr<engine::Node> runningNode() {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->onEnter();
    return node;
}

// Ticks a node's actions for a number of frames the way the director does: the node is held
// for the frame, so a call-back may remove it from its parent.
inline void tick(engine::Node* node, float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        engine::RefPtr<engine::Node> held(node);
        held->tickActions(dt);
    }
}

} // namespace actions_test
