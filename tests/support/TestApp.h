#pragma once

#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PlistValue.h"
#include "engine/storage/Preferences.h"
#include "platform/RecordingActivityHost.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// The game in-process, as a test drives it: a temporary writable folder, a fixed wall clock and
// seed, frames of a fixed length, taps and keys at design points, the host activity recorded.
class TestApp {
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

    engine::Director& director() { return *director_; }
    engine::ManualWallClock& clock() { return clock_; }
    engine::SilentAudio& audio() { return audio_; }
    engine::Preferences& prefs() { return *preferences_; }
    engine::FileUtils& files() { return *files_; }
    engine::Random& random() { return random_; }
    engine::Renderer& renderer() { return *renderer_; }
    platform::RecordingActivityHost& host() { return *host_; }
    const std::string& dataDir() const { return dataDir_; }

    // Runs the game's launch handler (the first scene).
    void launch();
    // Runs a scene of the test's own at once.
    void run(const engine::RefPtr<engine::Scene>& scene);

    static constexpr float kFrame = 1.0f / 60;
    // Runs frames; the wall clock does not move.
    void frames(int count, float dt = kFrame);
    // Runs frames for the given time and moves the wall clock with them, second by second.
    void seconds(float seconds);

    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Press, one frame, release, one frame.
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps = 10);
    void keyBack();
    void keyMenu();
    void background();
    void foreground();

    // The first child of the running scene: the screen.
    engine::Node* screen() const;
    // Follows tags from the screen down (each a direct child); null when a tag is missing.
    engine::Node* find(std::initializer_list<int> tagPath) const;
    // The first node with the tag anywhere under the running scene (depth first).
    engine::Node* findAnywhere(int tag) const;

    std::string savedPath(const std::string& name) const { return dataDir_ + name; }
    bool savedExists(const std::string& name) const;
    std::optional<engine::plist::Value> readSaved(const std::string& name) const;

private:
    std::string dataDir_;
    bool ownsDataDir_;
    engine::ManualWallClock clock_;
    engine::Random random_;
    engine::SilentAudio audio_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::FileUtils> files_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::shared_ptr<platform::RecordingActivityHost> host_;
    std::unique_ptr<engine::Director> director_;
    float pendingSecond_ = 0;
};

} // namespace testing_support
