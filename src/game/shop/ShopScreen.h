#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/services/ScreenNames.h"
#include "game/services/Ui.h"
#include "game/shop/ShopRules.h"

#include <string>
#include <vector>

namespace game {

// What the three shop screens share: the header with the player's coins, the category tabs,
// the scrolling list of things on sale, the navigation row and the purchase from the tap on a
// buy button to the saved result. `ItemShopScreen`, `FoodShopScreen` and `GoodsShopScreen` add
// their tabs, their footer and their confirmation dialog.
class ShopScreen : public engine::Layer {
public:
    // Tags and z-orders the screens share.
    static constexpr int kBlockerTag = 999;
    static constexpr int kTabTag = 4999;
    static constexpr int kBuyTag = numbers::kRowButtonTag; // + the row's place in the table
    static constexpr int kListZ = 100;
    static constexpr int kDialogZ = 10011;
    static constexpr int kPuzzleDialogZ = 10001;
    // The list viewport: from y 100 up, 770 high; one row is 150 high.
    static constexpr float kListBottom = 100;
    static constexpr float kListHeight = numbers::kShopListHeight;
    static constexpr float kRowHeight = numbers::kListRowHeight;
    // Seconds between looks at the pending purchase.
    static constexpr float kPollInterval = 0.2f;
    // The key of that look's timer.
    static constexpr const char* kPollTimer = "checkBuyItem";

    ShopScreen(const ShopScreen&) = delete;
    ShopScreen& operator=(const ShopScreen&) = delete;
    ~ShopScreen() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // --- scene switches: the first one wins, every later one is ignored ---
    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoFoodShop();
    void gotoGoodsShop();
    void gotoAlbum();
    void gotoSettings();
    void gotoDummy() {}

    // --- the footer's puzzle tab ---
    void openPuzzle();
    void gotoPuzzle();
    virtual void buyItemDone();

    // --- purchase ---
    // A buy button: its tag names the id waiting for the player's answer.
    void buyItem(engine::Node* sender);
    // The poll, and the dialog's accept callback: opens the dialog for a waiting id, or
    // carries out a purchase the player said yes to.
    void checkBuyItem();
    // The dialog's decline callback.
    void returnGame();
    // No row offers a level-up.
    void levelUpItem(engine::Node*) {}
    void saveUserData();
    // False when the owned list could not be written.
    bool saveUserItem();

    // --- read-only views (tests) ---
    ShopCategory category() const { return category_; }
    const UserInfo& userInfo() const { return info_; }
    const OwnedList& owned() const { return owned_; }
    const std::vector<ShopRow>& rows() const { return rows_; }
    int level() const { return info_.readLetter + 1; }
    bool isDialogOpen() const { return dialogOpen_; }
    bool isCommitDone() const { return commitDone_; }
    bool isLeaving() const { return leaving_; }
    engine::ScrollView* scrollView() const { return scroll_.get(); }
    engine::Node* listContainer() const { return container_.get(); }

protected:
    explicit ShopScreen(ShopCategory category);

    // A new screen of a derived class, built; null when the build fails.
    template <class T> static engine::RefPtr<T> build() {
        engine::RefPtr<T> screen = engine::makeRef<T>();
        if (!screen->init()) {
            return nullptr;
        }
        return screen;
    }
    // A scene holding a new screen, or an empty one when the build failed.
    template <class T> static engine::RefPtr<engine::Scene> sceneOf(Screen which) {
        engine::RefPtr<engine::Scene> scene = namedScene(which);
        if (engine::RefPtr<T> screen = build<T>()) {
            scene->addChild(screen);
        }
        return scene;
    }

    // The category tabs below the shop header.
    virtual void showCategoryTabs() = 0;
    // The navigation row; `selected` is the shop's place in it.
    virtual void showFooterMenu(int selected) = 0;
    // The confirmation dialog of the category for a waiting id.
    virtual engine::RefPtr<engine::Node> createBuyDialog(int id) = 0;

    // --- tabs ---
    enum class TabX { Items, Food, Goods };
    // A tab that leads somewhere, a picture that does not, and a locked tab with its badge.
    void showTabButton(TabX at, const std::string& picture, void (ShopScreen::*onTap)());
    void showTabPicture(TabX at, const std::string& picture);
    void showLockedTab(TabX at, const std::string& picture, int unlockAt);
    // The goods tab of the item and food screens: a button from its level on.
    void showGoodsTab();
    // The six-tab row with the shop selected, the puzzle tab opening its dialog.
    void showSixTabFooter();

    engine::Vec2 origin() const { return origin_; }
    engine::Size visible() const { return visible_; }
    float top() const { return origin_.y + visible_.height; }
    Callback call(void (ShopScreen::*method)());

private:
    void buildFixedParts();
    void buildList();
    void buildRow(const ShopRow& row, float y);
    // Writes the switch's keys, then fades to the screen; nothing once the screen is leaving.
    void leaveTo(Screen screen, const char* key = nullptr, int value = 0);
    void carryOutPurchase(int id);
    // At the build: a purchase left waiting when the game closed that the stock, the purse or
    // the list no longer allows is forgotten, without a word; one that can still be made asks
    // again at the first poll.
    void dropWaitingPurchaseThatCannotBeMade();
    Screen destinationAfter(bool sold) const;

    ShopCategory category_;
    engine::Vec2 origin_;
    engine::Size visible_{640, 1136};
    Table table_;
    Table letter_;
    UserInfo info_;
    OwnedList owned_;
    std::vector<ShopRow> rows_;
    engine::RefPtr<engine::LayerColor> container_;
    engine::RefPtr<engine::ScrollView> scroll_;
    bool dialogOpen_ = false;
    bool commitDone_ = false;
    bool leaving_ = false;
};

} // namespace game
