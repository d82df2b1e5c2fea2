/*
 * Runs two static functions of the SDL window over tables of cases, without opening a window: one
 * turns a key and its modifiers into a kind of input event, the other judges whether a saved
 * window place can be used on the given displays.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = engine::InputEvent::Kind;

TEST(SdlWindowKeys, EscapeIsItsOwnKeyAndBackspaceThePlainBackKey) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t modifiers;
        // Empty when the key stands for no event, as for the letter a.
        std::optional<Kind> kind;
    };
    // Return changes meaning with either Alt key held, while Num Lock must not stop the keypad's
    // Enter from accepting.
    const Case cases[] = {
        {SDLK_ESCAPE, 0, Kind::Escape},
        {SDLK_BACKSPACE, 0, Kind::Back},
        {SDLK_AC_BACK, 0, Kind::Back},
        {SDLK_F1, 0, Kind::Menu},
        {SDLK_MENU, 0, Kind::Menu},
        {SDLK_F5, 0, Kind::JumpClock},
        {SDLK_RETURN, 0, Kind::Accept},
        {SDLK_KP_ENTER, KMOD_NUM, Kind::Accept},
        {SDLK_RETURN, KMOD_LALT, Kind::Fullscreen},
        {SDLK_RETURN, KMOD_RALT, Kind::Fullscreen},
        {SDLK_F11, 0, Kind::Fullscreen},
        {SDLK_a, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " with modifiers " +
                     std::to_string(c.modifiers));
        EXPECT_EQ(engine::SdlWindow::keyEvent(c.key, c.modifiers), c.kind);
    }
}

TEST(SdlWindowPlace, ASavedPlaceIsTakenOnlyWhenThePlayerCanReachIt) {
    const std::vector<engine::WindowPlace> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        engine::WindowPlace place;
        bool reachable;
    };
    // The displays end at x = 3200, so a place at 3100 keeps 100 columns on screen and passes,
    // while one at 3170 keeps 30 and fails.
    const Case cases[] = {
        {"on the first display", {100, 50, 360, 640}, true},
        {"on the second display", {2000, 100, 360, 640}, true},
        {"half off the right edge", {3100, 100, 360, 640}, true},
        {"a sliver left on screen", {3170, 100, 360, 640}, false},
        {"above every display", {100, -700, 360, 640}, false},
        {"on a display unplugged since", {-2000, 0, 360, 640}, false},
        {"too small to grab", {100, 100, 30, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::SdlWindow::isReachable(c.place, displays), c.reachable);
    }
    EXPECT_FALSE(engine::SdlWindow::isReachable({100, 50, 360, 640}, {})) << "no display";
}

} // namespace
