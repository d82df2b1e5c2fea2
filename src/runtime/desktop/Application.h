#pragma once

#include "engine/core/InputEvent.h"
#include "runtime/desktop/CommandLine.h"
#include "runtime/desktop/FrameTimes.h"
#include "runtime/desktop/ScriptTarget.h"
#include "runtime/desktop/SessionRecorder.h"
#include "runtime/session/GameSession.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Renderer;
class SdlWindow;
} // namespace engine

namespace platform {
class DesktopActivityHost;
}

namespace runtime {

class ScriptRunner;

// The desktop app: the command line, the window (or the software surface of a headless run)
// and its renderer, the audio device, the desktop host activity, the script runner, the
// recording and the frame times, around one game session. Headless frames are 1/60 s each,
// run as fast as the machine allows, and the wall clock moves one second every 60 frames; in
// the window frames follow real time and the wall clock the system's (plus the developer's F5
// jumps with --dev). The window opens where it was closed the last time.
class Application final : public ScriptTarget {
public:
    using Hooks = GameSession::Hooks;

    explicit Application(CommandLine::Options options, Hooks hooks = GameSession::gameHooks());
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() override;

    // Starts everything, runs until the game ends and returns the process's exit code:
    // 0 when it ended normally, 1 when something failed, 2 for a bad script.
    int run();

    // While running (for the hooks): the director, the frames run so far and the wall clock.
    engine::Director* director() const { return session_.director(); }
    std::uint64_t framesRun() const { return session_.framesRun(); }
    std::int64_t now() const { return session_.now(); }

    // One event of the window, as the window's loop hands it on (F5 moves the clock only
    // with --dev).
    void handle(const engine::InputEvent& event);

    void touchBegan(engine::Vec2 location) override;
    void touchMoved(engine::Vec2 location) override;
    void touchEnded(engine::Vec2 location) override;
    void keyBack() override;
    void keyEscape() override;
    void keyEnter() override;
    void keyMenu() override;
    void wheel(engine::Vec2 location, float lines) override;
    void enterBackground() override;
    void enterForeground() override;
    void jumpClock(std::int64_t seconds) override;
    bool screenshot(const std::string& path) override;
    void quit() override;

private:
    bool start(std::string& error);
    void stop();
    // What the player or the script did: recorded, then the session's.
    void input(const engine::InputEvent& event);
    void loopHeadless(ScriptRunner* script);
    void loopWindow(ScriptRunner* script);
    // One frame in the window; `untouched` when no event was handled since the last one.
    // False once the game has ended.
    bool windowFrame(float dt, bool untouched, ScriptRunner* script);
    // Waits for the window's events, or until `moment`.
    void waitForEventsUntil(std::chrono::steady_clock::time_point moment);
    // On the frame clock: the next frames that can change nothing on the screen (nothing of
    // the game's is due in them and the script only waits through them).
    int quietFramesAhead(ScriptRunner* script);
    bool frameLimitReached();
    // Names the script's lines the game ended before.
    void reportUnplayed(const ScriptRunner& script) const;
    // Headless, recorded or replayed: frames of 1/60 s and a wall clock that follows them, so
    // that a session plays the same again.
    bool onFrameClock() const;
    // --export-save: the saved game to a file, without running the game.
    int exportSave();
    // --import-save: the file checked before anything changes; the game offers it at launch.
    bool offerImport(std::string& error);
    // "window.txt" in the writable folder.
    std::string windowPlacePath() const;
    std::string fontPlacePath() const;

    CommandLine::Options options_;
    GameSession session_;
    FrameTimes frameTimes_;
    SessionRecorder recorder_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Renderer> headlessRenderer_;
    std::unique_ptr<engine::Renderer> screenshotRenderer_;
    std::shared_ptr<platform::DesktopActivityHost> host_;
};

} // namespace runtime
