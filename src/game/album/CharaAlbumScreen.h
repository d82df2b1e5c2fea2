#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/album/AlbumBook.h"
#include "game/album/AlbumPageView.h"
#include "game/album/CharaDetailLayer.h"
#include "game/data/AlbumListFile.h"
#include "game/data/GameNumbers.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/Table.h"
#include "game/services/ScreenExit.h"
#include "game/services/ScreenLifecycle.h"

namespace game {

// The character album: every cat of the table, six to a page. A cat the player has met shows
// in colour with its name and opens its card; the others are black silhouettes. The page is
// kept in "albumCharaOffset"; turning a page builds the screen again.
class CharaAlbumScreen : public engine::Layer, public ScreenLifecycle {
public:
    static constexpr int kTag = 9124;
    static constexpr int kPerPage = numbers::kCharaAlbumCells;
    // A met cat's button carries its id plus this.
    static constexpr int kCardButtonTag = numbers::kRowButtonTag;
    // The row of album tabs at the bottom: this album (current), the food album, the letters.
    static constexpr int kCurrentTabTag = 510;
    static constexpr int kFoodTabTag = 511;
    static constexpr int kLetterTabTag = 512;
    static constexpr float kTabRowY = 64; // above the bottom of the screen
    static constexpr engine::Size kTabSize{204, 54};

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<CharaAlbumScreen> create();

    CharaAlbumScreen() = default;
    CharaAlbumScreen(const CharaAlbumScreen&) = delete;
    CharaAlbumScreen& operator=(const CharaAlbumScreen&) = delete;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // A share from an open card ends when the player comes back to the app.
    bool clearShareInProgress() override;

    // A met cat's button: its card over the album. `returnGame` is the card's answer (and the
    // puzzle dialog's when no game is started).
    void charaNewPopup(engine::Node* sender);
    void returnGame();

    // The footer's puzzle tab.
    void openPuzzle();
    void gotoPuzzle();

    // The footer and the album tabs.
    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoSettings();
    void gotoFoodAlbum();
    void gotoLetters();

    int getPage() const { return book_.page(); }
    bool isLeaving() const { return exit_.isLeaving(); }
    bool isDialogOpen() const { return dialogOpen_; }
    int getSelectedChara() const { return selectedChara_; }
    CharaDetailLayer* getDetailDialog() const { return detailDialog_.get(); }

private:
    void showFooterMenu(int selected);
    void showAlbumTabs();
    AlbumListing listing() const;

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    Table charas_;
    AlbumList met_;
    AlbumBook book_{keys::kAlbumCharaOffset, keys::kAlbumCharaOffsetDefault,
                    &CharaAlbumScreen::scene};
    ScreenExit exit_;
    bool dialogOpen_ = false;
    int selectedChara_ = -1;
    engine::RefPtr<CharaDetailLayer> detailDialog_; // the open card, a child of this layer
};

} // namespace game
