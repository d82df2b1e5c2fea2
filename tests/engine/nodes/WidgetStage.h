#pragma once

#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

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
    int began = 0;
};

// A director over a null renderer and a scene holding one layer, for driving widgets by frames
// and taps at design points. Content files go into a temporary folder that is the one search
// path.
class WidgetStage {
public:
    static constexpr float kFrame = 1.0f / 60;

    WidgetStage()
        : folder_(makeFolder()), files_({folder_}, folder_ + "data/"),
          preferences_(folder_ + engine::Preferences::kFileName),
          director_(engine::Director::Services{renderer_, audio_, files_, preferences_, clock_,
                                               random_}) {
        scene_ = engine::Scene::create();
        layer_ = engine::Layer::create();
        scene_->addChild(layer_);
    }
    WidgetStage(const WidgetStage&) = delete;
    WidgetStage& operator=(const WidgetStage&) = delete;
    ~WidgetStage() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Director& director() { return director_; }
    engine::Layer* layer() const { return layer_.get(); }
    engine::Scene* scene() const { return scene_.get(); }
    const std::string& folder() const { return folder_; }

    // Runs the scene and its first frame.
    void start() {
        director_.runWithScene(scene_);
        frame();
    }
    void frame() { director_.mainLoop(kFrame); }
    void press(engine::Vec2 at) {
        director_.touchBegan(at);
        frame();
    }
    void move(engine::Vec2 at) {
        director_.touchMoved(at);
        frame();
    }
    void release(engine::Vec2 at) {
        director_.touchEnded(at);
        frame();
    }
    void tap(engine::Vec2 at) {
        press(at);
        release(at);
    }

private:
    static std::string makeFolder() {
        static std::atomic<int> counter{0};
        auto dir =
            std::filesystem::temp_directory_path() /
            ("mirumoko-widgets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }

    std::string folder_;
    engine::NullRenderer renderer_;
    engine::SilentAudio audio_;
    engine::ManualWallClock clock_{1'767'225'600};
    engine::Random random_{1};
    engine::FileUtils files_;
    engine::Preferences preferences_;
    engine::Director director_;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Layer> layer_;
};
