/*
 * Keeps a flat list of touch handlers and routes one touch at a time through it. A began touch is
 * offered in ranked order and the nodes that claim it are recorded; the moves and the end or
 * cancel then go to those claimants alone, so a began has to come first. Scrolling uses the same
 * ranking but records no claim. Callbacks may change the registrations, so a pass runs over copies
 * and looks each node up again before calling it.
 */
#include "engine/director/TouchDispatcher.h"

#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addHandler(Node* node, int priority, bool swallows) {
    // Dropping an earlier entry keeps one per node: adding again replaces the priority and
    // swallowing and takes a new serial.
    removeHandler(node);
    handlers_.push_back({node, priority, swallows, nextSerial_++});
}

void TouchDispatcher::removeHandler(Node* node) {
    std::erase_if(handlers_, [node](const Handler& h) { return h.node == node; });
}

bool TouchDispatcher::hasHandler(const Node* node) const {
    return find(node) != nullptr;
}

// The result points into handlers_, so it holds only until the list next changes.
const TouchDispatcher::Handler* TouchDispatcher::find(const Node* node) const {
    for (const auto& handler : handlers_) {
        if (handler.node == node) {
            return &handler;
        }
    }
    return nullptr;
}

std::vector<TouchDispatcher::Handler> TouchDispatcher::inOrder(Node* root) const {
    if (root) {
        int counter = 0;
        root->assignDrawOrder(counter);
    }
    std::vector<Handler> order = handlers_;
    // Of priorities -128 and 0, -128 goes first; of two handlers at 0 with draw orders 3 and 7,
    // the 7 goes first. Equal draw orders fall back to the later registration.
    std::stable_sort(order.begin(), order.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) {
            return a.priority < b.priority;
        }
        if (a.node->getDrawOrder() != b.node->getDrawOrder()) {
            return a.node->getDrawOrder() > b.node->getDrawOrder();
        }
        return a.serial > b.serial;
    });
    return order;
}

void TouchDispatcher::touchBegan(Node* root, Touch& touch) {
    // Cleared before the enabled check, so old claims go even while disabled. Disabling during a
    // touch does not stop its moves or end.
    claimed_.clear();
    if (!enabled_) {
        return;
    }
    std::vector<Handler> order = inOrder(root);
    // Hold every handler: a callback may remove (and so release) another one.
    std::vector<RefPtr<Node>> held;
    held.reserve(order.size());
    for (const auto& handler : order) {
        held.emplace_back(handler.node);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const Handler* current = find(order[i].node);
        if (current == nullptr || !order[i].node->isRunning()) {
            continue;
        }
        // Copied before the callback, which may change handlers_ and leave `current` dangling.
        bool swallows = current->swallows;
        if (order[i].node->onTouchBegan(touch)) {
            claimed_.push_back(held[i]);
            if (swallows) {
                break;
            }
        }
    }
}

bool TouchDispatcher::scroll(Node* root, Vec2 location, float lines) {
    if (!enabled_) {
        return false;
    }
    std::vector<Handler> order = inOrder(root);
    std::vector<RefPtr<Node>> held;
    held.reserve(order.size());
    for (const auto& handler : order) {
        held.emplace_back(handler.node);
    }
    for (const auto& node : held) {
        if (find(node.get()) != nullptr && node->isRunning() && node->onScroll(location, lines)) {
            return true;
        }
    }
    return false;
}

void TouchDispatcher::touchMoved(Touch& touch) {
    std::vector<RefPtr<Node>> claimed = claimed_;
    for (auto& node : claimed) {
        if (find(node.get()) != nullptr) {
            node->onTouchMoved(touch);
        }
    }
}

void TouchDispatcher::touchEnded(Touch& touch) {
    // The claims are taken out before any callback runs, so a touch begun from inside one keeps
    // its own.
    std::vector<RefPtr<Node>> claimed = std::move(claimed_);
    claimed_.clear();
    for (auto& node : claimed) {
        if (find(node.get()) != nullptr) {
            node->onTouchEnded(touch);
        }
    }
}

void TouchDispatcher::touchCancelled(Touch& touch) {
    std::vector<RefPtr<Node>> claimed = std::move(claimed_);
    claimed_.clear();
    for (auto& node : claimed) {
        if (find(node.get()) != nullptr) {
            node->onTouchCancelled(touch);
        }
    }
}

} // namespace engine
