/*
 * Starts and ends the game inside a test process: the constructor turns the options into the
 * harness's own, then installs a recording host and the game's scene factory, both process-wide.
 * The handlers call the game's delegate, and launch and foreground run one frame after it. Saved
 * files are read straight from the writable folder.
 */
#include "support/TestApp.h"

#include "engine/storage/PropertyList.h"
#include "game/app/AppDelegate.h"
#include "game/app/Screens.h"
#include "game/services/Navigator.h"
#include "platform/ActivityAccessor.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

EngineHarness::Options harnessOptions(TestApp::Options options) {
    // Taken out before the move below, which keeps only the base part of the options; search paths
    // set by the caller are replaced.
    std::vector<std::string> searchPaths{options.resources};
    EngineHarness::Options harness = std::move(options);
    harness.searchPaths = std::move(searchPaths);
    return harness;
}

} // namespace

TestApp::TestApp() : TestApp(Options{}) {}

TestApp::TestApp(Options options)
    : EngineHarness(harnessOptions(std::move(options))),
      host_(std::make_shared<platform::RecordingActivityHost>()) {
    platform::ActivityAccessor::setHost(host_);
    // Screens run without a launch switch through the same factory as the game's.
    game::Navigator::setSceneFactory(game::createScene);
}

TestApp::~TestApp() {
    // The screens may still reach the host while they leave.
    endDirector();
    // Cleared only once the director has gone.
    platform::ActivityAccessor::setHost(nullptr);
}

void TestApp::launch() {
    game::AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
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

bool TestApp::savedExists(std::string_view name) const {
    return std::filesystem::exists(savedPath(name));
}

std::optional<engine::plist::Value> TestApp::readSaved(std::string_view name) const {
    return engine::PropertyList::readFile(savedPath(name));
}

} // namespace testing_support
