#pragma once

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/WindowEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// The desktop window: the design shown letter-boxed at a scale that fits the display, and
// the mouse, keys and window changes turned into the game's touches, keys and life-cycle
// events.
class SdlWindow {
public:
    // `scale` is pixels per design point; 0 picks the largest that fits the display. Null (with
    // the reason in `error`) when no window can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title, Size design, float scale,
                                           std::string& error);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SdlRenderer& renderer() { return *renderer_; }
    float initialScale() const { return scale_; }

    // Appends what happened since the last call.
    void pollEvents(std::vector<WindowEvent>& out);
    // Sleeps until something happens or the time runs out (while the game is in the
    // background).
    void waitEvents(int milliseconds);

    // What a key (an SDL key code) means to the game; nothing for keys it does not use.
    static std::optional<WindowEvent::Kind> keyEvent(std::int32_t keyCode);

private:
    SdlWindow() = default;
    Vec2 toDesign(int windowX, int windowY) const;
    void translate(const void* event, std::vector<WindowEvent>& out);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    float scale_ = 1;
    bool pressed_ = false;
    bool background_ = false;
};

} // namespace engine
