/*
 * Starts one application on a drawing surface and asks the director to reload graphics on later
 * ones. The factory must be installed before the first surface arrives. Both the factory and the
 * application live in function-local statics, which the static methods share.
 */
#include "platform/NativeRenderer.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <utility>

namespace platform {
namespace {

NativeApplicationFactory& factory() {
    static NativeApplicationFactory made;
    return made;
}

std::unique_ptr<NativeApplication>& running() {
    static std::unique_ptr<NativeApplication> application;
    return application;
}

} // namespace

void NativeRenderer::setApplicationFactory(NativeApplicationFactory made) {
    factory() = std::move(made);
}

void NativeRenderer::surfaceCreated(int width, int height) {
    // The view belongs to the director's services: a director means the view is there.
    if (engine::Director* director = engine::Director::get()) {
        director->reloadGraphics();
        return;
    }
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (!factory()) {
        engine::logTagged(engine::LogLevel::Error, "NativeRenderer",
                          "a %d x %d surface but no application to start", width, height);
        return;
    }
    // Stored before run() so that application() already returns it while the launch is in
    // progress.
    running() = factory()(width, height);
    if (!running()) {
        engine::logTagged(engine::LogLevel::Error, "NativeRenderer",
                          "the application could not be made for a %d x %d surface", width, height);
        return;
    }
    running()->run();
}

NativeApplication* NativeRenderer::application() {
    return running().get();
}

void NativeRenderer::shutDown() {
    // The factory stays installed, so only the application is dropped.
    running().reset();
}

} // namespace platform
