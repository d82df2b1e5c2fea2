#pragma once

#include <functional>
#include <memory>

namespace platform {

// The application the activity's renderer starts on its first drawing surface: the engine's
// view and services, the director, and the game's launch. The phone's start-up code installs
// how it is made; the library keeps it for the life of the process.
class NativeApplication {
public:
    virtual ~NativeApplication() = default;
    // Runs the application: the engine calls the game's launch handler.
    virtual void run() = 0;
};

// Makes the application, its view sized to the surface (`width` x `height` pixels).
using NativeApplicationFactory =
    std::function<std::unique_ptr<NativeApplication>(int width, int height)>;

// What the activity's renderer asks of the core each time its drawing surface is created.
class NativeRenderer {
public:
    NativeRenderer() = delete;

    static void setApplicationFactory(NativeApplicationFactory factory);

    // Without a view yet (the first start) the application is made with its view at the
    // surface's size and run. With one (the graphics context was made again, for instance
    // after the app came back) the engine restores its graphics state and reloads every
    // picture; nothing is made twice.
    static void surfaceCreated(int width, int height);

    // The application the first surface started; null before it.
    static NativeApplication* application();
    // Ends the application (a test starting again; the phone never does).
    static void shutDown();
};

} // namespace platform
