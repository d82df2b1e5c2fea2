#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/services/ScreenLifecycle.h"
#include "game/stroll/EncounterKind.h"
#include "game/stroll/StrollClock.h"
#include "game/stroll/StrollCollision.h"
#include "game/stroll/StrollLottery.h"
#include "game/stroll/StrollPauseLayer.h"
#include "game/stroll/StrollRun.h"
#include "game/stroll/StrollStamina.h"

#include <array>
#include <string>

namespace game {

// The stroll: a cat walks to the right past four repeating background panels while the world
// scrolls from right to left. Holding a finger down rolls it as a ball, five times as fast, at
// the cost of stamina. Acorns pay coins and cheese becomes a food; the first hit that no shield
// takes ends the run. The clock, the stamina, the lottery, the guard and the settlement decide;
// this screen builds the nodes, moves them and shows what they decided.
class StrollScreen : public engine::Layer, public ScreenLifecycle {
public:
    static constexpr int kTag = 2988;
    // Tags of what tests and the script look for.
    static constexpr int kPauseMenuTag = 2990;
    static constexpr int kPauseDialogTag = 2991;
    static constexpr int kHelpTag = 2992;
    static constexpr int kRetryMenuTag = 2993;
    static constexpr int kBackMenuTag = 2994;
    static constexpr int kShieldPictureTag = 2995;
    static constexpr int kDamageTag = 2996;
    static constexpr int kResultHeadingTag = 2997;
    // Action tags: the runner's animation, the ball's spin, a kind's animation, a hazard's
    // leap and the mole's peeping.
    static constexpr int kRunnerAnimationTag = 150;
    static constexpr int kBallSpinTag = 399;
    static constexpr int kFigureAnimationTag = 250;
    static constexpr int kLeapTag = 360;
    static constexpr int kMolePeepTag = 501;

    static constexpr const char* kSheet = "ja/images/game.png";

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<StrollScreen> create();

    StrollScreen() = default;
    StrollScreen(const StrollScreen&) = delete;
    StrollScreen& operator=(const StrollScreen&) = delete;
    ~StrollScreen() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    // --- the run ---
    void showTutorial(int page);
    void returnTutorial();
    void updateStroll(float dt);
    void updateFlags(float dt);
    void pauseGame();
    void returnGame();

    // --- encounters ---
    // Draws the plan of a panel (the run's step count grows by one).
    void lottery(int panel);
    // Places the planned entity of a slot (slots 0 to 3 only).
    void enncount(int panel, int slot);
    // Replaces a panel's plan and what stands on it (the wrap's work, also for tests).
    void planPanel(int panel, const PanelPlan& plan);
    void jumpMarron(engine::Node* box);
    void jumpFlog(engine::Node* box);
    void resetFlog(engine::Node* box);
    void jumpFlogShow(engine::Node* figure);
    void resetFlogShow(engine::Node* figure);
    void jumpJuck(engine::Node* box);
    void peepMoleShow(int index);
    void surfaceMoleShow(int index);

    // --- the end ---
    void damaged(int panel, int slot);
    void endGame();
    void gotoResult();
    void gotoGame();
    void gotoStroll();

    // --- background ---
    // Keeps the run's takings on disk and pauses the run: its pause dialog is showing when the
    // app comes back, and nothing of the run moves before it is answered.
    void saveBeforeBackground() override;

    // --- read-only views (tests, the benchmark) ---
    bool isPlaying() const { return playing_; }
    bool isEnded() const { return ended_; }
    bool isPauseOpen() const { return pauseOpen_; }
    bool isLeaving() const { return leaving_; }
    const StrollStamina& stamina() const { return stamina_; }
    const StrollGuard& guard() const { return guard_; }
    const StrollClock& clock() const { return clock_; }
    int score() const { return score_; }
    int specialScore() const { return specialScore_; }
    int stepCount() const { return stepCount_; }
    int charaBgPosition() const { return charaBgPosition_; }
    int acornValue() const { return acornValue_; }
    engine::Vec2 runnerPosition() const { return {playerX_, playerY_}; }
    engine::Sprite* panel(int i) const { return panels_[static_cast<std::size_t>(i)].get(); }
    engine::Sprite* runnerBox() const { return playerBox_.get(); }
    engine::Sprite* runnerFigure() const { return playerFigure_.get(); }
    engine::Sprite* ball() const { return ball_.get(); }
    engine::Sprite* staminaFill() const { return staminaFill_.get(); }
    engine::Menu* pauseMenu() const { return pauseMenu_.get(); }
    int activeKind(int panel, int slot) const;
    // The box of the entity in a slot; null when the slot is empty.
    engine::Sprite* activeBox(int panel, int slot) const;
    // The digits a counter shows, as the player reads them (acorns or cheese).
    std::string shownCounter(bool acorns) const;

private:
    struct Entity {
        engine::RefPtr<engine::Sprite> box; // what moves and collides; never seen
        engine::RefPtr<engine::Sprite> figure;
        engine::RefPtr<engine::Sprite> hitMarker; // visible while the entity is armed
        int triggered = 0;
    };
    using Digits =
        std::array<std::array<engine::RefPtr<engine::Sprite>, 10>, numbers::kStrollCounterDigits>;
    static constexpr std::size_t kPanels = numbers::kStrollPanels;
    static constexpr std::size_t kSlots = numbers::kStrollSlots;
    static constexpr std::size_t kKinds = numbers::kStrollKinds;
    static constexpr std::size_t kPool = numbers::kStrollPoolSize;

    // --- the build (StrollScreenBuild.cpp) ---
    void loadSavedState();
    void startRunState();
    void buildRunner();
    void buildAnimations();
    void buildPools();
    void buildPanels();
    void buildCounters();
    engine::RefPtr<engine::Sprite> sheetSprite(const engine::Rect& rect) const;
    // A named animation of the sheet, repeated without end, under an action tag.
    static engine::RefPtr<engine::Action> forever(const char* animation, int tag);
    void buildDigits(Digits& digits, float rightX, float y);
    void startRun();

    // --- the run (StrollScreenRun.cpp) ---
    void runRunner(const char* animation);
    void moveEntities(int panel, int ticks);
    void approach(EncounterKind kind, Entity& entity, int index, float before);
    void wrapPanel(int panel);
    void clearEntity(int panel, int slot);
    void showShield();
    // Opens the pause dialog; `tapped` when the player asked for it (its button sounds).
    void openPause(bool tapped);
    // Closes an open pause dialog unanswered.
    void withdrawPause();
    // Writes what the run has gathered so far (see StrollTakings).
    void keepTakings();
    void showCounter(Digits& digits, int value);
    Entity& entityOf(int kind, int index);
    const Entity& entityOf(int kind, int index) const;

    // --- the end (StrollScreenEnd.cpp) ---
    void settle();
    void moveCounter(engine::Sprite* icon, Digits& digits, float y, int value);

    engine::Vec2 origin_;
    engine::Size visible_;
    float top_ = 0;
    float right_ = 0;
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    engine::RefPtr<engine::Menu> pauseMenu_;
    engine::RefPtr<engine::Node> help_;
    engine::RefPtr<StrollPauseLayer> pauseDialog_;

    UserInfo info_;
    bool hadUserInfo_ = false;
    OwnedList food_;
    Table letter_;
    int acornValue_ = 1;
    bool leaving_ = false;

    std::array<engine::RefPtr<engine::Sprite>, kPanels> panels_;
    engine::RefPtr<engine::Sprite> staminaBack_, staminaFill_, playerBox_, ball_, playerFigure_;
    std::array<std::array<Entity, kPool>, kKinds> pools_;
    std::array<std::array<int, kSlots>, kPanels> activeKind_{};
    std::array<std::array<int, kSlots>, kPanels> activeSlot_{};
    std::array<int, kKinds> poolNext_{};
    std::array<PanelPlan, kPanels> plans_;
    engine::RefPtr<engine::Sprite> acornIcon_, cheeseIcon_;
    Digits acornDigits_, cheeseDigits_;

    bool playing_ = false;
    bool ended_ = false;
    bool pauseOpen_ = false;
    StrollStamina stamina_;
    StrollClock clock_;
    StrollGuard guard_;
    int score_ = 0;
    int specialScore_ = 0;
    int stepCount_ = 1;
    int charaBgPosition_ = 0;
    float playerX_ = 0;
    float playerY_ = 0;
};

} // namespace game
