#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A full-screen node that can take touches and keys. Touches are claimed one by one through the
// scene host (the director's touch dispatcher) at the layer's priority while the layer is in the
// running scene.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower priorities see a touch first. Changing it re-registers a running layer.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Back and menu keys reach keyBackClicked / keyMenuClicked while enabled.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    // Registers with the touch dispatcher; dialogs override it to claim touches their own way.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

private:
    void refreshRegistration();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
};

} // namespace engine
