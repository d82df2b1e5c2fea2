#pragma once

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/WindowPlace.h"
#include "engine/core/InputEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// The desktop window: the design shown letter-boxed at a scale that fits the display (with
// every pixel of a high-density display), and the mouse, wheel, keys and window changes turned
// into the game's touches, keys and life-cycle events. F11 and Alt+Enter switch fullscreen.
class SdlWindow {
public:
    // `scale` is pixels per design point; 0 picks the largest that fits the display. `place`,
    // the place of an earlier run, is taken when it still lies on a display (its size then
    // wins over the scale). Null (with the reason in `error`) when no window can be opened,
    // also when SDL finds no display and would only draw off screen.
    static std::unique_ptr<SdlWindow> open(const std::string& title, Size design, float scale,
                                           const std::optional<WindowPlace>& place,
                                           std::string& error);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SdlRenderer& renderer() { return *renderer_; }
    float initialScale() const { return scale_; }

    // The picture file (PNG) the desktop shows for the window; false when it cannot be read.
    bool setIcon(const std::string& path);
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const { return fullscreen_; }
    // Where the window is when not fullscreen: what the next run opens at.
    WindowPlace place() const;

    // Appends what happened since the last call.
    void pollEvents(std::vector<InputEvent>& out);
    // Sleeps until something happens or the time runs out (while the game is in the
    // background).
    void waitEvents(int milliseconds);

    // What a key (an SDL key code, with the SDL modifier bits held) means to the game;
    // nothing for keys it does not use.
    static std::optional<InputEvent::Kind> keyEvent(std::int32_t keyCode,
                                                    std::uint16_t modifiers = 0);
    // Whether a saved place shows enough of the window on one of `displays` to be found
    // and moved again.
    static bool isReachable(const WindowPlace& place, const std::vector<WindowPlace>& displays);

private:
    SdlWindow() = default;
    static std::unique_ptr<SdlWindow> openAt(const std::string& title, Size design, float scale,
                                             const WindowPlace& at, std::string& error);
    Vec2 toDesign(int windowX, int windowY) const;
    void translate(const void* event, std::vector<InputEvent>& out);
    void rememberPlace();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    float scale_ = 1;
    bool pressed_ = false;
    bool background_ = false;
    bool fullscreen_ = false;
    WindowPlace windowed_; // the last place out of fullscreen
};

} // namespace engine
