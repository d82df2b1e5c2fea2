#pragma once

#include "engine/actions/AnimationCache.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/nodes/SceneHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioEngine;
class FileUtils;
class Node;
class Preferences;
class Random;
class Scene;
class WallClock;

// Runs one scene at a time and drives a frame: queued input, timers, actions, then the draw
// list. The runtime (or a test) creates one director with the services it wants; while it
// lives, Director::get() returns it.
class Director final : public SceneHost {
public:
    struct Services {
        Renderer& renderer;
        AudioEngine& audio;
        FileUtils& files;
        Preferences& preferences;
        WallClock& wallClock;
        Random& random;
    };

    explicit Director(const Services& services);
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // The director of the running app; null when there is none.
    static Director* get();

    Renderer& renderer() const override { return services_.renderer; }
    AudioEngine& audio() const { return services_.audio; }
    FileUtils& files() const { return services_.files; }
    Preferences& preferences() const { return services_.preferences; }
    WallClock& wallClock() const { return services_.wallClock; }
    Random& random() const { return services_.random; }
    TextureCache& textures() override { return textures_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    AnimationCache& animations() { return animations_; }

    // --- design area (shown whole, letter-boxed by the backend) ---
    void setDesignResolutionSize(Size size);
    Size getWinSize() const override { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Ambient actions step only every `seconds` while nothing else moves (no other action, no
    // fade, no touch); 0, the default, steps them every frame.
    void setAmbientInterval(double seconds) { ambientInterval_ = seconds; }
    double getAmbientInterval() const { return ambientInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes ---
    // Starts the first scene at once.
    void runWithScene(const RefPtr<Scene>& scene);
    // Replaces the running scene between frames, at once or with a fade through a colour.
    void replaceScene(const RefPtr<Scene>& scene);
    void replaceScene(const RefPtr<Scene>& scene, float fadeSeconds, Color3B color);
    // The scene shown, or the one a fade is moving to.
    Scene* getRunningScene() const;
    // The name of the running scene (the screen shown), for logs and figures; empty without
    // one.
    std::string runningSceneName() const;
    bool isInTransition() const { return transition_ != nullptr; }

    // Pausing stops timers and actions; touches and keys still arrive.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Without animation no frame runs at all (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the main loop; the runtime closes the app.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // --- input, in design points; handled at the start of the next frame ---
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled(Vec2 location);
    void keyBack();
    void keyMenu();
    // The mouse wheel at a point, `lines` notches away from the player.
    void scroll(Vec2 location, float lines);
    // Layers register themselves for touches and keys while running.
    void addTouchHandler(Node* node, int priority, bool swallows) override;
    void removeTouchHandler(Node* node) override;
    void addKeypadHandler(Node* node) override;
    void removeKeypadHandler(Node* node) override;

    // --- frames ---
    // One frame of dt seconds: a queued scene switch, input, timers, actions, drawing. A frame
    // whose draw list is the same as the one last drawn is not drawn again: the output still
    // shows it. Any other is handed to the renderer with the list it shows, so that it can
    // redraw only what changed; the first frame and one after requestRedraw are drawn whole.
    void mainLoop(float dt);
    // A frame run right after the last one, with no game code run between them (no input
    // handled, no hook called): when none of its timers or actions does anything either, it
    // cannot show anything new, and its draw list is not even built.
    void mainLoopUntouched(float dt);
    // Seconds of frame time, from the end of the last frame, until the first frame that can
    // change what is shown: 0 when the next one can (input waiting, a screen switching or
    // fading, an action moving, a redraw asked for); until the next timer or the next step of
    // the ambient animation otherwise; kNothingDue when nothing runs at all. A loop may sleep
    // that long, but no longer than it wants to wait for anything outside the game.
    double secondsUntilDue();
    static constexpr double kNothingDue = 1e9;
    // Called at the start of every frame that runs, once the frame's scene is in place and
    // before its input, with the frame's seconds: for what waits until a screen can show it.
    // An empty hook removes it. `due` tells the seconds of frame time until the hook may
    // change anything on the screen (kNothingDue while it waits for nothing); without it the
    // hook counts as changing something every frame.
    using FrameHook = std::function<void(float dt)>;
    using HookDue = std::function<double()>;
    void setFrameHook(FrameHook hook, HookDue due = {}) {
        frameHook_ = std::move(hook);
        frameHookDue_ = std::move(due);
    }
    // The output lost what it showed (a window uncovered or resized): the next frame is drawn
    // even when nothing in it changed.
    void requestRedraw() { redrawRequested_ = true; }
    // Frames drawn onto the output, and frames left as they were because nothing changed.
    std::uint64_t getDrawnFrames() const { return drawnFrames_; }
    std::uint64_t getUnchangedFrames() const { return frames_ - drawnFrames_; }
    // Builds what the current frame shows, without drawing it.
    void buildDrawList(DrawList& out);
    const DrawList& lastDrawList() const { return drawList_; }
    std::uint64_t getTotalFrames() const { return frames_; }

    // Renders the running scene and saves a design rectangle of it.
    bool saveScreenshot(const std::string& path, const Rect& region, ImageFormat format);
    // A screenshot is about to be asked for (a finger is on a share button): its pictures
    // start decoding on another thread, so that saving it does not read them all again.
    void prepareScreenshot();
    // Drops cached pictures no node uses and cached file look-ups, for when memory runs short.
    void purgeCachedData();
    // Between screens: pictures no node uses stay loaded up to kUnusedPictureBytes, so a
    // screen come back to does not decode its pictures again; beyond that the ones asked for
    // longest ago go.
    void trimCachedData();
    static constexpr std::size_t kUnusedPictureBytes = 24u << 20;
    // Pictures decoded ahead (TextureCache::decodeAhead) get their textures at the start of
    // each frame, about this many bytes of pixels a frame.
    static constexpr std::size_t kDecodedAheadBytesPerFrame = 4u << 20;
    // After the graphics context was made again: the renderer restores its state and every
    // picture is loaded anew; "event_come_to_foreground" is logged for whoever follows it.
    void reloadGraphics();

private:
    struct InputEvent {
        enum class Kind { Began, Moved, Ended, Cancelled, Back, Menu, Scroll };
        Kind kind;
        Vec2 location;
        float lines = 0; // for Scroll
    };
    struct Transition {
        RefPtr<Scene> outgoing;
        RefPtr<Scene> incoming;
        float duration = 0;
        float elapsed = 0;
        Color3B color;
    };

    void applyPendingScene();
    void startScene(const RefPtr<Scene>& scene);
    void finishTransition();
    void exitScene(const RefPtr<Scene>& scene);
    void dispatchInput();
    // True when a timer or an action did something.
    bool tickScenes(float dt);
    void runFrame(float dt, bool untouched);
    double frameHookDue() const;

    Services services_;
    TextureCache textures_;
    TouchDispatcher touches_;
    AnimationCache animations_;
    Size designSize_{640, 1136};
    double animationInterval_ = 1.0 / 60;
    double ambientInterval_ = 0;
    double ambientClock_ = 0;
    bool moving_ = true; // an action that is not ambient ran in the last frame
    bool displayStats_ = false;

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    bool pendingHasFade_ = false;
    float pendingFade_ = 0;
    Color3B pendingColor_;
    std::unique_ptr<Transition> transition_;

    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;

    std::vector<InputEvent> input_;
    Touch touch_;
    bool touchDown_ = false;
    std::vector<Node*> keypadHandlers_;

    std::vector<RefPtr<Node>> active_;
    FrameHook frameHook_;
    HookDue frameHookDue_;
    DrawList drawList_;
    DrawList drawnList_; // what the output shows
    bool redrawRequested_ = true;
    std::uint64_t frames_ = 0;
    std::uint64_t drawnFrames_ = 0;
};

} // namespace engine
