#pragma once

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "main/CommandLine.h"
#include "main/FrameTimes.h"
#include "main/ScriptTarget.h"
#include "main/SessionRecorder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioEngine;
class Director;
class FileUtils;
class Preferences;
class Renderer;
class SdlWindow;
struct WindowEvent;
} // namespace engine

namespace runtime {

class ScriptRunner;

// The desktop app: owns the services (renderer, audio, files, preferences, clocks, random
// source), the director and the desktop host activity, and runs the main loop in a window or
// headless until the director has ended. Headless frames are 1/60 s each, run as fast as the
// machine allows, and the wall clock moves one second every 60 frames; in the window frames
// follow real time and the wall clock the system's (plus the developer's F5 jumps with --dev).
// The window opens where it was closed the last time.
class Application final : public ScriptTarget {
public:
    // The game's answers to the host's events.
    struct Hooks {
        std::function<void()> launch;
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> recreateRenderer;
        // Asks the game to end the way the player ends it (the script's "quit" or its end, the
        // window closed); the game ends its loop when it has saved. Empty: endGame at once.
        std::function<void()> quit;
        // Ends the game at once (the frame limit, a game that did not end after quit).
        std::function<void()> endGame;
        // Escape on the topmost dialog: its close or decline button, else its only button;
        // false when there is no such dialog (Escape is then the back key).
        std::function<bool()> dismissDialog;
        // Presses the topmost dialog's OK button; false when there is none.
        std::function<bool()> acceptDialog;
    };
    // The game itself: its AppDelegate, the running screen's end, Navigator::endGame and its
    // dialogs.
    static Hooks gameHooks();

    explicit Application(CommandLine::Options options, Hooks hooks = gameHooks());
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() override;

    // Starts everything, runs until the game ends and returns the process's exit code:
    // 0 when it ended normally, 1 when something failed, 2 for a bad script.
    int run();

    // While running (for the hooks): the director, the frames run so far and the wall clock.
    engine::Director* director() const { return director_.get(); }
    std::uint64_t framesRun() const { return frames_; }
    std::int64_t now() const;

    // One event of the window, as the window's loop hands it on (F5 moves the clock only
    // with --dev).
    void handle(const engine::WindowEvent& event);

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
    void loopHeadless(ScriptRunner* script);
    void loopWindow(ScriptRunner* script);
    // Ends the game through its hook; the loop stops once the director has ended.
    void requestEnd();
    bool frameLimitReached();
    // After quit: ends the game at once when it has not ended by itself in time.
    void endOverdueQuit();
    // Names the script's lines the game ended before.
    void reportUnplayed(const ScriptRunner& script) const;
    // After a share: the game goes to the background and comes back, as when a phone's share
    // sheet closes. Runs between frames, never inside the game's call that shared.
    void returnFromShareSheet();
    engine::WallClock& clock();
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
    Hooks hooks_;
    FrameTimes frameTimes_;
    SessionRecorder recorder_;
    engine::ManualWallClock manualClock_;
    engine::SystemWallClock systemClock_;
    engine::Random random_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Renderer> headlessRenderer_;
    std::unique_ptr<engine::Renderer> screenshotRenderer_;
    engine::Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::FileUtils> files_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::AudioEngine> audio_;
    std::unique_ptr<engine::Director> director_;
    std::uint64_t frames_ = 0;
    bool endRequested_ = false;
    bool quitRequested_ = false;
    std::uint64_t quitFrame_ = 0;
    bool shareSheetOpen_ = false; // a share was handed over; the return comes between frames
};

} // namespace runtime
