#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/album/AlbumBook.h"
#include "game/album/AlbumPageView.h"
#include "game/album/SubDetailLayer.h"
#include "game/data/AlbumListFile.h"
#include "game/data/GameNumbers.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/services/ScreenExit.h"
#include "game/services/ScreenLifecycle.h"

namespace game {

// The food album: every food of the table, four to a page, met ones in colour with a button to
// their card. Its header shows the coins held and how complete both albums are, with a tab back
// to the character album. The page is kept in "albumSubOffset".
class FoodAlbumScreen : public engine::Layer, public ScreenLifecycle {
public:
    static constexpr int kTag = 9125;
    static constexpr int kPerPage = numbers::kFoodAlbumCells;
    // A met food's button carries its id plus this.
    static constexpr int kCardButtonTag = numbers::kRowButtonTag;
    static constexpr int kCharaTabTag = 500;
    static constexpr int kCurrentTabTag = 501;
    static constexpr int kCoinLabelTag = 520;
    static constexpr int kCharaFigureTag = 521;
    static constexpr int kFoodFigureTag = 522;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FoodAlbumScreen> create();

    FoodAlbumScreen() = default;
    FoodAlbumScreen(const FoodAlbumScreen&) = delete;
    FoodAlbumScreen& operator=(const FoodAlbumScreen&) = delete;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // A met food's button: its card over the album; `returnGame` is the card's answer.
    void charaNewPopup(engine::Node* sender);
    void returnGame();

    // The tab back to the character album, and the footer.
    void gotoCharaAlbum();
    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoLetters();

    int getPage() const { return book_.page(); }
    bool isLeaving() const { return exit_.isLeaving(); }
    bool isDialogOpen() const { return dialogOpen_; }
    int getSelectedFood() const { return selectedFood_; }
    SubDetailLayer* getDetailDialog() const { return detailDialog_.get(); }

private:
    void showHeader();
    void showFooterMenu(int selected);
    AlbumListing listing() const;

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    Table charas_;
    Table foods_;
    AlbumList charasMet_;
    AlbumList foodsMet_;
    UserInfo userInfo_;
    AlbumBook book_{keys::kAlbumSubOffset, keys::kAlbumSubOffsetDefault, &FoodAlbumScreen::scene};
    ScreenExit exit_;
    bool dialogOpen_ = false;
    int selectedFood_ = -1;
    engine::RefPtr<SubDetailLayer> detailDialog_; // the open card, a child of this layer
};

} // namespace game
