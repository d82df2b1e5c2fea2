// One frame of the jewel puzzle while a shot resolves: the jewels flipping and sparkling, the
// coins rising, the paws jumping with their numbers, the combo caption flying, the refill
// sliding in, the hint rings turning, with the timer, bars and counters running. The frame is
// the update and the draw list (the renderer draws nothing). A phone frame is 16.7 ms; the goal
// is under 0.5 ms.
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/puzzle/PuzzleScreen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr float kFrame = 1.0f / 60;

// The packed pictures beside the benchmark's build folder, so that sprites have their sizes.
std::string resourcesFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto folder = exe.parent_path().parent_path() / "resources";
        if (std::filesystem::exists(folder / "Images" / "gamesprite.png")) {
            return folder.string();
        }
    }
    return ".";
}

// A director with silent services and a scratch writable folder.
struct BenchEngine {
    std::string dir = (std::filesystem::temp_directory_path() / "mirumoko-puzzle-bench/").string();
    engine::NullRenderer renderer;
    engine::SilentAudio audio;
    engine::FileUtils files{{resourcesFolder()}, dir};
    engine::Preferences preferences{dir + "preferences.plist"};
    engine::ManualWallClock clock{1'767'225'600};
    engine::Random random{7};
    engine::Director director{{renderer, audio, files, preferences, clock, random}};

    BenchEngine() { std::filesystem::create_directories(dir); }
};

game::PuzzleScreen* runningPuzzle(engine::Director& director) {
    engine::Scene* scene = director.getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<game::PuzzleScreen*>(scene->getChildren().front().get());
}

// A new timed game, run up to the moment play begins.
game::PuzzleScreen* startGame(BenchEngine& engine) {
    engine.preferences.setBoolForKey(game::keys::kIsTutorial, false);
    engine.preferences.setIntegerForKey(game::keys::kHaveMedal, 9);
    if (engine.director.getRunningScene()) {
        engine.director.replaceScene(game::PuzzleScreen::scene());
    } else {
        engine.director.runWithScene(game::PuzzleScreen::scene());
    }
    engine.director.mainLoop(kFrame);
    game::PuzzleScreen* puzzle = runningPuzzle(engine.director);
    while (puzzle && puzzle->gameState() != static_cast<int>(game::PuzzleState::play)) {
        engine.director.mainLoop(kFrame);
    }
    engine.director.mainLoop(kFrame);
    return puzzle;
}

// Lets the hint light up, then touches the arrow whose shot clears the most jewels, so the
// frames that follow carry as many pictures as a shot makes. False when no arrow takes the
// jewel in hand or the game is over.
bool fireBiggestShot(BenchEngine& engine, game::PuzzleScreen& puzzle) {
    for (int i = 0; i < 140 && puzzle.litHintCount() == 0; ++i) {
        engine.director.mainLoop(kFrame);
    }
    if (puzzle.gameState() != static_cast<int>(game::PuzzleState::play)) {
        return false;
    }
    const int held = puzzle.queue().heldKind();
    int best = -1;
    std::size_t bestCleared = 0;
    for (int ring : puzzle.board().hintEntries(held)) {
        game::PuzzleBoard trial = puzzle.board();
        engine::Random scratch(1);
        const auto shot = trial.shoot(game::PuzzleEntry::ring()[static_cast<std::size_t>(ring)],
                                      held, scratch, game::PuzzleRefill::normal);
        if (shot.clearList.size() > bestCleared) {
            bestCleared = shot.clearList.size();
            best = ring;
        }
    }
    if (best < 0) {
        return false;
    }
    const game::PuzzleEntry entry = game::PuzzleEntry::ring()[static_cast<std::size_t>(best)];
    const engine::Vec2 at = puzzle.entryPosition(entry.x, entry.y);
    engine.director.touchBegan(at);
    engine.director.mainLoop(kFrame);
    engine.director.touchEnded(at);
    return puzzle.isBusy();
}

void BM_PuzzleFrameDuringAShot(benchmark::State& state) {
    BenchEngine engine;
    game::PuzzleScreen* puzzle = startGame(engine);
    std::size_t commands = 0;
    std::size_t most = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        if (!puzzle->isBusy()) {
            state.PauseTiming();
            while (!fireBiggestShot(engine, *puzzle)) {
                puzzle = startGame(engine); // the time ran out or no arrow took the jewel
            }
            state.ResumeTiming();
        }
        engine.director.mainLoop(kFrame);
        const std::size_t drawn = engine.director.lastDrawList().commands().size();
        commands += drawn;
        most = drawn > most ? drawn : most;
        ++frames;
    }
    state.counters["drawCommands"] =
        frames ? static_cast<double>(commands) / static_cast<double>(frames) : 0.0;
    state.counters["mostDrawCommands"] = static_cast<double>(most);
}
BENCHMARK(BM_PuzzleFrameDuringAShot)->Unit(benchmark::kMicrosecond);

} // namespace
