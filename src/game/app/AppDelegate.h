#pragma once

namespace game {

// The game's answers to the host's life-cycle events. The runtime creates the director and
// its services first, then calls these.
class AppDelegate {
public:
    // Launch: design resolution and frame interval, reminders withdrawn, the first scene run.
    bool applicationDidFinishLaunching();
    // The app went to the background (drawing, timers and sound stop; reminders scheduled).
    void applicationDidEnterBackground();
    // The app came back.
    void applicationWillEnterForeground();
    // The graphics context was created again: every picture is loaded anew.
    void applicationDidRecreateRenderer();
};

} // namespace game
