#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/data/AlbumListFile.h"
#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/pot/EncounterJudge.h"
#include "game/pot/OutsidePlaces.h"
#include "game/pot/PotTuning.h"
#include "game/pot/PotView.h"
#include "game/services/ScreenLifecycle.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The pot screen: the shop with the player's pots (front view) or the street outside it (back
// view). It builds the nodes, feeds touches and ticks to the judge and the collection rules,
// and shows what they decide. Every value the player earns is written back as it changes.
class PotScreen : public engine::Layer, public ScreenLifecycle {
public:
    static constexpr int kTag = 9123;
    // The pictures (their paths under the image folder) every build of the screen shows (the room,
    // the pots, the time options, the food pictures, the header, the footer and the navigator), for
    // decoding them ahead while the splash is up. One missing here is only decoded when the screen
    // is built.
    static std::vector<std::string> picturesToDecodeAhead();

    // Tags of the nodes the screen looks up again (the time buttons carry 1200 + time id).
    static constexpr int kTimeButtonTag = 1200;
    static constexpr int kCatTag = 5000;         // + slot
    static constexpr int kFoodTag = 5100;        // + slot
    static constexpr int kTapHintTag = 5300;     // the blinking "tap.png"
    static constexpr int kCoinTag = 5400;        // every coin of a burst
    static constexpr int kPotTag = 6000;         // + 10 x place + part (PotPart)
    static constexpr int kTimeBarTag = 7000;     // + time id
    static constexpr int kFoodBarTag = 7100;     // + time id
    static constexpr int kFoodPictureTag = 7200; // + food id
    static constexpr int kFoodBadgeTag = 7400;
    static constexpr int kFoodCountdownTag = 7401;
    static constexpr int kCoinLabelTag = 7500;
    static constexpr int kTotalLabelTag = 7501;
    static constexpr int kLevelLabelTag = 7502;
    static constexpr int kRateLabelTag = 7503;
    static constexpr int kExpBarTag = 7504;
    static constexpr int kTimeDialogTag = 7600;
    static constexpr int kPromoButtonTag = 116;
    static constexpr const char* kStreetPicture = "bg_tenngai.png"; // the back view's ground
    static constexpr const char* kBoardPicture = "board.png";       // its lantern string
    static constexpr int kBoardZ = 890; // the lantern string outside, just under the header
    // Buttons of the header row and the navigator.
    static constexpr int kEndButtonTag = 961;
    static constexpr int kAppliButtonTag = 111;
    static constexpr int kTweetButtonTag = 215;
    static constexpr int kRewardButtonTag = 987;
    static constexpr int kNaviTag = 124;
    static constexpr int kReviewButtonTag = 125;
    static constexpr int kBubbleTag = 4600; // + bubble number 1..5
    // What the screen opens over itself.
    static constexpr int kPopupTag = 7610;      // a cat's card, a coin notice, a puzzle dialog
    static constexpr int kHelpTag = 7611;       // the help pages
    static constexpr int kLetterViewTag = 7612; // the short pause before a letter
    static constexpr int kLetterNewTag = 7613;  // the letter itself
    static constexpr int kLetterCueTag = 7614;  // the empty node that brings the letter in
    static constexpr int kConfirmTag = 7615;    // quit and reward-wall confirmations
    static constexpr int kCoinsShortTag = 7616; // the notice of an option the purse cannot pay
    // The food every player gets with the first letter.
    static constexpr int kFirstLetterFood = numbers::kFirstLetterFood;
    // Of "userinfo.plist" the screen writes all but the share's second, which a cat's card
    // writes (its saves take that one from the file).
    static constexpr UserInfo::Fields kOwnedUserInfo = UserInfo::kAllFields & ~UserInfo::kTweetTime;

    enum PotPart : int { kBack = 0, kFront, kLid, kOpenPot, kKnock, kSteam };

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PotScreen> create();
    // A rebuild of the screen: the notices the old one had open or queued show again.
    static engine::RefPtr<engine::Scene> scene(std::vector<Popup> notices);

    PotScreen();
    ~PotScreen() override;
    PotScreen(const PotScreen&) = delete;
    PotScreen& operator=(const PotScreen&) = delete;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // --- background and foreground ---
    void saveBeforeBackground() override;
    bool endWhenSaved() override;
    bool clearShareInProgress() override;
    void returnedFromBackground(bool shareCleared) override;

    // --- simmer and judge ---
    void changeTime(engine::Node* button);
    void changeTimeDone();
    void changeTimeDoneAction(std::int64_t start, bool regenerate);
    void returnGame();
    void updateEnncount(float dt);
    void updateEnncountJudge(float dt, bool initial);

    // --- cats and foods on screen ---
    void placeCat(int slot, int id, bool arrival);
    void placeFood(int slot, int id, int band);
    void setCharaStanding(engine::Node* cat);
    void checkTouchChara(engine::Touch& touch);
    void resetChara(int slot);
    void resetSub(int slot);
    void resetTouch();
    void effectGetChara();
    void effectGetCoin();

    // --- header ---
    void setHeaderInfo();

    // --- switches (each waits until the judge is idle, then saves and fades out) ---
    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoAlbum();
    void gotoSettings();
    void gotoPuzzle();

    // --- buttons that talk to the player or the host ---
    void gotoTapJoy();
    void gotoEnd();
    void gotoAppli();
    void gotoTweet();
    void confirmAppcReward();
    void openPuzzle();
    // The signpost outside: asks, then leaves for the stroll (PotScreenStrollDoor.cpp).
    void openStroll();
    void gotoStroll();

    // --- popups, one at a time from the queue ---
    void showPopup();
    void charaNewPopup(int id);
    void getCoinPopup(int coins);
    void getPuzzleCoinPopup(int coins);
    void returnGameFromAlert();
    void gotoAppcReward();

    // --- a letter: pause, letter, level rise ---
    void gotoLetterView(int letter, int textId);
    void returnGameFromLetterView();
    void letterNewPopup(int letter);
    void flashLetter(int letter);
    void returnGameFromLetter();

    // --- help pages ---
    void showTutorial(int page);
    void returnTutorial();

    // --- the navigator and the share of the shop ---
    void navi();
    void saveScreenShot();
    void gotoReview();

    // --- saving: one whole file each ---
    void saveUserData();
    void saveUserItem();
    void saveHaveFood();
    void saveHaveChara();
    void saveAlbumChara();
    void saveTimeSchedule();
    void saveTimeScheduleSub();
    // Arrivals and departures change the lists every tick; they reach the files with the next
    // commit (or when the screen is left), not once per arrival.
    void saveChangedSchedules();

    // --- read-only views (tests, the life-cycle handlers) ---
    PotView view() const { return view_; }
    const UserInfo& userInfo() const { return info_; }
    const EncounterJudge& judge() const { return *judge_; }
    bool isLeaving() const { return leaving_; }
    bool isTimeDialogOpen() const { return judge_->isDialogOpen(); }
    bool isPopupOpen() const { return popupOpen_; }
    bool isJudgeScheduled() const { return isScheduled(kJudgeTimer); }
    int lastShownLetter() const { return lastShownLetter_; }
    int tutorialHint() const { return hintIndex_; }

private:
    // The key of the judge's timer.
    static constexpr const char* kJudgeTimer = "updateEnncount";

    // The picture of a food: "default_item.png" for the default food, else the "tenngai/gomi"
    // picture of its id.
    static std::string foodPictureName(int id);
    struct Pot {
        std::array<engine::RefPtr<engine::Sprite>, 6> parts; // by PotPart
        int id = 0;
        bool owned = false;
        engine::Sprite* part(PotPart which) const { return parts[which].get(); }
    };
    struct TimeOption {
        int id = 0;
        int threshold = -1; // the coins the purse must hold for it
        engine::RefPtr<engine::MenuItemSprite> plain;
        engine::RefPtr<engine::MenuItemSprite> lit;
        engine::RefPtr<engine::Sprite> timeBar;
        engine::RefPtr<engine::Sprite> foodBar;
    };
    enum class Switch { None, Front, Back, Shop, Album, Settings, Puzzle, Stroll };

    // Build steps, in order (PotScreenBuild.cpp).
    void loadTables();
    void loadSavedState(std::int64_t now);
    void buildPots();
    void buildFoodPictures();
    void buildFrontView(std::int64_t now);
    void buildBackView();
    void showStrollDoor();
    void buildHeader();
    void buildButtons();
    void showFooterMenu(int selected);
    engine::RefPtr<engine::Sprite> showTapHint(float x, float y, int z);
    void buildNavigator();
    void buildReviewButton();

    // Dialogs, tutorials and letters (PotScreenPopups.cpp, PotScreenTutorial.cpp,
    // PotScreenLetters.cpp).
    void startJudge();
    void showEntryTutorial();
    void addPopup(const engine::RefPtr<engine::Node>& dialog);
    void addConfirmation(const engine::RefPtr<engine::Node>& dialog);
    void fadePlaced(bool in);
    void showNaviBubble(int number);
    void showCoinsShort(int timeId);

    // The judge's report on screen (PotScreenJudge.cpp).
    void showTimeButtons(const JudgeReport& report);
    void updatePots(int state);
    void showSelectedFoodPicture(int foodId);
    void glowSteam(engine::Sprite* steam);
    void requestRebuild();
    void openTimeDialog(bool running, int minutes);
    bool simmerFinished(std::int64_t now) const;

    // Touch (PotScreenTouch.cpp).
    void touchFront(engine::Vec2 point, bool& collected, bool& albumGrew);
    void touchBack(engine::Vec2 point, bool& collected);
    void coinBurst(engine::Vec2 from, int coins, float baseDelay);
    void hideTapHint();

    // Switches (PotScreenSwitch.cpp).
    void requestSwitch(Switch target);
    void checkSwitch();
    void checkEnd();
    // userinfo and both schedules, without what was caught since the judge's last pass.
    void saveAll();

    void showHeader(const HeaderInfo& header);

    std::string savedPath(std::string_view name) const;
    engine::Vec2 origin_;
    engine::Size visible_;
    PotView view_ = PotView::Front;
    int newItem_ = 0;
    int newTweet_ = 0;
    int haveMedal_ = -1;

    // Tables, kept for the screen's life (the judge holds references to them).
    Table start_, time_, item_, chara_, gomi_, letter_, date_, rare_;
    UserInfo info_;
    OwnedList items_, foods_, cats_;
    AlbumList album_;
    int ownedCatsAtBuild_ = 0;
    int collectedTotal_ = 0;
    PotTuning tuning_;
    std::unique_ptr<EncounterJudge> judge_;
    int pendingTimeId_ = -1;

    std::vector<Pot> pots_;
    std::vector<TimeOption> timeOptions_;
    std::map<int, engine::RefPtr<engine::Sprite>> foodPictures_;
    std::array<engine::RefPtr<engine::Sprite>, EncounterJudge::kCatSlots> catSprites_;
    std::array<engine::RefPtr<engine::Sprite>, EncounterJudge::kFoodSlots> foodSprites_;
    std::optional<OutsidePlaces> outside_; // laid out with the first food, clear of the buttons
    engine::RefPtr<engine::Sprite> foodBadge_;
    engine::RefPtr<engine::Label> foodCountdown_;
    engine::RefPtr<engine::Sprite> expBar_;
    engine::RefPtr<engine::Label> coinLabel_, totalLabel_, levelLabel_, rateLabel_;
    engine::RefPtr<engine::Sprite> tapHint_;
    int hintIndex_ = -1;
    int displayedLevel_ = -1;

    bool judgeBusy_ = false;
    bool charaScheduleUnsaved_ = false;
    bool subScheduleUnsaved_ = false;
    bool touchLock_ = false;
    bool simmering_ = false;
    bool canBuyItem_ = false;
    bool letterOnScreen_ = false; // a letter dialog holds the screen
    bool leaving_ = false;
    Switch pendingSwitch_ = Switch::None;
    bool switchFired_ = false;
    bool endRequested_ = false;
    bool endFired_ = false;
    engine::RefPtr<engine::Node> timeDialog_;

    // Popups and letters (references held only while the dialog is open).
    bool popupOpen_ = false;
    std::optional<Popup> shownPopup_;  // the queue's entry that popup_ shows
    std::vector<Popup> carriedPopups_; // handed over by the screen this one rebuilds
    int lastShownLetter_ = 0;
    engine::RefPtr<engine::Node> popup_;        // card, coin notice, puzzle ready or result
    engine::RefPtr<engine::Node> confirmation_; // quit or reward-wall confirmation
    engine::RefPtr<engine::Node> help_;
    engine::RefPtr<engine::Node> letterView_;
    engine::RefPtr<engine::Node> letterNew_;
    engine::RefPtr<engine::MenuItemSprite> naviButton_;
    engine::RefPtr<engine::Node> reviewMenu_;
    std::array<engine::RefPtr<engine::Sprite>, 5> bubbles_; // "fukidashi1.png" .. 5
};

} // namespace game
