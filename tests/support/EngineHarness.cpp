/*
 * Builds a director over its services and a writable folder, then lets a test step it by hand:
 * input and time calls end up in the director's main loop, so nothing advances between calls. The
 * look-up methods read the node tree those frames leave behind. A running scene is needed before
 * they find anything; until then they give null.
 */
#include "support/EngineHarness.h"

#include "engine/render/NullRenderer.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace testing_support {
namespace {

// The process id keeps parallel test programs apart and the counter separates harnesses within
// one. The closing slash matters because file names are appended directly.
std::string makeDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("mirumoko-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// Tests a child, then its whole subtree, before the next sibling. The starting node itself is not
// matched.
engine::Node* findDepthFirst(engine::Node* node, int tag) {
    for (const auto& child : node->getChildren()) {
        if (child->getTag() == tag) {
            return child.get();
        }
        if (engine::Node* found = findDepthFirst(child.get(), tag)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void writePngHeader(const std::string& path, int width, int height) {
    unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores sizes with the highest byte first: a width of 1280 becomes 0, 0, 5, 0.
    for (int i = 0; i < 4; ++i) {
        header[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        header[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), 24);
}

EngineHarness::EngineHarness() : EngineHarness(Options{}) {}

// Members are initialised in the order the class declares them, so the folder comes before the
// files and preferences, and the chosen audio before playingAudio() picks it for the director.
EngineHarness::EngineHarness(Options options)
    : dataDir_(options.dataDir.empty() ? makeDataDir() : options.dataDir),
      ownsDataDir_(options.dataDir.empty()), clock_(options.clock), random_(options.seed),
      renderer_(options.renderer ? std::move(options.renderer)
                                 : std::make_unique<engine::NullRenderer>()),
      files_(std::make_unique<engine::FileUtils>(
          options.searchPaths.empty() ? std::vector<std::string>{dataDir_} : options.searchPaths,
          dataDir_)),
      preferences_(
          std::make_unique<engine::Preferences>(dataDir_ + engine::Preferences::kFileName)),
      ownAudio_(options.makeAudio ? options.makeAudio(*files_) : nullptr),
      director_(std::make_unique<engine::Director>(engine::Director::Services{
          *renderer_, playingAudio(), *files_, *preferences_, clock_, random_})) {}

EngineHarness::~EngineHarness() {
    // The director goes while its services and folder still exist; after endDirector() this does
    // nothing.
    director_.reset();
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void EngineHarness::run(const engine::RefPtr<engine::Scene>& scene) {
    director_->runWithScene(scene);
    frames(1);
}

void EngineHarness::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        director_->mainLoop(dt);
    }
}

void EngineHarness::seconds(float total) {
    // Rounds to the nearest whole frame: 1.5 seconds runs 90 frames, moves the clock by one and
    // carries half a second into the next call.
    int count = static_cast<int>(total / kFrame + 0.5f);
    for (int i = 0; i < count; ++i) {
        director_->mainLoop(kFrame);
        pendingSecond_ += kFrame;
        // Sixty additions of a rounded 1/60 can end just under 1; the tolerance keeps the tick on
        // the sixtieth frame.
        while (pendingSecond_ >= 1.0f - 1e-4f) {
            pendingSecond_ -= 1.0f;
            clock_.advance(1);
        }
    }
}

void EngineHarness::press(float x, float y) {
    director_->touchBegan({x, y});
    frames(1);
}

void EngineHarness::move(float x, float y) {
    director_->touchMoved({x, y});
    frames(1);
}

void EngineHarness::release(float x, float y) {
    director_->touchEnded({x, y});
    frames(1);
}

void EngineHarness::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

void EngineHarness::drag(float x1, float y1, float x2, float y2, int steps) {
    press(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1/steps and ends at 1, so the last move already reaches the release point.
        // From 0 to 100 in 10 steps, the moves are 10, 20 and on to 100.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    release(x2, y2);
}

void EngineHarness::keyBack() {
    director_->keyBack();
    frames(1);
}

void EngineHarness::keyMenu() {
    director_->keyMenu();
    frames(1);
}

engine::Node* EngineHarness::screen() const {
    engine::Scene* scene = director_->getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front().get();
}

// An empty path gives the screen itself.
engine::Node* EngineHarness::find(std::initializer_list<int> tagPath) const {
    engine::Node* node = screen();
    for (int tag : tagPath) {
        if (!node) {
            return nullptr;
        }
        node = node->getChildByTag(tag);
    }
    return node;
}

engine::Node* EngineHarness::findAnywhere(int tag) const {
    engine::Scene* scene = director_->getRunningScene();
    return scene ? findDepthFirst(scene, tag) : nullptr;
}

} // namespace testing_support
