/*
 * Turns the browser's mouse, touch, key, wheel, visibility and graphics context callbacks into the
 * game's input events, and keeps the canvas buffer and the renderer at the size shown on the page.
 * The callbacks get the WebCanvas as their data pointer and go through push(), which converts the
 * position to design points and either hands the event over at once or queues it. pollEvents()
 * refits the buffer, adds the back presses and empties the queue. Mouse and touch share one press:
 * while one is down, the other cannot begin.
 */
#include "engine/backend/web/WebCanvas.h"

#include "engine/backend/web/WebRenderer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {

// The canvas's shown size times the device pixel ratio, set as its buffer's size when it
// changed; packed as width * 65536 + height.
EM_JS(int, mirumoko_fit_canvas, (const char* selector),
      { return Mirumoko.fitCanvas(UTF8ToString(selector)); });

// Presses of the browser's back button since the last call (see Mirumoko.takeBackPresses).
EM_JS(int, mirumoko_take_back_presses, (), { return Mirumoko.takeBackPresses(); });

using engine::InputEvent;
using engine::WebCanvas;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* canvas = static_cast<WebCanvas*>(data);
    // Only the main button, number 0, presses and releases; a move is let through whatever its
    // button field says.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    const auto x = static_cast<float>(event->targetX);
    const auto y = static_cast<float>(event->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // A finger already holds the one touch, so the press is swallowed and mouseDown() stays
        // false, which also silences the moves and the release that follow.
        if (canvas->hasTouch()) {
            return EM_TRUE;
        }
        canvas->setMouseDown(true);
        canvas->push(InputEvent::Kind::TouchBegan, x, y);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (canvas->mouseDown()) {
            canvas->push(InputEvent::Kind::TouchMoved, x, y);
        }
        // Moves and releases are heard for the whole window, so the browser keeps its own handling
        // of them.
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (canvas->mouseDown()) {
            canvas->setMouseDown(false);
            canvas->push(InputEvent::Kind::TouchEnded, x, y);
        }
        return EM_FALSE;
    default:
        return EM_FALSE;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* canvas = static_cast<WebCanvas*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that did nothing in this event; they are passed over.
        if (point.isChanged == 0) {
            continue;
        }
        const auto x = static_cast<float>(point.targetX);
        const auto y = static_cast<float>(point.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // The first finger down owns the touch until it lifts. Later fingers are ignored, as
            // their identifiers never match touchId().
            if (!canvas->hasTouch() && !canvas->mouseDown()) {
                canvas->setTouch(true, point.identifier);
                canvas->push(InputEvent::Kind::TouchBegan, x, y);
            }
        } else if (canvas->hasTouch() && point.identifier == canvas->touchId()) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                canvas->push(InputEvent::Kind::TouchMoved, x, y);
            } else {
                // A cancelled touch arrives here as well and ends like a lifted one, so the game
                // is not left with a press that never finishes.
                canvas->setTouch(false, -1);
                canvas->push(InputEvent::Kind::TouchEnded, x, y);
            }
        }
    }
    // No mouse events made up from the touch, no page scrolling or zooming.
    return EM_TRUE;
}

EM_BOOL onKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* data) {
    auto* canvas = static_cast<WebCanvas*>(data);
    // A held key counts once.
    if (event->repeat != 0) {
        return EM_FALSE;
    }
    const std::string key = event->key;
    if (key == "Escape") {
        canvas->push(InputEvent::Kind::Escape, 0, 0);
        return EM_TRUE;
    }
    if (key == "Enter") {
        canvas->push(InputEvent::Kind::Accept, 0, 0);
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onWheel(int /*type*/, const EmscriptenWheelEvent* event, void* data) {
    auto* canvas = static_cast<WebCanvas*>(data);
    // Lines or pixels (about 40 to a notch) or pages, towards the player when positive.
    double notches = event->deltaY;
    // In pixels, 120 downwards becomes 3 notches and is pushed as -3, since the game counts away
    // from the player as positive. A page counts as 10 notches, and a delta in lines is taken as
    // it is.
    if (event->deltaMode == DOM_DELTA_PIXEL) {
        notches /= 40;
    } else if (event->deltaMode == DOM_DELTA_PAGE) {
        notches *= 10;
    }
    canvas->push(InputEvent::Kind::Scroll, static_cast<float>(event->mouse.targetX),
                 static_cast<float>(event->mouse.targetY), static_cast<float>(-notches));
    return EM_TRUE;
}

EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto* canvas = static_cast<WebCanvas*>(data);
    canvas->push(event->hidden != 0 ? InputEvent::Kind::Background : InputEvent::Kind::Foreground,
                 0, 0);
    return EM_FALSE;
}

EM_BOOL onContextRestored(int /*type*/, const void* /*reserved*/, void* data) {
    static_cast<WebCanvas*>(data)->push(InputEvent::Kind::RendererReset, 0, 0);
    return EM_TRUE;
}

EM_BOOL onContextLost(int /*type*/, const void* /*reserved*/, void* /*data*/) {
    // Handled: the browser may give the context back, and the game then draws again.
    return EM_TRUE;
}

} // namespace

namespace engine {

// The browser keeps the raw pointer to this object for each callback, so the object must stay at
// its address until the destructor has removed them.
WebCanvas::WebCanvas(std::string selector, WebRenderer& renderer)
    : selector_(std::move(selector)), renderer_(renderer) {
    const char* canvas = selector_.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    // Moves and the release follow the mouse off the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, onWheel);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, onContextRestored);
    fitBuffer();
}

WebCanvas::~WebCanvas() {
    // This takes away every handler set through Emscripten's HTML5 functions in the whole program,
    // not just the ones set by this object.
    emscripten_html5_remove_all_event_listeners();
}

void WebCanvas::fitBuffer() {
    const int packed = mirumoko_fit_canvas(selector_.c_str());
    // A buffer of 1280 by 720 arrives as 83886800: divided by 65536 it gives 1280, with 720 left
    // over. The height must therefore stay below 65536.
    const int width = packed / 65536;
    const int height = packed % 65536;
    // Without a usable size, the last size and pixel ratio stay in force.
    if (width <= 0 || height <= 0) {
        return;
    }
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    // Buffer pixels for each CSS pixel: a buffer 2560 wide shown 1280 wide gives 2. It is worked
    // out on each fit, even when the buffer keeps its size, because push() scales positions by it.
    pixelRatio_ = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1;
    if (width != bufferWidth_ || height != bufferHeight_) {
        bufferWidth_ = width;
        bufferHeight_ = height;
        renderer_.setOutputSize(width, height);
        // Queued directly, so immediate_ is not asked about a redraw.
        queued_.push_back(InputEvent{InputEvent::Kind::Redraw, {}, 0});
    }
}

// With a pixel ratio of 2, a press at CSS (100, 50) is output pixel (200, 100) before the renderer
// maps it to the design. immediate_, when set, sees the event first, still inside the browser's
// callback; if it returns true the event is used up and pollEvents() never delivers it.
void WebCanvas::push(InputEvent::Kind kind, float cssX, float cssY, float lines) {
    const Vec2 location = renderer_.outputToDesign(cssX * pixelRatio_, cssY * pixelRatio_);
    const InputEvent event{kind, location, lines};
    if (immediate_ && immediate_(event)) {
        return;
    }
    queued_.push_back(event);
}

void WebCanvas::pollEvents(std::vector<InputEvent>& out) {
    // Fitting comes first so that a size change found now puts its Redraw into this same batch.
    fitBuffer();
    // Each press since the last poll becomes one Back event, placed after what the callbacks have
    // queued.
    for (int presses = mirumoko_take_back_presses(); presses > 0; --presses) {
        queued_.push_back(InputEvent{InputEvent::Kind::Back, {}, 0});
    }
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

} // namespace engine
