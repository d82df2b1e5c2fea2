/*
 * Holds the one running app and passes the phone's calls on to its GameSession. configure() must
 * come before the first surfaceCreated(), which builds the renderer and the session from that
 * setup. Until this has succeeded, and again after shutDown(), frames, touches, keys, pause and
 * resume do nothing.
 */
#include "runtime/phone/PhoneRuntime.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace runtime::phone {
namespace {

constexpr engine::Size kDesign{640, 1136};
// A frame longer than this (the app stopped in a debugger, a slow resume) counts as this long.
constexpr float kLongestFrame = 0.25f;
// Steam, idle hops and blinking hints at 20 frames a second while nothing else moves.
constexpr double kAmbientInterval = 1.0 / 20;

using Clock = std::chrono::steady_clock;

// The order of the members matters: the session uses the renderer through a plain pointer, and
// being declared after it, is destroyed before it.
struct Running {
    engine::Size surface;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameSession> session;
    Clock::time_point lastFrame;
};

// A static inside a function is made at the first call, so configure() works even from another
// file's static initializer.
std::optional<PhoneSetup>& installed() {
    static std::optional<PhoneSetup> setup;
    return setup;
}

std::unique_ptr<Running>& running() {
    static std::unique_ptr<Running> app;
    return app;
}

} // namespace

void PhoneRuntime::configure(PhoneSetup setup) {
    installed() = std::move(setup);
}

void PhoneRuntime::surfaceCreated(int width, int height) {
    if (running()) {
        // The view belongs to the director's services: a director means the view is there.
        if (engine::Director* director = running()->session->director()) {
            director->reloadGraphics();
        }
        return;
    }
    if (!installed() || !installed()->makeRenderer || !installed()->makeAudio) {
        engine::logTagged(engine::LogLevel::Error, "PhoneRuntime",
                          "a %d x %d surface but no application to start", width, height);
        return;
    }
    const PhoneSetup& setup = *installed();
    // Built aside and moved into running() only once the session is open: a failure on the way
    // drops it all, and the next surface tries again from the start.
    auto app = std::make_unique<Running>();
    app->surface = engine::Size(static_cast<float>(width), static_cast<float>(height));
    app->renderer = setup.makeRenderer(width, height);
    if (!app->renderer) {
        engine::logTagged(engine::LogLevel::Error, "PhoneRuntime",
                          "no renderer for a %d x %d surface", width, height);
        return;
    }
    app->session = std::make_unique<GameSession>(setup.hooks);
    GameSession::Setup session;
    session.resources = setup.resources;
    session.writable = setup.writable;
    session.renderer = app->renderer.get();
    session.ambientInterval = kAmbientInterval;
    session.makeAudio = setup.makeAudio;
    // No host to make: the Java activity has been the bridge's since the library was loaded.
    std::string error;
    if (!app->session->open(std::move(session), error)) {
        engine::logTagged(engine::LogLevel::Error, "PhoneRuntime", "%s", error.c_str());
        return;
    }
    // Taken after open(), so the time spent opening does not count towards the first frame.
    app->lastFrame = Clock::now();
    // Stored before launch(), so session() already answers while the launch runs.
    running() = std::move(app);
    running()->session->launch();
}

void PhoneRuntime::drawFrame() {
    if (!running()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    float dt = std::chrono::duration<float>(now - running()->lastFrame).count();
    running()->lastFrame = now;
    GameSession& session = *running()->session;
    session.settle();
    // Time beyond the limit is lost, not caught up: after a gap of 3 s, such as a pause, the game
    // moves on by 0.25 s.
    session.step(std::clamp(dt, 0.0f, kLongestFrame));
}

void PhoneRuntime::pause() {
    if (running()) {
        running()->session->handle({engine::InputEvent::Kind::Background, {}});
    }
}

void PhoneRuntime::resume() {
    if (running()) {
        running()->session->handle({engine::InputEvent::Kind::Foreground, {}});
    }
}

void PhoneRuntime::touch(engine::InputEvent::Kind kind, float x, float y) {
    if (running()) {
        running()->session->handle({kind, toDesign(running()->surface, x, y)});
    }
}

// False tells the caller that the key was not taken, which holds for the back key too while no app
// runs.
bool PhoneRuntime::keyDown(int keyCode) {
    if (!running()) {
        return false;
    }
    if (keyCode == kKeyBack) {
        running()->session->handle({engine::InputEvent::Kind::Back, {}});
        return true;
    }
    if (keyCode == kKeyMenu) {
        running()->session->handle({engine::InputEvent::Kind::Menu, {}});
        return true;
    }
    return false;
}

// The smaller ratio fits the whole design on the surface, centred, and y turns to point up. On
// 1280 x 2400 the scale is 2, left 0 and top 64: pixel (640, 1200) becomes (320, 568), the centre.
// A touch on the bars falls outside the design: pixel y 0 becomes 1168.
engine::Vec2 PhoneRuntime::toDesign(engine::Size surface, float x, float y) {
    const float scale = std::min(surface.width / kDesign.width, surface.height / kDesign.height);
    // A surface without width or height would otherwise divide by zero below.
    if (scale <= 0) {
        return {};
    }
    const float left = (surface.width - kDesign.width * scale) / 2;
    const float top = (surface.height - kDesign.height * scale) / 2;
    return {(x - left) / scale, kDesign.height - (y - top) / scale};
}

GameSession* PhoneRuntime::session() {
    return running() ? running()->session.get() : nullptr;
}

void PhoneRuntime::shutDown() {
    if (running()) {
        // The session closes while its renderer still exists. The setup stays installed, so a
        // later surface can start a new app.
        running()->session->close();
        running().reset();
    }
}

} // namespace runtime::phone
