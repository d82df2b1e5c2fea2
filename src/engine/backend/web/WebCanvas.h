#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/InputEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class WebRenderer;

// The page's canvas as the game's window: it keeps its drawing buffer at its shown size times
// the device pixel ratio, and turns touches, the mouse, keys, the browser's back button, the
// page's visibility and a lost graphics context into events. One touch at a time is followed,
// as on the phone: fingers that join it are ignored until it lifts.
class WebCanvas {
public:
    // Listens on the canvas the selector names; the renderer is told the buffer's size.
    WebCanvas(std::string selector, WebRenderer& renderer);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // What happened since the last call, in order; also follows the canvas's size.
    void pollEvents(std::vector<InputEvent>& out);

    // Handles an event inside the page's own callback instead of queueing it; true when it
    // did. The page is hidden and gets no frames, so background and foreground cannot wait.
    void setImmediateHandler(std::function<bool(const InputEvent&)> handler) {
        immediate_ = std::move(handler);
    }

    // For the page's callbacks.
    void push(InputEvent::Kind kind, float cssX, float cssY, float lines = 0);
    bool hasTouch() const { return touching_; }
    void setTouch(bool touching, long id) {
        touching_ = touching;
        touchId_ = id;
    }
    long touchId() const { return touchId_; }
    bool mouseDown() const { return mouseDown_; }
    void setMouseDown(bool down) { mouseDown_ = down; }

private:
    void fitBuffer();

    std::string selector_;
    WebRenderer& renderer_;
    std::vector<InputEvent> queued_;
    std::function<bool(const InputEvent&)> immediate_;
    float pixelRatio_ = 1; // buffer pixels per CSS pixel
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    bool touching_ = false;
    long touchId_ = -1;
    bool mouseDown_ = false;
};

} // namespace engine
