// One frame of the engine as a phone would run it: timers, actions and the draw list, without
// pixels (the renderer draws nothing). A phone frame is 16.7 ms; the goal is under 1 ms.
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// A director with silent services and a scratch writable folder.
struct BenchEngine {
    // Members are built in the order they stand, so dir comes before files and preferences, which
    // are made from it, and the director comes last, once the services it is handed exist.
    std::string dir = (std::filesystem::temp_directory_path() / "mirumoko-bench/").string();
    engine::NullRenderer renderer;
    engine::SilentAudio audio;
    engine::FileUtils files{{"."}, dir};
    engine::Preferences preferences{dir + "preferences.plist"};
    engine::ManualWallClock clock{0};
    engine::Random random{1};
    engine::Director director{{renderer, audio, files, preferences, clock, random}};
};

void BM_FrameOf2000SpritesEachRunningARepeatedAction(benchmark::State& state) {
    BenchEngine engine;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 2000; ++i) {
        auto sprite = engine::Sprite::createBox({24, 24});
        // Forty columns 16 apart, rows 22 apart; the integer division picks the row, so sprite
        // 1999 lands in column 39, row 49, at (624, 1078).
        sprite->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 22);
        // Seven durations from 1.0 to 1.6 s keep the turns from all restarting in the same frame.
        sprite->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(1.0f + static_cast<float>(i % 7) * 0.1f, 360)));
        layer->addChild(sprite);
    }
    engine.director.runWithScene(scene);
    for (auto _ : state) {
        // The step is fixed, so an iteration advances the scene by the same time however long it
        // took to run.
        engine.director.mainLoop(1.0f / 60);
    }
    // Read once after the loop: the commands of the last frame, not a sum over frames.
    state.counters["quads"] = static_cast<double>(engine.director.lastDrawList().commands().size());
}
BENCHMARK(BM_FrameOf2000SpritesEachRunningARepeatedAction)->Unit(benchmark::kMicrosecond);

void BM_FrameOf10000IntervalTimers(benchmark::State& state) {
    BenchEngine engine;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    // The timers capture this by reference, so it must outlive every mainLoop call below.
    long long calls = 0;
    for (int i = 0; i < 10000; ++i) {
        auto node = engine::Node::create();
        // Intervals run from 0.1 to 0.55 s, about 6 to 33 frames, so a frame mixes timers that
        // fire with timers that only count.
        node->schedule(
            "tick", [&calls](float) { ++calls; }, 0.1f + static_cast<float>(i % 10) * 0.05f);
        layer->addChild(node);
    }
    engine.director.runWithScene(scene);
    for (auto _ : state) {
        engine.director.mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FrameOf10000IntervalTimers)->Unit(benchmark::kMicrosecond);

} // namespace
