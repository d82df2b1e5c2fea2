#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioEngine;
class Director;
class FileUtils;
class Preferences;
class Renderer;
} // namespace engine

namespace platform {
class ActivityHost;
}

namespace runtime {

// One run of the game, the same on the desktop, in the browser and on the phone: it opens the
// saved folder (a commit cut short is completed, stale temporaries go, a file that cannot be
// read comes back from its newest good copy, and copies are kept from then on), builds the
// services (files, preferences, audio, clocks, random source, the host activity) and the
// director over the runtime's renderer, launches the game, takes the input and runs its
// frames, and ends it the way the player ends it. A runtime keeps only what differs: its
// window, page or surface, the renderer and audio device it makes, and how frames come.
class GameSession {
public:
    // The game's answers to the session; tests give their own.
    struct Hooks {
        std::function<void()> launch;
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> recreateRenderer;
        // Asks the game to end the way the player ends it (the desktop's "quit", the window
        // closed); the game ends its loop when it has saved. Empty: endGame at once.
        std::function<void()> quit;
        // Ends the game at once (a frame limit, a game that did not end after quit).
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

    // What the runtime brings to a session.
    struct Setup {
        std::string resources; // the packed content
        std::string writable;  // the saved folder
        // Draws the frames; the runtime's, and it outlives the session's director.
        engine::Renderer* renderer = nullptr;
        // Frames of 1/60 s carry the wall clock, a second every 60 frames, so that a session
        // plays the same again (headless, scripted, recorded). Otherwise the system's clock.
        bool frameClock = false;
        // The wall clock's first second; the system's time when empty.
        std::optional<std::int64_t> clock;
        // The random source's seed; a fresh one when empty.
        std::optional<std::uint64_t> seed;
        // Slow ambient animation steps at this interval while nothing else moves; 0 steps it
        // every frame.
        double ambientInterval = 0;
        // The audio over the session's files.
        std::function<std::unique_ptr<engine::AudioEngine>(engine::FileUtils&)> makeAudio;
        // The host activity over the saved folder; empty keeps the one there is (the phone's
        // Java activity, kept since the library was loaded).
        std::function<std::shared_ptr<platform::ActivityHost>(const std::string& writable)>
            makeHost;
        // When the session closes, after the director and the host and before the audio (whose
        // shutdown may take a moment): the runtime lets go of its window and renderer here.
        std::function<void()> closeOutput;
    };

    explicit GameSession(Hooks hooks = gameHooks());
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Sets the clocks and the random source; the seed in use after it (for the log, the
    // recording). Done by open when the runtime does not need them earlier.
    std::uint64_t startClocks(const Setup& setup);
    // Opens the saved folder and builds the services and the director; false with the reason.
    bool open(Setup setup, std::string& error);
    // Runs the game's launch: the first screen.
    void launch();
    // Between frames: what the game handed over comes back. After a share the game goes to
    // the background and comes back, as when a phone's share sheet closes; never inside the
    // game's call that shared.
    void settle();
    // One frame: dt seconds of input, timers, actions and drawing. On the frame clock the
    // wall clock moves a second every 60 frames; a quit the game has not finished after ten
    // seconds of frames is ended at once.
    void step(float dt);
    // The same for a frame run right after the last one with no event handled and nothing
    // settled between them (Director::mainLoopUntouched).
    void stepUntouched(float dt);
    // Lets go of everything the session built, in order; also done on destruction.
    void close();

    // One event of the runtime's window, page or surface. Escape closes the topmost dialog
    // that can be closed, else it is the back key; Accept presses the topmost dialog's OK.
    // Close is quit; a second Close ends the game at once. Fullscreen and JumpClock belong to
    // the runtime and are ignored here.
    void handle(const engine::InputEvent& event);
    // Asks the game to end the way the player ends it; in the background it ends at once.
    void quit();
    // Ends the game through its hook; the director is ended if the game does not end it.
    void requestEnd();
    // Moves the wall clock ahead (a script's clock jump, the developer's F5).
    void jumpClock(std::int64_t seconds);
    // The host activity handed a share over; its return comes at the next settle.
    void shareSheetClosed() { shareSheetOpen_ = true; }

    // While open: the director, the files, the frames run, the wall clock.
    engine::Director* director() const { return director_.get(); }
    engine::FileUtils* files() const { return files_.get(); }
    engine::AudioEngine* audio() const { return audio_.get(); }
    std::uint64_t framesRun() const { return frames_; }
    std::int64_t now() const;
    bool hasEnded() const;
    bool quitRequested() const { return quitRequested_; }
    bool endRequested() const { return endRequested_; }
    bool onFrameClock() const { return frameClock_; }
    // Saves the last frame the director drew to a picture file (.png, else JPEG).
    bool screenshot(const std::string& path);

    // What the runtime adds to going to the background and coming back (the browser
    // suspends its audio and copies the saves out); run after the game's own handler.
    void setLifecycleListeners(std::function<void()> background, std::function<void()> foreground);

private:
    void enterBackground();
    void enterForeground();
    void endOverdueQuit();
    void runFrame(float dt, bool untouched);
    engine::WallClock& clock();

    Hooks hooks_;
    engine::ManualWallClock manualClock_;
    engine::SystemWallClock systemClock_;
    engine::Random random_;
    bool frameClock_ = false;
    bool clocksStarted_ = false;
    engine::Renderer* renderer_ = nullptr;
    std::function<void()> closeOutput_;
    std::function<void()> backgroundListener_;
    std::function<void()> foregroundListener_;
    std::unique_ptr<engine::FileUtils> files_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::AudioEngine> audio_;
    std::shared_ptr<platform::ActivityHost> host_; // the one the session installed
    std::unique_ptr<engine::Director> director_;
    std::uint64_t frames_ = 0;
    bool endRequested_ = false;
    bool quitRequested_ = false;
    std::uint64_t quitFrame_ = 0;
    bool shareSheetOpen_ = false;
};

} // namespace runtime
