/*
 * Drives the app frame by frame. Scene switches and input are only queued when asked for; runFrame
 * then applies the switch, calls the frame hook, dispatches the input, ticks timers and actions,
 * and builds a draw list. That list is compared with the one last drawn, so an unchanged picture
 * costs no rendering. During a fade two scenes are alive, the outgoing one in transition_ and the
 * incoming one already in running_, and both are ticked while only one is drawn. secondsUntilDue
 * mirrors the conditions of runFrame to tell the loop how long it may sleep.
 */
#include "engine/director/Director.h"

#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
Director* current = nullptr;
}

Director::Director(const Services& services)
    : services_(services), textures_(services.renderer, services.files) {
    assert(current == nullptr && "one director at a time");
    current = this;
    services_.renderer.setDesignSize(designSize_);
}

// Leaves scenes in the order a switch would, but without finishTransition, which would tell the
// incoming scene that its entrance was complete. The global pointer is cleared last, so exit
// callbacks can still reach Director::get().
Director::~Director() {
    if (transition_) {
        // The outgoing screen has already heard that its exit began.
        if (transition_->outgoing->isRunning()) {
            transition_->outgoing->onExit();
        }
        transition_->outgoing->cleanup();
        transition_.reset();
    }
    exitScene(running_);
    running_.reset();
    pending_.reset();
    active_.clear();
    current = nullptr;
}

Director* Director::get() {
    return current;
}

void Director::setDesignResolutionSize(Size size) {
    designSize_ = size;
    services_.renderer.setDesignSize(size);
}

// --- scenes ---

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!scene) {
        return;
    }
    // Only the very first scene starts inside this call; with one already running the request
    // waits for the next frame.
    if (running_) {
        replaceScene(scene);
        return;
    }
    startScene(scene);
    running_->onEnterTransitionDidFinish();
}

// Only the latest request counts: a second one before the next frame overwrites the first, and a
// null scene withdraws it.
void Director::replaceScene(const RefPtr<Scene>& scene) {
    pending_ = scene;
    pendingHasFade_ = false;
}

void Director::replaceScene(const RefPtr<Scene>& scene, float fadeSeconds, Color3B color) {
    pending_ = scene;
    pendingHasFade_ = fadeSeconds > 0;
    pendingFade_ = fadeSeconds;
    pendingColor_ = color;
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

std::string Director::runningSceneName() const {
    const Scene* scene = getRunningScene();
    return scene ? scene->getName() : std::string();
}

void Director::startScene(const RefPtr<Scene>& scene) {
    // Set before onEnter, so that code called from there already finds the new scene through
    // getRunningScene.
    running_ = scene;
    textures_.noteScreenStarted();
    running_->onEnter();
}

void Director::exitScene(const RefPtr<Scene>& scene) {
    if (!scene) {
        return;
    }
    // A scene that is not running skips the exit callbacks but is still cleaned up.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

// Runs near the start of a frame, outside the input and tick loops, so a scene that asks for its
// successor from a handler is not torn down in the middle of that handler.
void Director::applyPendingScene() {
    if (!pending_) {
        return;
    }
    // A switch requested during a fade completes that fade first, so its incoming scene hears that
    // it has entered before it is told to leave.
    if (transition_) {
        finishTransition();
    }
    // The request is taken out before the scenes' enter and exit callbacks run, so a replaceScene
    // made in one of them stays queued for the next frame.
    RefPtr<Scene> next = std::move(pending_);
    pending_.reset();
    // The finger may still be down, but its touch belonged to the old screen. Once cancelled, its
    // later moves and its end are ignored because touchDown_ is false.
    if (touchDown_) {
        touches_.touchCancelled(touch_);
        touchDown_ = false;
    }
    RefPtr<Scene> previous = running_;
    // Without a fade the old scene leaves completely before the new one starts. With one, the old
    // scene only hears that its exit began, and finishTransition delivers onExit and cleanup
    // later.
    if (!pendingHasFade_ || !previous) {
        exitScene(previous);
        startScene(next);
        running_->onEnterTransitionDidFinish();
        return;
    }
    transition_ = std::make_unique<Transition>();
    transition_->outgoing = previous;
    transition_->incoming = next;
    transition_->duration = pendingFade_;
    transition_->color = pendingColor_;
    previous->onExitTransitionDidStart();
    startScene(next);
}

void Director::finishTransition() {
    // Moving the transition into a local makes isInTransition false during the callbacks, while
    // both scenes stay referenced until the function returns.
    std::unique_ptr<Transition> done = std::move(transition_);
    if (done->outgoing->isRunning()) {
        done->outgoing->onExit();
    }
    done->outgoing->cleanup();
    done->incoming->onEnterTransitionDidFinish();
}

// --- input ---

void Director::touchBegan(Vec2 location) {
    input_.push_back({InputEvent::Kind::Began, location});
}
void Director::touchMoved(Vec2 location) {
    input_.push_back({InputEvent::Kind::Moved, location});
}
void Director::touchEnded(Vec2 location) {
    input_.push_back({InputEvent::Kind::Ended, location});
}
void Director::touchCancelled(Vec2 location) {
    input_.push_back({InputEvent::Kind::Cancelled, location});
}
void Director::keyBack() {
    input_.push_back({InputEvent::Kind::Back, {}});
}
void Director::keyMenu() {
    input_.push_back({InputEvent::Kind::Menu, {}});
}
void Director::scroll(Vec2 location, float lines) {
    input_.push_back({InputEvent::Kind::Scroll, location, lines});
}

void Director::addTouchHandler(Node* node, int priority, bool swallows) {
    touches_.addHandler(node, priority, swallows);
}

void Director::removeTouchHandler(Node* node) {
    touches_.removeHandler(node);
}

void Director::addKeypadHandler(Node* node) {
    // Registering a node twice leaves one entry, moved to the end, so a key press reaches it once.
    removeKeypadHandler(node);
    keypadHandlers_.push_back(node);
}

void Director::removeKeypadHandler(Node* node) {
    std::erase(keypadHandlers_, node);
}

void Director::dispatchInput() {
    // The queue is taken over first, so events that handlers queue during the loop wait for the
    // next frame. Events that arrive during a fade are dropped, not kept for later.
    std::vector<InputEvent> events = std::move(input_);
    input_.clear();
    for (const InputEvent& event : events) {
        // Nothing can be touched while one screen fades into the next.
        if (transition_) {
            continue;
        }
        switch (event.kind) {
        case InputEvent::Kind::Began:
            // A new touch while the last one never ended: that one is over for its claimants,
            // or a menu that claimed it would wait for its end for ever.
            if (touchDown_) {
                touches_.touchCancelled(touch_);
            }
            // All three positions start equal, so the first move measures its step from where the
            // finger went down.
            touch_.previousLocation = touch_.location = touch_.startLocation = event.location;
            touchDown_ = true;
            touches_.touchBegan(running_.get(), touch_);
            break;
        case InputEvent::Kind::Moved:
            if (touchDown_) {
                touch_.previousLocation = touch_.location;
                touch_.location = event.location;
                touches_.touchMoved(touch_);
            }
            break;
        case InputEvent::Kind::Ended:
        case InputEvent::Kind::Cancelled:
            if (touchDown_) {
                touch_.previousLocation = touch_.location;
                touch_.location = event.location;
                // Cleared before the handlers are called, so they already see the touch as over.
                touchDown_ = false;
                if (event.kind == InputEvent::Kind::Ended) {
                    touches_.touchEnded(touch_);
                } else {
                    touches_.touchCancelled(touch_);
                }
            }
            break;
        case InputEvent::Kind::Scroll:
            touches_.scroll(running_.get(), event.location, event.lines);
            break;
        case InputEvent::Kind::Back:
        case InputEvent::Kind::Menu: {
            // The copy holds references, so a handler may unregister or drop nodes without
            // breaking the loop. Each node is looked up again in the live list, because an earlier
            // handler may have removed it.
            std::vector<RefPtr<Node>> handlers(keypadHandlers_.begin(), keypadHandlers_.end());
            for (auto& node : handlers) {
                if (std::find(keypadHandlers_.begin(), keypadHandlers_.end(), node.get()) ==
                        keypadHandlers_.end() ||
                    !node->isRunning()) {
                    continue;
                }
                if (event.kind == InputEvent::Kind::Back) {
                    node->keyBackClicked();
                } else {
                    node->keyMenuClicked();
                }
            }
            break;
        }
        }
        // A handler may have asked for another screen; the rest of the input belongs to it.
        if (pending_) {
            break;
        }
    }
}

// --- frames ---

bool Director::tickScenes(float dt) {
    // The list holds references, so a node removed by a timer stays alive until the tick ends;
    // nodes added meanwhile wait for the next frame.
    active_.clear();
    if (transition_) {
        transition_->outgoing->collectActive(active_);
    }
    if (running_) {
        running_->collectActive(active_);
    }
    bool changed = false;
    for (auto& node : active_) {
        // The tick stands on the left of the || so that it runs for each node, even after changed
        // has become true.
        changed = node->tickTimers(dt) || changed;
    }
    bool ambientDue = true;
    // Ambient actions wait for their beat only while all else is still. With an interval of 0.05
    // and frames of 1/60 s they step on the third frame, and the small tolerance keeps rounding
    // from delaying that to the fourth.
    if (ambientInterval_ > 0 && !moving_ && !transition_ && !touchDown_) {
        ambientClock_ += dt;
        ambientDue = ambientClock_ + 1e-6 >= ambientInterval_; // three 60ths make a 20th
    }
    if (ambientDue) {
        ambientClock_ = 0;
    }
    bool moved = false;
    for (auto& node : active_) {
        const Node::ActionTick tick = node->tickActions(dt, ambientDue);
        moved = tick.moved || moved;
        changed = tick.stepped || changed;
    }
    // Remembered for the next frame, where it decides whether ambient actions step at once, and
    // for secondsUntilDue.
    moving_ = moved;
    active_.clear();
    return changed;
}

double Director::frameHookDue() const {
    if (!frameHook_) {
        return kNothingDue;
    }
    return frameHookDue_ ? frameHookDue_() : 0;
}

double Director::secondsUntilDue() {
    // No frame would run in these states, so even a waiting redraw gives no reason to wake.
    if (ended_ || !animating_) {
        return kNothingDue;
    }
    if (redrawRequested_ || pending_ || transition_ || !input_.empty() ||
        textures_.decodingAhead()) {
        return 0;
    }
    double due = frameHookDue();
    if (paused_) {
        return due; // timers and actions wait; only input and the hook can change anything
    }
    if (moving_) {
        // Something moved in the last frame: most likely it moves in the next one too, and
        // the walk over the scene below is not worth it.
        return 0;
    }
    active_.clear();
    if (running_) {
        running_->collectActive(active_);
    }
    bool ambient = false;
    for (const auto& node : active_) {
        due = std::min(due, static_cast<double>(node->secondsUntilDue(ambient)));
    }
    active_.clear();
    if (ambient) {
        // The ambient animation steps every frame while something else moves or a finger is
        // down; otherwise on its own beat (see tickScenes).
        const bool everyFrame = ambientInterval_ <= 0 || moving_ || touchDown_;
        // With an interval of 0.05 and 0.02 already on the clock, the next ambient step is 0.03 s
        // away.
        due = std::min(due, everyFrame ? 0.0 : std::max(ambientInterval_ - ambientClock_, 0.0));
    }
    return due;
}

void Director::mainLoop(float dt) {
    runFrame(dt, false);
}

void Director::mainLoopUntouched(float dt) {
    runFrame(dt, true);
}

void Director::runFrame(float dt, bool untouched) {
    if (ended_ || !animating_) {
        return;
    }
    ++frames_;
    // Worked out before anything below runs, because applying the pending scene and dispatching
    // the input clear the very conditions it reads.
    bool changed = !untouched || redrawRequested_ || pending_ || transition_ || !input_.empty() ||
                   textures_.decodingAhead() || frameHookDue() <= dt;
    textures_.loadDecodedAhead(kDecodedAheadBytesPerFrame);
    applyPendingScene();
    if (frameHook_) {
        // A copy: the hook may set another one.
        const FrameHook hook = frameHook_;
        hook(dt);
    }
    // Counting input as movement lets ambient actions step in this frame instead of waiting for
    // their beat.
    if (!input_.empty()) {
        moving_ = true;
    }
    dispatchInput();
    // Pausing holds a fade as well, since its elapsed time grows only in here.
    if (!paused_) {
        changed = tickScenes(dt) || changed;
        if (transition_) {
            transition_->elapsed += dt;
            if (transition_->elapsed >= transition_->duration) {
                finishTransition();
            }
        }
    }
    // Nothing ran that could alter the picture, so drawList_ stays as it was and the frame counts
    // as unchanged.
    if (!changed) {
        return; // the list of the last frame
    }
    drawList_.clear();
    buildDrawList(drawList_);
    // Until a new screen is drawn (built, then the old one fading out), what it built hidden
    // is not hidden yet.
    const bool newScreenDrawn =
        !pending_ && (!transition_ || transition_->elapsed * 2 >= transition_->duration);
    // A fade counts as showing the new screen from its halfway point, when buildDrawList changes
    // scenes: from 0.3 s on in a fade of 0.6 s.
    textures_.noteShown(drawList_, newScreenDrawn);
    if (!redrawRequested_ && drawList_ == drawnList_) {
        return;
    }
    ++drawnFrames_;
    if (redrawRequested_) {
        // Cleared before rendering, so a redraw requested while the renderer works is kept for the
        // next frame.
        redrawRequested_ = false;
        services_.renderer.render(drawList_);
    } else {
        services_.renderer.renderChanges(drawList_, drawnList_);
    }
    // Kept as the base for the next comparison and for renderChanges, so it must match what was
    // last handed to the renderer.
    drawnList_ = drawList_;
}

namespace {

// Adds a whole scene to a draw list, from the design space's origin.
void drawScene(Scene& scene, DrawList& out) {
    int counter = 0;
    DrawState state{out, counter, AffineTransform::identity(), 255, colors::white};
    scene.visit(state);
}

} // namespace

void Director::buildDrawList(DrawList& out) {
    if (!transition_) {
        if (running_) {
            drawScene(*running_, out);
        }
        return;
    }
    // The old screen fades into the colour during the first half, the new one out of it
    // during the second.
    float progress = transition_->duration > 0 ? transition_->elapsed / transition_->duration : 1;
    progress = std::clamp(progress, 0.0f, 1.0f);
    // The overlay's opacity rises to full at the midpoint and falls again, which hides the change
    // of scene. For a 0.5 s fade, 0.1 s gives progress 0.2, alpha 0.4 and a channel value of 102
    // over the old scene; 0.4 s gives the same alpha over the new one.
    float alpha = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    drawScene(progress < 0.5f ? *transition_->outgoing : *transition_->incoming, out);
    DrawCommand overlay;
    Color4B color{
        transition_->color.r, transition_->color.g, transition_->color.b,
        static_cast<std::uint8_t>(std::floor(std::clamp(alpha, 0.0f, 1.0f) * 255 + 0.5f))};
    overlay.corners[0] = {0, 0};
    overlay.corners[1] = {designSize_.width, 0};
    overlay.corners[2] = {designSize_.width, designSize_.height};
    overlay.corners[3] = {0, designSize_.height};
    for (auto& c : overlay.colors) {
        c = color;
    }
    // Added after the scene, so that the colour lies over all of it.
    out.addQuad(overlay);
}

void Director::prepareScreenshot() {
    // What the screen shows now: a screenshot a moment later draws much the same pictures.
    services_.renderer.prepareOffscreen(drawList_);
}

bool Director::saveScreenshot(const std::string& path, const Rect& region, ImageFormat format) {
    // A separate list leaves drawList_ and drawnList_ alone. It holds the running scene without
    // the fade's overlay, so a picture taken during a fade shows the incoming scene at full
    // strength.
    DrawList list;
    if (Scene* scene = getRunningScene()) {
        drawScene(*scene, list);
    }
    // The renderer may have drawn it over what the output showed.
    requestRedraw();
    return services_.renderer.renderToFile(list, region, path, format);
}

void Director::purgeCachedData() {
    textures_.removeUnusedTextures();
    services_.files.purgeCachedEntries();
}

void Director::trimCachedData() {
    textures_.trimUnusedTextures(kUnusedPictureBytes);
}

void Director::reloadGraphics() {
    services_.renderer.restoreGraphicsState();
    textures_.reloadAllTextures();
    // The draw list may equal the last one although the output has lost its content, so comparing
    // lists alone would skip this frame.
    requestRedraw();
    logDebug("event_come_to_foreground");
}

} // namespace engine
