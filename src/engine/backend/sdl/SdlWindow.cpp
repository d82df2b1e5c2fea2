#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Size design, float scale,
                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return nullptr;
    }
    if (scale <= 0) {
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
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    made->scale_ = scale;
    made->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(std::lround(design.width * scale)),
                                     static_cast<int>(std::lround(design.height * scale)),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!made->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    made->renderer_ = SdlRenderer::createForWindow(made->window_);
    if (!made->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    made->renderer_->setDesignSize(design);
    // Shown only now: making the renderer may make the window again, and a shown window would
    // report that as hidden and shown (the game going to the background and back).
    SDL_ShowWindow(made->window_);
    return made;
}

SdlWindow::~SdlWindow() {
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
    int outputWidth = windowWidth;
    int outputHeight = windowHeight;
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &outputWidth, &outputHeight);
    float sx = static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1));
    return renderer_->outputToDesign((static_cast<float>(windowX) + 0.5f) * sx,
                                     (static_cast<float>(windowY) + 0.5f) * sy);
}

void SdlWindow::pollEvents(std::vector<WindowEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        translate(&event, out);
    }
}

void SdlWindow::waitEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

std::optional<WindowEvent::Kind> SdlWindow::keyEvent(std::int32_t keyCode) {
    switch (keyCode) {
    case SDLK_ESCAPE:
        return WindowEvent::Kind::Escape;
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return WindowEvent::Kind::Back;
    case SDLK_F1:
    case SDLK_MENU:
        return WindowEvent::Kind::Menu;
    case SDLK_F5:
        return WindowEvent::Kind::JumpClock;
    default:
        return std::nullopt;
    }
}

void SdlWindow::translate(const void* raw, std::vector<WindowEvent>& out) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    auto push = [&out](WindowEvent::Kind kind, Vec2 at = {}) { out.push_back({kind, at}); };
    switch (event.type) {
    case SDL_QUIT:
        push(WindowEvent::Kind::Close);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
            pressed_ = true;
            push(WindowEvent::Kind::TouchBegan, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (pressed_) {
            push(WindowEvent::Kind::TouchMoved, toDesign(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
            pressed_ = false;
            push(WindowEvent::Kind::TouchEnded, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) {
            break;
        }
        if (auto kind = keyEvent(event.key.keysym.sym)) {
            push(*kind);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!background_) {
                background_ = true;
                push(WindowEvent::Kind::Background);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (background_) {
                background_ = false;
                push(WindowEvent::Kind::Foreground);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            push(WindowEvent::Kind::Close);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            push(WindowEvent::Kind::Redraw);
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The game answers through the director, which restores the renderer and reloads
        // every picture.
        push(WindowEvent::Kind::RendererReset);
        break;
    default:
        break;
    }
}

} // namespace engine
