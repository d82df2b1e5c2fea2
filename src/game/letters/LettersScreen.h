#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "game/data/GameNumbers.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/services/ScreenExit.h"

#include <string>

namespace game {

// The letters list: every letter of the table as a row, read ones with a button that opens
// the letter again, the rest locked. The letter about to open is kept in "showLetterId", so a
// letter that was open when the app ended opens again the next time the list is built.
class LettersScreen : public engine::Layer {
public:
    static constexpr float kRowHeight = numbers::kListRowHeight;
    static constexpr float kViewHeight = numbers::kLettersListHeight;
    static constexpr float kViewBottom = 200;
    // A row's button carries its position (1-based) plus this.
    static constexpr int kReadButtonTag = numbers::kRowButtonTag;
    static constexpr int kBlockerTag = 999;
    static constexpr int kCoinLabelTag = 520;
    static constexpr int kListTag = 530;
    static constexpr float kPollSeconds = 0.2f;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<LettersScreen> create();

    LettersScreen() = default;
    LettersScreen(const LettersScreen&) = delete;
    LettersScreen& operator=(const LettersScreen&) = delete;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // A row's button asks for its letter; the poll opens it.
    void showLetter(engine::Node* sender);
    void checkShowLetter();
    // The letter's answer.
    void returnGame();

    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoLetters();
    void gotoAlbum();
    void gotoDummy() {}

    bool isDialogOpen() const { return dialogOpen_; }
    bool isLeaving() const { return exit_.isLeaving(); }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }

private:
    // A row's first line, as large as its room beside the sender's plate allows.
    void showFirstLine(engine::Node* container, const std::string& text, float rowY);
    void showFooterMenu(int selected);
    void showList();

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    Table letters_;
    UserInfo userInfo_;
    engine::RefPtr<engine::ScrollView> scrollView_; // a child of this layer
    ScreenExit exit_;
    bool dialogOpen_ = false;
};

} // namespace game
