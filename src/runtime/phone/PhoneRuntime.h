#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/InputEvent.h"
#include "runtime/session/GameSession.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioEngine;
class FileUtils;
class Renderer;
} // namespace engine

namespace runtime::phone {

// What the phone build brings to the session: where the packed content and the saved folder
// are, and how its renderer (on the activity's graphics context) and its audio are made. The
// phone's graphics and asset glue installs it before the first surface; tests install theirs.
struct PhoneSetup {
    std::string resources;
    std::string writable;
    // The renderer for a surface of `width` x `height` pixels.
    std::function<std::unique_ptr<engine::Renderer>(int width, int height)> makeRenderer;
    std::function<std::unique_ptr<engine::AudioEngine>(engine::FileUtils&)> makeAudio;
    GameSession::Hooks hooks = GameSession::gameHooks();
};

// The phone's runtime: what the activity's entry points (JniEntryPoints.cpp) ask of the core,
// over the one game session. The first drawing surface opens the session (the saved folder
// recovered and restored, the services built) and launches the game; a later one (a new
// graphics context, for instance after the app came back) reloads the graphics state and every
// picture, and nothing is made twice. Frames, touches, keys and the activity's pause and resume
// reach the same session. The session lives for the life of the process.
class PhoneRuntime {
public:
    PhoneRuntime() = delete;

    static void configure(PhoneSetup setup);

    static void surfaceCreated(int width, int height);
    // One frame of the activity's renderer; its time is the time since the last one.
    static void drawFrame();
    static void pause();
    static void resume();
    // A touch at surface pixels (x right, y down from the top left).
    static void touch(engine::InputEvent::Kind kind, float x, float y);
    // A key of the activity (Android's key codes); true when the game took it.
    static bool keyDown(int keyCode);

    // Surface pixels to design points of the 640 x 1136 design shown whole (letter-boxed).
    static engine::Vec2 toDesign(engine::Size surface, float x, float y);

    // The session the first surface opened; null before it.
    static GameSession* session();
    // Ends the session (a test starting again; the phone never does).
    static void shutDown();

    static constexpr int kKeyBack = 4;  // KEYCODE_BACK
    static constexpr int kKeyMenu = 82; // KEYCODE_MENU
};

} // namespace runtime::phone
