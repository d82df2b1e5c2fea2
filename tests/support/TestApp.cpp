#include "support/TestApp.h"

#include "engine/render/NullRenderer.h"
#include "engine/storage/PropertyList.h"
#include "game/app/AppDelegate.h"
#include "game/app/Screens.h"
#include "game/services/Manager.h"
#include "platform/ActivityAccessor.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace testing_support {
namespace {

std::string makeDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("mirumoko-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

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

TestApp::TestApp() : TestApp(Options{}) {}

TestApp::TestApp(Options options)
    : dataDir_(options.dataDir.empty() ? makeDataDir() : options.dataDir),
      ownsDataDir_(options.dataDir.empty()), clock_(options.clock), random_(options.seed),
      renderer_(options.renderer ? std::move(options.renderer)
                                 : std::make_unique<engine::NullRenderer>()),
      files_(std::make_unique<engine::FileUtils>(std::vector<std::string>{options.resources},
                                                 dataDir_)),
      preferences_(
          std::make_unique<engine::Preferences>(dataDir_ + engine::Preferences::kFileName)),
      host_(std::make_shared<platform::RecordingActivityHost>()) {
    platform::ActivityAccessor::setHost(host_);
    // Screens run without a launch switch through the same factory as the game's.
    game::Manager::getInstance()->setSceneFactory(game::createScene);
    director_ = std::make_unique<engine::Director>(
        engine::Director::Services{*renderer_, audio_, *files_, *preferences_, clock_, random_});
}

TestApp::~TestApp() {
    director_.reset();
    platform::ActivityAccessor::setHost(nullptr);
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void TestApp::launch() {
    game::AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    frames(1);
}

void TestApp::run(const engine::RefPtr<engine::Scene>& scene) {
    director_->runWithScene(scene);
    frames(1);
}

void TestApp::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        director_->mainLoop(dt);
    }
}

void TestApp::seconds(float total) {
    int count = static_cast<int>(total / kFrame + 0.5f);
    for (int i = 0; i < count; ++i) {
        director_->mainLoop(kFrame);
        pendingSecond_ += kFrame;
        while (pendingSecond_ >= 1.0f - 1e-4f) {
            pendingSecond_ -= 1.0f;
            clock_.advance(1);
        }
    }
}

void TestApp::press(float x, float y) {
    director_->touchBegan({x, y});
    frames(1);
}

void TestApp::move(float x, float y) {
    director_->touchMoved({x, y});
    frames(1);
}

void TestApp::release(float x, float y) {
    director_->touchEnded({x, y});
    frames(1);
}

void TestApp::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

void TestApp::drag(float x1, float y1, float x2, float y2, int steps) {
    press(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    release(x2, y2);
}

void TestApp::keyBack() {
    director_->keyBack();
    frames(1);
}

void TestApp::keyMenu() {
    director_->keyMenu();
    frames(1);
}

void TestApp::background() {
    game::AppDelegate delegate;
    delegate.applicationDidEnterBackground();
}

void TestApp::foreground() {
    game::AppDelegate delegate;
    delegate.applicationWillEnterForeground();
    frames(1);
}

engine::Node* TestApp::screen() const {
    engine::Scene* scene = director_->getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front().get();
}

engine::Node* TestApp::find(std::initializer_list<int> tagPath) const {
    engine::Node* node = screen();
    for (int tag : tagPath) {
        if (!node) {
            return nullptr;
        }
        node = node->getChildByTag(tag);
    }
    return node;
}

engine::Node* TestApp::findAnywhere(int tag) const {
    engine::Scene* scene = director_->getRunningScene();
    return scene ? findDepthFirst(scene, tag) : nullptr;
}

bool TestApp::savedExists(std::string_view name) const {
    return std::filesystem::exists(savedPath(name));
}

std::optional<engine::plist::Value> TestApp::readSaved(std::string_view name) const {
    return engine::PropertyList::readFile(savedPath(name));
}

} // namespace testing_support
