/*
 * Runs the scene tree: a node owns its children through counted references, while each child
 * points back with a plain parent pointer. Joining or leaving a running parent drives the enter
 * and exit callbacks down the subtree, and these set the flags that let timers and actions tick.
 * Ticking can run arbitrary callbacks, so stopped work is only marked and is erased once no tick
 * is in progress. Property setters mark a cached local transform as stale, and world conversions
 * and drawing combine these along the parent chain. Children are kept sorted by z-order, which
 * drawing and draw-order numbering both rely on.
 */
#include "engine/nodes/Node.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

RefPtr<Node> Node::create() {
    RefPtr<Node> node = makeRef<Node>();
    node->init();
    return node;
}

Node::Node() = default;

// Children may outlive this node through references held elsewhere, so their parent pointers are
// cleared to keep them from dangling.
Node::~Node() {
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

// --- tree ---

void Node::addChild(const RefPtr<Node>& child) {
    addChild(child, child ? child->zOrder_ : 0);
}

// Does nothing for a null child, one that already has a parent, or the node itself; a child must
// be detached before it can move. The parent pointer is set before onEnter so the callback can
// already reach its ancestors. A child joining after the transition has finished gets both
// callbacks at once, catching up with its siblings.
void Node::addChild(const RefPtr<Node>& child, int zOrder) {
    if (!child || child->parent_ != nullptr || child.get() == this) {
        return;
    }
    insertChild(child, zOrder);
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// The tag is set before the insertion so that the child's onEnter already sees it.
void Node::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    if (child) {
        child->tag_ = tag;
    }
    addChild(child, zOrder);
}

void Node::insertChild(const RefPtr<Node>& child, int zOrder) {
    child->zOrder_ = zOrder;
    // upper_bound places the child after those of equal z-order, so later additions draw on top.
    // With orders -1, 0, 0, 2, a new 0 goes in at index 3.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const RefPtr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

// The index must be valid. The exit callbacks and cleanup run while the parent pointer is still
// set, so they can still use the parent; only then is the link cut and the entry erased.
void Node::detachChild(size_t index, bool cleanupChild) {
    RefPtr<Node> child = children_[index]; // keeps it alive through its exit callbacks
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // The exit callbacks may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanupChild);
    }
}

void Node::removeAllChildren(bool cleanupChild) {
    // Emptiness and size are read again on each pass because exit callbacks may add or remove
    // children.
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanupChild);
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) {
        parent_->removeChild(this, cleanupSelf);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            // The extra reference keeps the child alive between the erase and the insertion. It
            // neither exits nor enters, and it lands after its siblings of the same new z-order.
            RefPtr<Node> held = children_[i];
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            insertChild(held, zOrder);
            return;
        }
    }
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        // The parent has to do the move, since changing the number alone would leave its child
        // list unsorted.
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

// --- properties ---

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformDirty_ = true;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
    transformDirty_ = true;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = true;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

// --- transforms ---

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) {
        return transform_;
    }
    Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 origin = position_;
    if (ignoreAnchor_) {
        // Cancels the anchor's shift, so the unrotated, unscaled lower-left corner lands on the
        // position; rotation and scale still pivot on the anchor.
        origin += anchorPoints;
    }
    // Clockwise rotation in a y-up space.
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    AffineTransform t;
    // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees and scale 1, a =
    // 0 and b = -1, so (1, 0) turns to (0, -1), which is clockwise.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chosen so that the anchor maps exactly onto the origin. A 100 by 40 node anchored at (0.5,
    // 0.5) and placed at (200, 100), without rotation or scaling, gets tx = 150 and ty = 80.
    t.tx = origin.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = origin.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // Each ancestor is multiplied on the left, so the node's own transform applies first and
        // the root's last.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children are visited: a child added by one of their callbacks is then entered
    // by addChild, and is not in the copy below, so it enters once. The parent check skips
    // children removed meanwhile.
    running_ = true;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onExit();
        }
    }
    // Cleared after the children have exited, so a child removed by a sibling's callback still
    // gets its exit calls from detachChild.
    running_ = false;
    transitionFinished_ = false;
}

void Node::cleanup() {
    // Stops the work of the whole subtree. Removal without cleanup leaves timers and actions
    // attached, and they can tick again once the node re-enters.
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        child->cleanup();
    }
}

// --- actions ---

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) {
        return nullptr;
    }
    actions_.push_back(action);
    action->startWithTarget(this);
    return action.get();
}

// An action counts as this node's only while its target is this node. Entries that no longer match
// may linger in the list during a tick, so every lookup tests the target as well.
void Node::stopAction(Action* action) {
    for (auto& held : actions_) {
        if (held.get() == action && held->getTarget() == this) {
            held->stop();
        }
    }
    compactActions();
}

void Node::stopActionByTag(int tag) {
    for (auto& held : actions_) {
        if (held->getTag() == tag && held->getTarget() == this) {
            held->stop();
            break;
        }
    }
    compactActions();
}

void Node::stopAllActions() {
    // Iterates over a copy so that changes to the list during a stop cannot disturb the loop.
    std::vector<RefPtr<Action>> running = actions_;
    for (auto& held : running) {
        if (held->getTarget() == this) {
            held->stop();
        }
    }
    compactActions();
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& held : actions_) {
        if (held->getTag() == tag && held->getTarget() == this) {
            return held.get();
        }
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(),
                      [this](const auto& a) { return a->getTarget() == this; }));
}

Node::ActionTick Node::tickActions(float dt, bool ambientDue) {
    RefPtr<Node> self(this); // an action may remove this node from its last owner
    ++tickingDepth_;
    ActionTick tick;
    // The count is fixed up front, so actions added during this pass wait for the next one. The
    // loop also ends as soon as the node stops running.
    size_t count = actions_.size();
    for (size_t i = 0; i < count && i < actions_.size() && running_; ++i) {
        RefPtr<Action> action = actions_[i];
        if (action->getTarget() != this) {
            continue;
        }
        if (!action->isAmbient()) {
            // An ordinary action reports both movement and a step; an ambient one reports only a
            // step, and only when it was not held back.
            tick.moved = tick.stepped = true;
            action->step(dt);
        } else if (ambientDue || !action->canHoldBack()) {
            tick.stepped = true;
            // The step covers the time taken back from earlier held-back frames as well as this
            // frame.
            action->step(dt + action->takeHeldBack());
        } else {
            action->holdBack(dt);
        }
        // The step may itself have stopped the action, so the target is tested again before
        // finishing it.
        if (action->getTarget() == this && action->isDone()) {
            action->stop();
        }
    }
    --tickingDepth_;
    compactActions();
    return tick;
}

// Gives the shortest wait until this node needs a tick, or the largest float when nothing limits
// it. The flag is only ever raised, never cleared, so the caller must initialise it.
float Node::secondsUntilDue(bool& ambient) const {
    float due = std::numeric_limits<float>::max();
    for (const auto& timer : timers_) {
        if (timer->cancelled) {
            continue;
        }
        if (timer->firstTick) {
            // A new timer needs a tick before it begins to count, so there is no waiting.
            return 0;
        }
        const float wait = timer->useDelay ? timer->delay : timer->interval;
        // An interval of 2 with 0.5 elapsed leaves 1.5; an overdue timer gives 0 rather than a
        // negative wait.
        due = std::min(due, std::max(wait - timer->elapsed, 0.0f));
    }
    for (const auto& action : actions_) {
        if (action->getTarget() != this) {
            continue;
        }
        if (!action->isAmbient() || !action->canHoldBack()) {
            return 0;
        }
        ambient = true;
    }
    return due;
}

void Node::compactActions() {
    // Erasing now would shift the entries under a running loop's index. The depth is shared by
    // timer and action ticks and counts nested ones, so only the outermost tick lets the erase
    // happen.
    if (tickingDepth_ > 0) {
        return;
    }
    std::erase_if(actions_, [this](const RefPtr<Action>& a) { return a->getTarget() != this; });
}

// --- timers ---

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat,
                    float delay) {
    // Scheduling a key again replaces its earlier timer, with the count starting afresh.
    unschedule(key);
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(interval, 0.0f);
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->forever = repeat == kRepeatForever;
    // The repeat count is the number of extra calls: 0 fires once, 2 fires three times.
    timer->repeatsLeft = timer->forever ? 0 : repeat + 1;
    timers_.push_back(std::move(timer));
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    for (auto& timer : timers_) {
        if (timer->key == key) {
            // Only marked here, because a callback may unschedule itself and its function object
            // must survive until it returns.
            timer->cancelled = true;
        }
    }
    compactTimers();
}

void Node::unscheduleAllSelectors() {
    for (auto& timer : timers_) {
        timer->cancelled = true;
    }
    compactTimers();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->cancelled && t->key == key; });
}

namespace {
const std::string kUpdateKey = "update";
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, [this](float dt) { update(dt); });
    timers_.back()->firstTick = false; // update runs from the very next frame
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

bool Node::tickTimers(float dt) {
    RefPtr<Node> self(this); // a timer may remove this node from its last owner
    ++tickingDepth_;
    bool fired = false;
    size_t count = timers_.size();
    for (size_t i = 0; i < count && i < timers_.size() && running_; ++i) {
        // Timers are held by pointer, so this reference stays valid even when a callback schedules
        // more and the vector reallocates.
        Timer& timer = *timers_[i];
        if (timer.cancelled) {
            continue;
        }
        // A timer starts counting on the frame after it was scheduled.
        if (timer.firstTick) {
            timer.firstTick = false;
            continue;
        }
        timer.elapsed += dt;
        float due = timer.useDelay ? timer.delay : timer.interval;
        if (timer.elapsed < due) {
            continue;
        }
        float elapsed = timer.elapsed;
        // The initial delay carries its overshoot into the first interval; later firings start
        // again from 0. With delay 1, interval 0.5 and steps of 0.4, it fires at 1.2, keeps 0.2,
        // then fires at 0.6. A late timer fires once per tick, without catching up.
        timer.elapsed = timer.useDelay ? timer.elapsed - timer.delay : 0;
        timer.useDelay = false;
        if (!timer.forever && --timer.repeatsLeft == 0) {
            // The timer's state is settled before the callback runs, so on the last call the key
            // already reads as unscheduled and can be scheduled anew.
            timer.cancelled = true;
        }
        fired = true;
        timer.callback(elapsed);
    }
    --tickingDepth_;
    compactTimers();
    return fired;
}

void Node::compactTimers() {
    if (tickingDepth_ > 0) {
        return;
    }
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

void Node::collectActive(std::vector<RefPtr<Node>>& out) {
    if (!running_) {
        return;
    }
    // Pausing affects this node alone; its children are still collected. The list holds
    // references, so collected nodes survive removal during the ticks that follow.
    if (!selfPaused_ && hasScheduledWork()) {
        out.emplace_back(this);
    }
    for (auto& child : children_) {
        child->collectActive(out);
    }
}

// --- touches ---

bool Node::onTouchBegan(Touch&) {
    return false;
}
void Node::onTouchMoved(Touch&) {}
void Node::onTouchEnded(Touch&) {}
void Node::onTouchCancelled(Touch&) {}

bool Node::onScroll(Vec2, float) {
    return false;
}

// --- drawing ---

Color4B Node::displayedColor(const DrawState& state) const {
    auto mix = [](std::uint8_t own, std::uint8_t inherited) {
        // Adding 127 rounds to the nearest value: 200 under 150 gives 30127 / 255 = 118. A factor
        // of 255 leaves the other value unchanged.
        return static_cast<std::uint8_t>((own * inherited + 127) / 255);
    };
    return {mix(color_.r, state.color.r), mix(color_.g, state.color.g),
            mix(color_.b, state.color.b), mix(opacity_, state.opacity)};
}

void Node::visit(DrawState& state) {
    if (!visible_) {
        return;
    }
    AffineTransform world = state.transform * nodeToParentTransform();
    Color4B displayed = displayedColor(state);
    // Without cascading, children start from full opacity or white, so this node's own and
    // inherited values both stop here.
    DrawState childState{
        state.list, state.counter, world, cascadeOpacity_ ? displayed.a : std::uint8_t{255},
        cascadeColor_ ? Color3B{displayed.r, displayed.g, displayed.b} : colors::white};
    size_t i = 0;
    // The sorted list lets one index split the drawing: negative z-orders go behind this node, the
    // rest in front.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(childState);
    }
    drawOrder_ = ++state.counter;
    draw(state.list, world, displayed);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(childState);
    }
}

void Node::draw(DrawList&, const AffineTransform&, Color4B) {}

// Walks in the same order as visit and must stay in step with it, or touch ranking would disagree
// with the picture. It draws nothing and numbers hidden nodes too. From a counter of 0, a node
// with children at -1 and 0 numbers them 1 and 3 and itself 2.
void Node::assignDrawOrder(int& counter) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->assignDrawOrder(counter);
    }
    drawOrder_ = ++counter;
    for (; i < children_.size(); ++i) {
        children_[i]->assignDrawOrder(counter);
    }
}

} // namespace engine
