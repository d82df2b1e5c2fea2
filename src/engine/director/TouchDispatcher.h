#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;

// Targeted single-touch dispatch. A handler sees touch-began in priority order (lower first;
// among equal priorities the node drawn on top first); one that claims it gets the moves and
// the end, and a swallowing claimant hides the touch from the handlers after it.
class TouchDispatcher {
public:
    // The dispatcher does not own handlers: a node removes itself when it leaves the scene.
    void addHandler(Node* node, int priority, bool swallows);
    void removeHandler(Node* node);
    bool hasHandler(const Node* node) const;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // `root` is numbered in drawing order first, to rank handlers of equal priority.
    void touchBegan(Node* root, Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);
    // The mouse wheel at a point: offered to the handlers in the order of a touch until one
    // takes it. `lines` is positive away from the player (towards the list's top). True when
    // one took it.
    bool scroll(Node* root, Vec2 location, float lines);

private:
    struct Handler {
        Node* node;
        int priority;
        bool swallows;
        std::uint64_t serial; // registration order, the last tie-breaker
    };

    const Handler* find(const Node* node) const;
    // The handlers in the order they see a touch; numbers `root` in drawing order first.
    std::vector<Handler> inOrder(Node* root) const;

    std::vector<Handler> handlers_;
    std::vector<RefPtr<Node>> claimed_;
    std::uint64_t nextSerial_ = 0;
    bool enabled_ = true;
};

} // namespace engine
