// Fullscreen and back in a real window: needs a display (CTest runs it under xvfb-run, with no
// window manager), skipped without one.
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Lets the window's events arrive and be handled, as the game's loop does every frame.
void pump(engine::SdlWindow& window) {
    std::vector<engine::WindowEvent> events;
    for (int i = 0; i < 20; ++i) {
        window.pollEvents(events);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(SdlWindowFullscreen, LeavingFullscreenGivesTheWindowItsFormerSizeAndPlace) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display";
    }
    std::string error;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(
        "test", {640, 1136}, 0.4f, engine::WindowPlace{40, 30, 256, 454}, error);
    ASSERT_NE(window, nullptr) << error;
    pump(*window);
    const engine::WindowPlace before = window->place();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        window->setFullscreen(true);
        pump(*window);
        EXPECT_TRUE(window->isFullscreen());
        window->setFullscreen(false);
        pump(*window);
        EXPECT_FALSE(window->isFullscreen());
        const engine::WindowPlace after = window->place();
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
    }
}

} // namespace
