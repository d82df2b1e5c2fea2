#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = engine::WindowEvent::Kind;

TEST(SdlWindowKeys, EscapeIsItsOwnKeyAndBackspaceThePlainBackKey) {
    struct Case {
        SDL_Keycode key;
        std::optional<Kind> kind;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, Kind::Escape}, {SDLK_BACKSPACE, Kind::Back}, {SDLK_AC_BACK, Kind::Back},
        {SDLK_F1, Kind::Menu},       {SDLK_MENU, Kind::Menu},      {SDLK_F5, Kind::JumpClock},
        {SDLK_RETURN, std::nullopt}, {SDLK_a, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(engine::SdlWindow::keyEvent(c.key), c.kind);
    }
}

} // namespace
