#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/puzzle/PuzzleBoard.h"
#include "game/puzzle/PuzzleClock.h"
#include "game/puzzle/PuzzleEntry.h"
#include "game/puzzle/PuzzleHint.h"
#include "game/puzzle/PuzzleQueue.h"
#include "game/puzzle/PuzzleShot.h"
#include "game/puzzle/PuzzleTally.h"
#include "game/puzzle/PuzzleTutorialScript.h"

#include <array>
#include <cstddef>
#include <string>

namespace game {

// The jewel puzzle: a 5 x 5 board framed by 20 arrows, a jewel in hand shot through the arrow
// the player touches, 30 seconds of play after a countdown, fever, hurry-up and time-up, the
// pause menu and, the very first time, a scripted tutorial. The board, the clock, the tally and
// the script decide; this screen shows what they decided and chains the shot's steps with
// short timed actions.
class PuzzleScreen : public engine::Layer {
public:
    // Tags of the nodes other code looks up.
    static constexpr int kTimeLabelTag = 7001;
    static constexpr int kCoinLabelTag = 7002;
    static constexpr int kPauseMenuTag = 7003;
    static constexpr int kPauseButtonTag = 7004;
    static constexpr int kPauseDialogTag = 7005;
    static constexpr int kTutorialPageTag = 7006;
    static constexpr int kTimeBarTag = 7007;
    static constexpr int kGaugeBarTag = 7008;
    static constexpr int kCountdownTag = 7009;
    static constexpr int kTimeUpTag = 7010;
    static constexpr int kFeverGlowTag = 7011; // and 7012
    static constexpr int kHurryGlowTag = 7013; // and 7014

    // Where the pieces sit, in design points from the visible origin.
    static constexpr float kCellPitch = 91.0f;
    static constexpr float kJewelScale = 1.333f;
    static constexpr float kJewelSize = 60.0f; // a jewel's square in the atlas
    static constexpr const char* kAtlas = "Images/gamesprite.png";
    static constexpr const char* kBackground = "Images/bg.png";
    static constexpr const char* kHeader = "Images/game_header.png";

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PuzzleScreen> create();

    PuzzleScreen() = default;
    PuzzleScreen(const PuzzleScreen&) = delete;
    PuzzleScreen& operator=(const PuzzleScreen&) = delete;
    ~PuzzleScreen() override;

    bool init() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // --- the flow ---
    void updatePuzzle(float dt);
    void setPuzzleStatus(int state);
    void countDown();
    void showScore();
    void calcScore(int points);
    void showCoin();
    void menuPauseCallBack(engine::Node* sender);
    void showMenu();
    void pausePuzzle();
    void menuPauseBackCallback(engine::Node* sender);
    void menuPauseTitleCallback(engine::Node* sender);
    void showTutorialLayer();
    void nextTutorial(engine::Node* sender);
    void tutorialEnd();
    void checkEndPuzzle(float dt);
    void timeup();

    // --- the shot ---
    // Checks (checkOnly) or starts a shot of the held jewel through the arrow at (x, y).
    bool setTouchJewel(int x, int y, bool checkOnly = false);

    // --- what the screen holds ---
    const PuzzleBoard& board() const { return board_; }
    const PuzzleQueue& queue() const { return queue_; }
    const PuzzleClock& clock() const { return clock_; }
    const PuzzleTally& tally() const { return tally_; }
    const PuzzleTutorialScript& tutorial() const { return script_; }
    int gameState() const { return static_cast<int>(clock_.state()); }
    bool isTutorialGame() const { return isTutorialGame_; }
    bool isBusy() const { return busy_; }
    bool isMenuOpen() const { return menuOpen_; }
    // Centre of a board cell and of an arrow, in design points.
    engine::Vec2 cellPosition(int column, int row) const;
    engine::Vec2 entryPosition(int x, int y) const;
    // Ring indices of the arrows whose hint is lit.
    std::size_t litHintCount() const;

private:
    struct EntryNodes {
        engine::RefPtr<engine::Sprite> arrow;
        engine::RefPtr<engine::Sprite> hint;
        engine::Rect touchArea;
    };

    // --- the build ---
    void buildAnimations();
    void buildScreen();
    void buildBoard();
    void buildGlows(engine::Color4B colour, int tag, std::array<engine::LayerGradient*, 2>& glows);
    engine::RefPtr<engine::Sprite> atlasSprite(const engine::Rect& rect) const;
    engine::Rect jewelRect(int kind, int frame = 0) const;

    // --- the shot's steps ---
    void setTouchJewel2();
    void setTouchJewel3();
    void setTouchJewel4();
    void doReverse();
    void setTouchJewel5();
    void setTouchJewel6();
    void checkNewJewelCheck();
    void moveJewel();
    void newJewel();
    void finishShot();
    void hideEntryJewels();
    // Runs `step` on the layer after `delay` seconds (or at once for 0).
    void after(float delay, void (PuzzleScreen::*step)());
    void sparkle(engine::Sprite* sprite, int kind);
    void showCell(int index, int kind);
    void rewardFeedback(int index, const PuzzleTally::JewelReward& reward);
    void popPower(engine::Vec2 at, int power, int combo);
    void showCombo(int combo);

    // --- the flow's parts ---
    void advanceQueue();
    void showQueue();
    void runHint(float dt);
    void stopHint();
    void showCountdownPicture(const char* picture, bool isGo);
    void showTimeUp();
    void countDownBars();
    void startFever();
    void stopFever();
    void flyCaption(const char* picture, float y, float fromX, float toX);
    void showGlows(std::array<engine::LayerGradient*, 2>& glows, bool shown);
    // Back to the pot screen with the pot screen's music, once.
    void leaveTo();

    engine::Vec2 origin_;
    engine::Size visible_;

    PuzzleBoard board_;
    PuzzleQueue queue_;
    PuzzleClock clock_{false};
    PuzzleTally tally_;
    PuzzleHint hint_;
    PuzzleTutorialScript script_;
    PuzzleShot shot_;
    bool isTutorialGame_ = false;
    bool busy_ = false;
    bool menuOpen_ = true;
    bool timeUpShown_ = false;
    bool endScheduled_ = false;
    bool leaving_ = false;

    // Where the shot's steps are: the next cell to flip, remove or refill.
    std::size_t stepCursor_ = 0;

    std::array<engine::RefPtr<engine::Sprite>, PuzzleBoard::kCellCount> cells_;
    std::array<EntryNodes, PuzzleEntry::kCount> entries_;
    std::array<engine::RefPtr<engine::Sprite>, 3> queueSprites_;
    std::array<engine::RefPtr<engine::Sprite>, 2> entryJewels_; // front, then the copy behind
    std::array<engine::RefPtr<engine::Sprite>, 8> scoreDigits_;
    engine::Label* timeLabel_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::LayerGradient* timeBar_ = nullptr;
    engine::LayerGradient* gaugeBar_ = nullptr;
    std::array<engine::LayerGradient*, 2> feverGlows_{};
    std::array<engine::LayerGradient*, 2> hurryGlows_{};
};

} // namespace game
