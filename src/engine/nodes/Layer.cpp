/*
 * Ties a layer's touch and key registrations to its time in the running scene. The setters store
 * the new value and act on the host at once only while the layer is running; otherwise entering
 * the scene registers whatever is enabled by then. Without a host the flags are still kept and
 * nothing is registered.
 */
#include "engine/nodes/Layer.h"

#include "engine/nodes/SceneHost.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer = makeRef<Layer>();
    layer->init();
    return layer;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Without a host the content size stays as it was.
    if (SceneHost* host = SceneHost::get()) {
        setContentSize(host->getWinSize());
    }
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    refreshRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    refreshRegistration();
}

// Priority and swallowing are handed over only at registration, so a running layer has to register
// again for a change to count. This goes through the virtual method, so an override keeps its own
// way of registering.
void Layer::refreshRegistration() {
    if (isRunning() && touchEnabled_) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) {
        return;
    }
    keypadEnabled_ = enabled;
    if (SceneHost* host = SceneHost::get(); host && isRunning()) {
        if (enabled) {
            host->addKeypadHandler(this);
        } else {
            host->removeKeypadHandler(this);
        }
    }
}

void Layer::registerWithTouchDispatcher() {
    if (SceneHost* host = SceneHost::get()) {
        host->addTouchHandler(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    if (SceneHost* host = SceneHost::get()) {
        host->removeTouchHandler(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    if (SceneHost* host = SceneHost::get(); host && keypadEnabled_) {
        host->addKeypadHandler(this);
    }
    Node::onEnter();
}

// The flags tell what to undo, as the setters keep the registrations in step with them while the
// layer runs.
void Layer::onExit() {
    if (touchEnabled_) {
        unregisterFromTouchDispatcher();
    }
    if (SceneHost* host = SceneHost::get(); host && keypadEnabled_) {
        host->removeKeypadHandler(this);
    }
    Node::onExit();
}

} // namespace engine
