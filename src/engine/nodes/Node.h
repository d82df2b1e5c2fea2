#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DrawList;

// What a node passes to its children while the tree is drawn.
struct DrawState {
    DrawList& list;
    int& counter;               // numbers nodes in drawing order
    AffineTransform transform;  // node space to design points
    std::uint8_t opacity = 255; // what the parent passes down (255 unless it cascades)
    Color3B color;              // likewise for the tint
};

// The base of everything in a scene: a transform, children in (z, insertion) order, actions
// and timers that run while the node is in the running scene, and touch and key hooks.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    using TimerCallback = std::function<void(float dt)>;

    static RefPtr<Node> create();

    Node();
    ~Node() override;

    // Second-stage set-up called by the create functions; false means the node is unusable.
    virtual bool init() { return true; }

    // --- tree ---
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int zOrder);
    void addChild(const RefPtr<Node>& child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Removing with cleanup stops the child's actions and timers as well.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    // --- properties ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    // Whether children take this node's opacity (or tint) on top of their own.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // When set, the position names the lower-left corner whatever the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // --- transforms ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The node's rectangle in its parent's space.
    Rect boundingBox() const;
    // Whether this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // --- life cycle (called by the tree; overrides must call the base) ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and timer of this node and its descendants.
    void cleanup();

    // --- actions ---
    Action* runAction(const RefPtr<Action>& action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers (run while the node is in the running scene and the director is not paused) ---
    // Calls `callback` every `interval` seconds (every frame for 0) after `delay`, `repeat`
    // extra times after the first call (kRepeatForever for no end). The key names the timer:
    // scheduling a key again replaces it.
    void schedule(const std::string& key, TimerCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Stops (and resumes) this node's own actions and timers; the director's pause stops all.
    void pauseSchedulerAndActions() { selfPaused_ = true; }
    void resumeSchedulerAndActions() { selfPaused_ = false; }

    // --- touches and keys (reached only through a registration with the touch dispatcher) ---
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // The mouse wheel over `location` (design points), `lines` notches away from the player;
    // true takes it from the handlers after this one.
    virtual bool onScroll(Vec2 location, float lines);
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    // --- drawing ---
    // Adds this node and its children to the draw list, children below z 0 first.
    virtual void visit(DrawState& state);
    // Draws this node alone; `transform` maps node space to design points.
    virtual void draw(DrawList& list, const AffineTransform& transform, Color4B displayed);
    // Position of the node in the last draw or touch walk (later is on top).
    int getDrawOrder() const { return drawOrder_; }
    // Numbers this subtree in drawing order, without drawing it.
    void assignDrawOrder(int& counter);

    // --- for the director ---
    bool hasScheduledWork() const { return !timers_.empty() || !actions_.empty(); }
    bool isSelfPaused() const { return selfPaused_; }
    // True when a timer's callback ran.
    bool tickTimers(float dt);
    // What a tick of the actions did: an action that is not ambient ran (`moved`), or any
    // action stepped (`stepped`; an ambient one that only kept the time did not).
    struct ActionTick {
        bool moved = false;
        bool stepped = false;
    };
    // Steps the running actions; ambient ones only when `ambientDue`, else they keep the time.
    ActionTick tickActions(float dt, bool ambientDue = true);
    // Seconds of frame time until this node's timers or actions next do something: 0 while an
    // action that is not ambient runs (it moves every frame), a timer waits to start counting,
    // or an ambient action has not taken its first step. Ambient actions otherwise step on the
    // director's beat, so they only set `ambient`. A very large number when nothing is due.
    float secondsUntilDue(bool& ambient) const;
    // Collects the running nodes of this subtree that have timers or actions.
    void collectActive(std::vector<RefPtr<Node>>& out);

protected:
    // Computes the displayed colour (tint and opacity) from what the parent passes down.
    Color4B displayedColor(const DrawState& state) const;
    void markTransformDirty() { transformDirty_ = true; }

private:
    struct Timer {
        std::string key;
        TimerCallback callback;
        float interval = 0;
        float elapsed = 0;
        float delay = 0;
        unsigned repeatsLeft = 0;
        bool forever = true;
        bool useDelay = false;
        bool cancelled = false;
        bool firstTick = true;
    };

    void insertChild(const RefPtr<Node>& child, int zOrder);
    void detachChild(size_t index, bool cleanup);
    void compactTimers();
    void compactActions();

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    int drawOrder_ = 0;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool running_ = false;
    // Between the end of the entry transition and the start of the exit one: a child added
    // now is told at once that its entry is over; one added during a fade hears it at its end.
    bool transitionFinished_ = false;
    bool selfPaused_ = false;

    std::vector<RefPtr<Action>> actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    int tickingDepth_ = 0; // timers or actions are being walked; compact afterwards
};

} // namespace engine
