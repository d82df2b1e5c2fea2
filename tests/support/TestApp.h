#pragma once

#include "engine/storage/PlistValue.h"
#include "platform/RecordingActivityHost.h"
#include "support/EngineHarness.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// The game in-process, as a test drives it: the engine harness over the packed content, with the
// game's launch and background handlers and the host activity recorded.
class TestApp : public EngineHarness {
public:
    struct Options {
        std::int64_t clock = 1'767'225'600; // 2026-01-01 00:00:00 UTC
        std::uint64_t seed = 1;
        std::string resources = MIRUMOKO_RESOURCES_DIR;
        // A renderer to draw with; the default draws nothing (pictures only get their size).
        std::unique_ptr<engine::Renderer> renderer;
        // A writable folder of the test's own (ending with '/'), left in place when the app
        // ends, so that a later app starts again on the same saved data. Empty: a fresh
        // temporary folder, removed at the end.
        std::string dataDir;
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

    std::string savedPath(const std::string& name) const { return dataDir() + name; }
    bool savedExists(const std::string& name) const;
    std::optional<engine::plist::Value> readSaved(const std::string& name) const;

private:
    std::shared_ptr<platform::RecordingActivityHost> host_;
};

} // namespace testing_support
