#pragma once

#include "engine/storage/PlistValue.h"
#include "platform/RecordingActivityHost.h"
#include "support/EngineHarness.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// The game in-process, as a test drives it: the engine harness over the packed content, with the
// game's launch and background handlers and the host activity recorded.
class TestApp : public EngineHarness {
public:
    // The engine harness's options; the content is searched in `resources` alone. A writable
    // folder of the test's own is left in place when the app ends, so that a later app starts
    // again on the same saved data.
    struct Options : EngineHarness::Options {
        std::string resources = MIRUMOKO_RESOURCES_DIR;
    };

    TestApp();
    explicit TestApp(Options options);
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;
    ~TestApp();

    platform::RecordingActivityHost& host() { return *host_; }

    // Runs the game's launch handler (the first scene).
    void launch();
    void background();
    void foreground();

    // Names as the game spells them (game/data/SavedFiles.h).
    std::string savedPath(std::string_view name) const { return dataDir() + std::string(name); }
    bool savedExists(std::string_view name) const;
    std::optional<engine::plist::Value> readSaved(std::string_view name) const;

private:
    std::shared_ptr<platform::RecordingActivityHost> host_;
};

} // namespace testing_support
