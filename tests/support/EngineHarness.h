#pragma once

#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The engine alone, as a test drives it: a director over a renderer of the test's choice (by
// default one that draws nothing), silent audio, a fixed wall clock and seed, a writable folder,
// frames of a fixed length, and taps and keys at design points. Knows nothing of the game.
class EngineHarness {
public:
    struct Options {
        std::int64_t clock = 1'767'225'600; // 2026-01-01 00:00:00 UTC
        std::uint64_t seed = 1;
        // Folders searched for content, in order. Empty: the writable folder alone.
        std::vector<std::string> searchPaths;
        // A renderer to draw with; the default draws nothing (pictures only get their size).
        std::unique_ptr<engine::Renderer> renderer;
        // A writable folder of the test's own (ending with '/'), left in place at the end.
        // Empty: a fresh temporary folder, removed at the end.
        std::string dataDir;
        // The audio the director plays through, made over the harness's files; none: silent
        // audio that records what was asked of it (`audio()`).
        std::function<std::unique_ptr<engine::AudioEngine>(const engine::FileUtils&)> makeAudio;
    };

    EngineHarness();
    explicit EngineHarness(Options options);
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;
    ~EngineHarness();

    engine::Director& director() { return *director_; }
    engine::ManualWallClock& clock() { return clock_; }
    engine::SilentAudio& audio() { return audio_; }
    // What the director plays through: the audio of `makeAudio`, else `audio()`.
    engine::AudioEngine& playingAudio() { return ownAudio_ ? *ownAudio_ : audio_; }
    engine::Preferences& prefs() { return *preferences_; }
    engine::FileUtils& files() { return *files_; }
    engine::Random& random() { return random_; }
    engine::Renderer& renderer() { return *renderer_; }
    const std::string& dataDir() const { return dataDir_; }

    // Runs a scene at once, and its first frame.
    void run(const engine::RefPtr<engine::Scene>& scene);

    static constexpr float kFrame = 1.0f / 60;
    // Runs frames; the wall clock does not move.
    void frames(int count, float dt = kFrame);
    // Runs frames for the given time and moves the wall clock with them, second by second.
    void seconds(float seconds);

    // Each input is followed by one frame.
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Press, one frame, release, one frame.
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps = 10);
    void keyBack();
    void keyMenu();

    // The first child of the running scene: the screen.
    engine::Node* screen() const;
    // Follows tags from the screen down (each a direct child); null when a tag is missing.
    engine::Node* find(std::initializer_list<int> tagPath) const;
    // The first node with the tag anywhere under the running scene (depth first).
    engine::Node* findAnywhere(int tag) const;

protected:
    // Ends the running scene and the director before anything else goes; for harnesses that
    // have to tear down services of their own in between.
    void endDirector() { director_.reset(); }

private:
    std::string dataDir_;
    bool ownsDataDir_;
    engine::ManualWallClock clock_;
    engine::Random random_;
    engine::SilentAudio audio_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::FileUtils> files_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::AudioEngine> ownAudio_;
    std::unique_ptr<engine::Director> director_;
    float pendingSecond_ = 0;
};

// Writes the 24 bytes of a PNG that the null renderer reads: the signature and the image size.
void writePngHeader(const std::string& path, int width, int height);

} // namespace testing_support
