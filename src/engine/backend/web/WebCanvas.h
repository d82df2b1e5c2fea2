#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class WebRenderer;

// One thing that happened on the page, with touch points already in design points.
struct WebEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        Back,       // the browser's back button
        Escape,     // Escape: a dialog's close, else the back key
        Accept,     // Enter: a dialog's OK
        Scroll,     // the mouse wheel; `lines` notches away from the player
        Background, // the page was hidden
        Foreground, // and shown again
        RendererReset,
        Redraw, // the canvas changed size: draw again even when nothing moved
    };
    Kind kind;
    Vec2 location;
    float lines = 0;
};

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
    void pollEvents(std::vector<WebEvent>& out);

    // Handles an event inside the page's own callback instead of queueing it; true when it
    // did. The page is hidden and gets no frames, so background and foreground cannot wait.
    void setImmediateHandler(std::function<bool(const WebEvent&)> handler) {
        immediate_ = std::move(handler);
    }

    // For the page's callbacks.
    void push(WebEvent::Kind kind, float cssX, float cssY, float lines = 0);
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
    std::vector<WebEvent> queued_;
    std::function<bool(const WebEvent&)> immediate_;
    float pixelRatio_ = 1; // buffer pixels per CSS pixel
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    bool touching_ = false;
    long touchId_ = -1;
    bool mouseDown_ = false;
};

} // namespace engine
