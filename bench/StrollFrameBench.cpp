// The busiest frame of the stroll: the runner rolling (five ticks a frame), all four panels
// planned with a thing in each of their four places, every planned kind's pool in use and the
// hazards leaping, the collision pass every third frame, the wraps with their lottery. The frame
// is the update and the draw list (the renderer draws nothing). A phone frame is 16.7 ms; the
// goal is under 0.2 ms.
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/stroll/StrollScreen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr float kFrame = 1.0f / 60;
// Frames of one rolling stretch before the run is set up again: the gauge lasts 60.
constexpr int kStretch = 45;

std::string resourcesFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto folder = exe.parent_path().parent_path() / "resources";
        if (std::filesystem::exists(folder / "ja" / "images" / "game.png")) {
            return folder.string();
        }
    }
    return ".";
}

struct BenchEngine {
    std::string dir = (std::filesystem::temp_directory_path() / "mirumoko-stroll-bench/").string();
    engine::NullRenderer renderer;
    engine::SilentAudio audio;
    engine::FileUtils files{{resourcesFolder()}, dir};
    engine::Preferences preferences{dir + "preferences.plist"};
    engine::ManualWallClock clock{1'767'225'600};
    engine::Random random{7};
    engine::Director director{{renderer, audio, files, preferences, clock, random}};

    BenchEngine() {
        std::filesystem::create_directories(dir);
        // The shield: the first hit is taken and the next three seconds pass through, so the
        // run goes on with every hazard on screen.
        game::OwnedListFile::write(dir, game::saved::kHaveGoods, {{1, 0}, {2, 0}, {3, 1}});
    }
};

// Four things on every panel, the planned kinds in turn.
void fillPanels(game::StrollScreen& stroll) {
    using game::EncounterKind;
    constexpr EncounterKind kinds[] = {
        EncounterKind::nekomajiro, EncounterKind::marron,  EncounterKind::flog, EncounterKind::juck,
        EncounterKind::mole,       EncounterKind::donguri, EncounterKind::cake};
    int next = 0;
    for (int panel = 0; panel < game::numbers::kStrollPanels; ++panel) {
        game::PanelPlan plan;
        for (std::size_t slot = 0; slot < game::numbers::kStrollPlacedSlots; ++slot) {
            plan.kind[slot] = game::kindIndex(kinds[next++ % 7]);
            plan.variant[slot] = static_cast<int>(slot % 3);
        }
        stroll.planPanel(panel, plan);
    }
}

// A new run with its panels full, rolling.
game::StrollScreen* startRolling(BenchEngine& engine) {
    engine.preferences.setIntegerForKey(game::keys::kTutorial3, 1);
    if (engine.director.getRunningScene()) {
        engine.director.touchEnded({320, 300});
        engine.director.replaceScene(game::StrollScreen::scene());
    } else {
        engine.director.runWithScene(game::StrollScreen::scene());
    }
    engine.director.mainLoop(kFrame);
    engine::Scene* scene = engine.director.getRunningScene();
    auto* stroll = dynamic_cast<game::StrollScreen*>(scene->getChildren().front().get());
    fillPanels(*stroll);
    engine.director.touchBegan({320, 300});
    engine.director.mainLoop(kFrame);
    return stroll;
}

void BM_StrollBusiestFrame(benchmark::State& state) {
    BenchEngine engine;
    game::StrollScreen* stroll = startRolling(engine);
    int frame = 0;
    std::size_t commands = 0;
    std::size_t frames = 0;
    std::size_t rolling = 0;
    for (auto _ : state) {
        if (frame >= kStretch || stroll->isEnded() || !stroll->stamina().isRolling()) {
            state.PauseTiming();
            stroll = startRolling(engine);
            frame = 0;
            state.ResumeTiming();
        }
        engine.director.mainLoop(kFrame);
        ++frame;
        commands += engine.director.lastDrawList().commands().size();
        rolling += stroll->stamina().isRolling() ? 1 : 0;
        ++frames;
    }
    state.counters["drawCommands"] =
        frames ? static_cast<double>(commands) / static_cast<double>(frames) : 0.0;
    state.counters["rollingShare"] =
        frames ? static_cast<double>(rolling) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_StrollBusiestFrame)->Unit(benchmark::kMicrosecond);

} // namespace
