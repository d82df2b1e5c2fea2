#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "support/EngineHarness.h"

#include <string>

// A layer that counts the touches reaching it and claims them all.
class TouchProbe : public engine::Layer {
public:
    explicit TouchProbe(int priority = 0) {
        init();
        setTouchPriority(priority);
        setTouchEnabled(true);
    }
    bool onTouchBegan(engine::Touch&) override {
        ++began;
        return true;
    }
    bool onScroll(engine::Vec2, float lines) override {
        scrolled += lines;
        return true;
    }
    int began = 0;
    float scrolled = 0; // wheel notches that reached the probe
};

// The engine harness with a scene holding one layer, for driving widgets by frames and taps at
// design points. Content files go into the temporary writable folder, the one search path.
class WidgetStage {
public:
    WidgetStage() {
        scene_ = engine::Scene::create();
        layer_ = engine::Layer::create();
        scene_->addChild(layer_);
    }

    engine::Director& director() { return harness_.director(); }
    engine::Layer* layer() const { return layer_.get(); }
    engine::Scene* scene() const { return scene_.get(); }
    const std::string& folder() const { return harness_.dataDir(); }

    // Runs the scene and its first frame.
    void start() { harness_.run(scene_); }
    void frame() { harness_.frames(1); }
    void press(engine::Vec2 at) { harness_.press(at.x, at.y); }
    void move(engine::Vec2 at) { harness_.move(at.x, at.y); }
    void release(engine::Vec2 at) { harness_.release(at.x, at.y); }
    void tap(engine::Vec2 at) { harness_.tap(at.x, at.y); }
    // The mouse wheel at a point, then one frame.
    void wheel(engine::Vec2 at, float lines) {
        harness_.director().scroll(at, lines);
        harness_.frames(1);
    }

private:
    testing_support::EngineHarness harness_;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Layer> layer_;
};
