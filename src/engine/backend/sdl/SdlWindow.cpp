#include "engine/backend/sdl/SdlWindow.h"

#include "engine/backend/sdl/StderrToLog.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Begins with a semicolon because it is appended straight after SDL's own reason.
constexpr const char* kHeadlessAdvice = "; to play without a window, run it with --headless";
// Pixels of a saved window that must lie on a display for the player to find it again.
constexpr int kReachablePixels = 64;

// When SDL cannot count the displays the count is negative, the loop does not run and the list
// stays empty, so isReachable() then turns down a saved place.
std::vector<WindowPlace> displayBounds() {
    std::vector<WindowPlace> displays;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

// SDL falls back to drawing off screen when it finds no display (over SSH, on a server): the
// game would then run where nobody sees it. Only a driver the user asked for by name is taken.
bool drawsNowhere() {
    // There is a current driver only once the video subsystem is up, so open() calls this after
    // initialising it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        return true;
    }
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") {
        return false;
    }
    // The variable may hold a list, so the name is searched for within it: "x11,dummy" counts as
    // asking for dummy.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || std::string(asked).find(name) == std::string::npos;
}

} // namespace

// The overlap must be at least 64 by 64 on a single display; parts on two displays are not added
// up. A window at x 1900 on a display that ends at 1920 overlaps by 20 and is refused. Without any
// overlap the difference is negative and fails the same test.
bool SdlWindow::isReachable(const WindowPlace& place, const std::vector<WindowPlace>& displays) {
    if (place.width < kReachablePixels || place.height < kReachablePixels) {
        return false;
    }
    for (const WindowPlace& display : displays) {
        int left = std::max(place.x, display.x);
        int right = std::min(place.x + place.width, display.x + display.width);
        int top = std::max(place.y, display.y);
        int bottom = std::min(place.y + place.height, display.y + display.height);
        if (right - left >= kReachablePixels && bottom - top >= kReachablePixels) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Size design, float scale,
                                           const std::optional<WindowPlace>& place,
                                           std::string& error) {
    // Looking for a display, the libraries below SDL speak to the terminal; the player reads
    // only the game's own message when none is found.
    StderrToLog quiet("display");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError() + kHeadlessAdvice;
        return nullptr;
    }
    if (drawsNowhere()) {
        error = std::string("no display to open a window on (is DISPLAY or WAYLAND_DISPLAY "
                            "set?)") +
                kHeadlessAdvice;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // A place of an earlier run, sized by the scale asked for, if any; only when it can be seen.
    std::optional<WindowPlace> saved = place;
    if (saved && scale > 0) {
        saved->width = static_cast<int>(std::lround(design.width * scale));
        saved->height = static_cast<int>(std::lround(design.height * scale));
    }
    if (saved && !isReachable(*saved, displayBounds())) {
        saved.reset();
    }
    if (scale <= 0 && saved) {
        scale = static_cast<float>(saved->height) / design.height;
    } else if (scale <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Leave room for the window's frame.
            scale = std::min(static_cast<float>(usable.w) / design.width,
                             static_cast<float>(usable.h) * 0.95f / design.height);
        } else {
            scale = 0.5f;
        }
        scale = std::max(scale, 0.1f);
    }
    WindowPlace at =
        saved.value_or(WindowPlace{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(std::lround(design.width * scale)),
                                   static_cast<int>(std::lround(design.height * scale))});
    return openAt(title, design, scale, at, error);
}

std::unique_ptr<SdlWindow> SdlWindow::openAt(const std::string& title, Size design, float scale,
                                             const WindowPlace& at, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    // The scale at opening only; resizing the window later does not change it.
    made->scale_ = scale;
    made->window_ =
        SDL_CreateWindow(title.c_str(), at.x, at.y, at.width, at.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!made->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() + kHeadlessAdvice;
        // With window_ still null the destructor skips its clean-up, so the subsystems are given
        // back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    made->renderer_ = SdlRenderer::createForWindow(made->window_);
    if (!made->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError() + kHeadlessAdvice;
        return nullptr; // the destructor closes the window
    }
    made->renderer_->setDesignSize(design);
    // Shown only now: making the renderer may make the window again, and a shown window would
    // report that as hidden and shown (the game going to the background and back).
    SDL_ShowWindow(made->window_);
    // Gives windowed_ a first value, so that place() has something to return if the window is
    // maximised or minimised before it is ever moved.
    made->rememberPlace();
    return made;
}

bool SdlWindow::setIcon(const std::string& path) {
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        logTagged(LogLevel::Warning, "window", "cannot read the icon %s: %s", path.c_str(),
                  IMG_GetError());
        return false;
    }
    // SDL copies the picture into the window, so the surface can be freed right away.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) {
        return;
    }
    if (fullscreen) {
        rememberPlace();
    }
    const WindowPlace windowed = windowed_;
    // The desktop's own mode: no change of resolution, the design letter-boxed on the screen.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logTagged(LogLevel::Warning, "window", "cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    if (!fullscreen) {
        // A window manager puts the window back by itself; without one (a bare X server) it
        // keeps the screen's size, cropped to the design's shape, unless told again.
        SDL_SetWindowSize(window_, windowed.width, windowed.height);
        SDL_SetWindowPosition(window_, windowed.x, windowed.y);
        windowed_ = windowed;
    }
}

// Harmless at any time: while the window is maximised, minimised or fullscreen, place() returns
// windowed_ itself and the old value stays. That is why the move and resize events can call it
// unconditionally.
void SdlWindow::rememberPlace() {
    windowed_ = place();
}

WindowPlace SdlWindow::place() const {
    // Maximised, minimised or fullscreen, the window is not where the player put it.
    if (fullscreen_ || (SDL_GetWindowFlags(window_) &
                        (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN))) {
        return windowed_;
    }
    WindowPlace now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    // On X a window is opened with its frame's corner at the place asked for, but reports
    // where its inside is: without the frame it would creep down by a title bar every run.
    const char* driver = SDL_GetCurrentVideoDriver();
    int top = 0;
    int left = 0;
    if (driver && std::string(driver) == "x11" &&
        SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        // An inside reported at 101, 137 with a left border of 1 and a title bar of 37 is kept as
        // 100, 100, the corner to ask for next time.
        now.x -= left;
        now.y -= top;
    }
    return now;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window and does not own it, so it has to go first. Quitting the
    // subsystems balances the start made in open().
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

Vec2 SdlWindow::toDesign(int windowX, int windowY) const {
    // The renderer's output may have more pixels than the window has points (high density).
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Starting from the window's own size makes both factors 1 if the output size cannot be read.
    int outputWidth = windowWidth;
    int outputHeight = windowHeight;
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &outputWidth, &outputHeight);
    float sx = static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1));
    // The half aims at the middle of the window's point: at 320 points wide with 640 output
    // pixels, x 10 becomes 10.5 * 2 = 21.
    return renderer_->outputToDesign((static_cast<float>(windowX) + 0.5f) * sx,
                                     (static_cast<float>(windowY) + 0.5f) * sy);
}

void SdlWindow::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        translate(&event, out);
    }
}

void SdlWindow::waitEvents(int milliseconds) {
    // Without an event to fill in, SDL leaves what arrived in its queue, where the next
    // pollEvents() finds it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

std::optional<InputEvent::Kind> SdlWindow::keyEvent(std::int32_t keyCode, std::uint16_t modifiers) {
    switch (keyCode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (modifiers & KMOD_ALT) {
            return InputEvent::Kind::Fullscreen;
        }
        return InputEvent::Kind::Accept;
    case SDLK_F11:
        return InputEvent::Kind::Fullscreen;
    case SDLK_ESCAPE:
        return InputEvent::Kind::Escape;
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return InputEvent::Kind::Back;
    case SDLK_F1:
    case SDLK_MENU:
        return InputEvent::Kind::Menu;
    case SDLK_F5:
        return InputEvent::Kind::JumpClock;
    default:
        return std::nullopt;
    }
}

void SdlWindow::translate(const void* raw, std::vector<InputEvent>& out) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    auto push = [&out](InputEvent::Kind kind, Vec2 at = {}) { out.push_back({kind, at}); };
    switch (event.type) {
    case SDL_QUIT:
        push(InputEvent::Kind::Close);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
            pressed_ = true;
            push(InputEvent::Kind::TouchBegan, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (pressed_) {
            push(InputEvent::Kind::TouchMoved, toDesign(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
            pressed_ = false;
            push(InputEvent::Kind::TouchEnded, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) {
            break;
        }
        if (auto kind = keyEvent(event.key.keysym.sym, event.key.keysym.mod)) {
            if (*kind == InputEvent::Kind::Fullscreen) {
                setFullscreen(!fullscreen_);
            } else {
                push(*kind);
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
#if SDL_VERSION_ATLEAST(2, 0, 18)
        float lines = event.wheel.preciseY;
#else
        float lines = static_cast<float>(event.wheel.y);
#endif
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            lines = -lines;
        }
        if (lines != 0 && event.wheel.which != SDL_TOUCH_MOUSEID) {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            out.push_back({InputEvent::Kind::Scroll, toDesign(x, y), lines});
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!background_) {
                background_ = true;
                push(InputEvent::Kind::Background);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (background_) {
                background_ = false;
                push(InputEvent::Kind::Foreground);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            push(InputEvent::Kind::Close);
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberPlace();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            push(InputEvent::Kind::Redraw);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            rememberPlace();
            push(InputEvent::Kind::Redraw);
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The game answers through the director, which restores the renderer and reloads
        // every picture.
        push(InputEvent::Kind::RendererReset);
        break;
    default:
        break;
    }
}

} // namespace engine
