#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace game {

class RateLayer;

// The first screen: counts the start, resets the hand-over keys, preloads the sounds, shows the
// studio picture and how to quit, now and then asks for a store review, checks the offer wall
// and moves on to the pot screen's front view.
class SplashScreen : public engine::Layer {
public:
    static constexpr int kTag = 9129;
    static constexpr int kMaxStartCount = 10;
    static constexpr float kStayTime = 4.0f;
    static constexpr float kAfterReviewTime = 1.0f;
    static constexpr float kTapJoyInterval = 0.1f;
    static constexpr float kDecodeAheadDelay = 0.05f;
    // The studio picture.
    static constexpr const char* kPicture = "splash.png";

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SplashScreen> create();

    SplashScreen() = default;
    ~SplashScreen() override;
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void setupTapJoy(float dt);
    void gotoTitle();
    void showReview();
    void returnGame();
    void returnGameToPlay();

    bool isReviewShown() const { return reviewShown_; }
    bool isLeaving() const { return !canLeave_; }

private:
    // Counts the review down and says whether this start asks for it.
    static bool countDownReview();

    engine::Sprite* picture_ = nullptr; // child of the screen
    RateLayer* review_ = nullptr;       // child of the screen while it is open
    bool tapJoyChecked_ = false;
    bool reviewShown_ = false;
    bool canLeave_ = false;
};

} // namespace game
