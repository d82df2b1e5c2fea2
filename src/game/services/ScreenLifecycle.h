#pragma once

namespace game {

// What the background and foreground handlers ask of the screen that is showing. A screen
// that keeps work in progress (the pot screen) or can have a share open (a detail card over
// the pot screen or an album) implements it; the handlers never need its concrete class.
class ScreenLifecycle {
public:
    virtual ~ScreenLifecycle() = default;

    // Saves what the screen holds, pending work included, before the app may be killed in the
    // background. Everything runs on one thread, so the screen is never in the middle of a tick
    // here and nothing needs waiting for.
    virtual void saveBeforeBackground() {}
    // Ends the game as the screen's back key does, once what it holds is saved; false when the
    // screen has nothing to wait for (the caller ends the game at once).
    virtual bool endWhenSaved() { return false; }
    // Clears the share-in-progress flag of an open detail card; true when one was set.
    virtual bool clearShareInProgress() { return false; }
    // Back from a real background period; `shareCleared` tells what the call above found.
    virtual void returnedFromBackground(bool shareCleared) { (void)shareCleared; }
};

} // namespace game
