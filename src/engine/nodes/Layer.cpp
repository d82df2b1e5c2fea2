#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/director/TouchDispatcher.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer = makeRef<Layer>();
    layer->init();
    return layer;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* director = Director::get()) {
        setContentSize(director->getWinSize());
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
    if (Director* director = Director::get(); director && isRunning()) {
        if (enabled) {
            director->addKeypadHandler(this);
        } else {
            director->removeKeypadHandler(this);
        }
    }
}

void Layer::registerWithTouchDispatcher() {
    if (Director* director = Director::get()) {
        director->touchDispatcher().addHandler(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    if (Director* director = Director::get()) {
        director->touchDispatcher().removeHandler(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    if (Director* director = Director::get(); director && keypadEnabled_) {
        director->addKeypadHandler(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) {
        unregisterFromTouchDispatcher();
    }
    if (Director* director = Director::get(); director && keypadEnabled_) {
        director->removeKeypadHandler(this);
    }
    Node::onExit();
}

} // namespace engine
