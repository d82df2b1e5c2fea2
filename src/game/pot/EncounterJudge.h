#pragma once

#include "game/data/GameNumbers.h"
#include "game/data/ScheduleFile.h"
#include "game/data/Table.h"
#include "game/data/UserInfo.h"
#include "game/pot/HeaderInfo.h"
#include "game/pot/PotTuning.h"
#include "game/pot/PotView.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

namespace game {

// One place a cat (slots 0..8, slot k in pot place k) or a food outside (0..29) sits in.
struct PotSlot {
    int coinValue = 0; // what collecting pays; 0 or less: the place is free
    std::int64_t appearTime = -1;
    int id = -1;
    std::int64_t lastCollectedTime = -1; // appearTime of the last thing collected here
    bool opened = false;                 // cats: the pot was tapped open
    bool collecting = false;             // leaving; the place frees when the screen releases it

    bool isFree() const { return coinValue <= 0; }
};

// A popup waiting in `popupQueue`.
struct Popup {
    static constexpr int kNewCat = 1001;      // value: chara id
    static constexpr int kRewardCoins = 1011; // value: coins from the reward wall
    static constexpr int kPuzzleCoins = 1012; // value: coins from the puzzle
    int code = 0;
    int value = 0;
    friend bool operator==(const Popup&, const Popup&) = default;
};

// Something the judge decided that the screen shows.
struct JudgeEvent {
    enum class Kind {
        PlaceCat,    // a cat in slot (= pot place) `slot`; `arrival`: with the arrival effect
        PlaceFood,   // a food in slot `slot`, lying in band `band` (0 low, 1 high)
        PuzzleCoins, // `value` coins from the puzzle were added; "getKoban" is to be reset
        RewardCoins, // `value` coins from the reward wall were added
    };
    Kind kind = Kind::PlaceCat;
    int slot = -1;
    int id = 0;
    int value = 0;
    bool arrival = false;
    int band = 0;
    friend bool operator==(const JudgeEvent&, const JudgeEvent&) = default;
};

// How one time-option button shows (front view).
struct TimeButtonState {
    int timeId = 0;
    bool lit = false;      // the running option: lit button and time bar
    float barScale = 0.0f; // time left, within 0..1
    bool foodBar = false;  // the food bar shows with the same scale
    friend bool operator==(const TimeButtonState&, const TimeButtonState&) = default;
};

// What one judge tick decided, for the screen to show and save.
struct JudgeReport {
    bool ran = false;                         // false: a tick was still running, nothing was judged
    bool rebuild = false;                     // built anew; only what was caught left the lists
    int simmerState = 0;                      // -1 finished, 1 running, 0 no option matched
    bool simmering = false;                   // front view with a running simmer
    bool simmerStateChanged = false;          // update the pots
    std::vector<TimeButtonState> timeButtons; // front view, one per time row
    int foodCountdown = -1;                   // front view: whole seconds shown, -1 hidden
    std::vector<JudgeEvent> events;           // in the order decided
    bool writeCharaSchedule = false;          // "timeschedule.plist"
    bool writeSubSchedule = false;            // "timeschedule2.plist"
    bool commit = false;                      // write "userinfo.plist"; `header` is new
    std::optional<HeaderInfo> header;
    bool openLetter = false;    // open the waiting letter (`gotoLetterView`); the judge is stopped
    bool showNextPopup = false; // nothing to commit: `showPopup` may open the next popup
};

// What the judge keeps between passes: the screen's simmer state. A judge starts from one (the
// pot screen hands over what it restored from its files and the preferences; tests start from
// the state they need) and changes it only by its own passes and the operations below; the
// screen and the collection rules read it through `EncounterJudge::state`.
struct JudgeState {
    // Schedules come sanitized from the files (ScheduleRoll::sanitize).
    Schedule charaSchedule;
    Schedule subSchedule;
    std::array<PotSlot, numbers::kPotPlaces> catSlots{};
    std::array<PotSlot, numbers::kFoodSlots> foodSlots{};
    int charaOut = 0;
    int subOut = 0;
    int simmerState = 9; // 9 until the first pass
    int simmerMinutes = -1;
    std::int64_t lastCatPass = -1; // the second of the last pass over the cats (-1: none yet)
    float foodTimer = 0.0f;        // seconds of the added food's speed-up shown
    int pendingKoban = 0;          // coins the puzzle handed over ("getKoban" as read at build)
    int rewardChecksLeft = 5;
    float rewardCheckTimer = 1.0f;
    std::vector<Popup> popupQueue;

    // Letters and level, kept by refreshHeader.
    int waitingLetter = 0;
    int waitingTextId = 1;
    int navigatorFrame = 1;
    int subCoinRate = -1; // -1 until the first header refresh

    bool judgeRunning = false;
    bool commitPending = false;
    bool charaScheduleChanged = false;
    bool subScheduleChanged = false;
    bool rebuildRequested = false;
    bool timeDialogOpen = false; // a dialog, tutorial or letter holds the screen
};

// The pot screen's simmer state and its judge (`updateEnncountJudge`): which due cats and
// foods go to which free places, what leaves the schedules, coins handed over by the puzzle
// and the reward wall, and when to save and open a letter. The screen owns one, calls tick
// every 0.5 second (and once at build with initial set) and shows what the report says.
class EncounterJudge {
public:
    static constexpr int kCatSlots = numbers::kPotPlaces;
    static constexpr int kFoodSlots = numbers::kFoodSlots;
    // A cat more late than this waits for the next build, unless it fell due while the judge
    // rested (a dialog, a help page or a letter held the screen): it comes when they close.
    static constexpr int kLateSeconds = 2;

    // The tables are the screen's own and must outlive the judge.
    struct Tables {
        const Table& time;
        const Table& chara;
        const Table& gomi;
        const Table& letter;
    };
    EncounterJudge(const Tables& tables, const PotTuning& tuning, PotView view,
                   JudgeState start = {});

    // The reward wall's answer: coins waiting there (0 or less: none).
    using RewardCheck = std::function<int()>;

    // One pass of the judge. info is the screen's copy of "userinfo.plist" (coins handed over
    // are added to it). Stops early when a tick is already running or a rebuild is requested
    // (then only what was caught since the last pass leaves the lists, before they are saved).
    JudgeReport tick(float dt, bool initial, std::int64_t now, UserInfo& info,
                     const RewardCheck& rewardCheck = {});

    // `setHeaderInfo`: the header from the screen's values; remembers the waiting letter, the
    // navigator frame and the outside coin rate, and asks for a commit when a letter arrived.
    HeaderInfo refreshHeader(const UserInfo& info);

    // The letter was read: the level rises and the judge commits at its next tick.
    void letterRead(UserInfo& info);

    // Takes out of the chara (or sub) schedule what was caught from the places since the last
    // pass, so that a list saved now never offers it again. True when something left.
    bool dropCollectedCats();
    bool dropCollectedFoods();

    // The first queued popup with a known code, removed from the queue.
    std::optional<Popup> takeNextPopup();
    // Queues a popup behind the others (a new cat's card).
    void queuePopup(const Popup& popup);

    // --- what the screen tells the judge ---
    // A dialog, a help page or a letter holds the screen (`timeDialogOpen`), and is closed
    // again. While one is open the screen's timer leaves the judge resting, and a letter that
    // falls due waits for it to close.
    void dialogOpened();
    void dialogClosed();
    bool isDialogOpen() const { return state_.timeDialogOpen; }
    // The added food's speed-up: its countdown runs for `seconds` from now.
    void foodBoost(float seconds);
    // A simmer was started or re-rolled: these lists replace the schedules.
    void schedulesRolled(Schedule charaSchedule, Schedule subSchedule);
    // The simmer start saves "userinfo.plist" itself: nothing is left for the judge to commit.
    void commitTakenOver();
    // Back from the background: the reward wall is asked once more, five seconds from now.
    void askRewardWallAgain();
    // The screen is to be built anew from the files: the next pass only drops what was caught,
    // and the judge runs no more.
    void requestRebuild();

    // --- the places, for the collection rules (PotCollection) ---
    // First tap: the pot of a closed cat opens. False when the place holds no closed cat.
    bool openCat(int slot);
    // Second tap: the open cat of the place is caught. Its place stays taken (collecting) until
    // released; the catch is remembered for the next rewrite of the list and a commit is due.
    // The place as it was, or nothing when it holds no open cat that is not leaving already.
    std::optional<PotSlot> takeCat(int slot);
    // The cat has left (`resetChara`): the place is free again.
    void releaseCat(int slot);
    // A touch on a food outside, as takeCat (a food needs no opening).
    std::optional<PotSlot> takeFood(int slot);
    // The food has left (`resetSub`).
    void releaseFood(int slot);

    const JudgeState& state() const { return state_; }
    const PotTuning& tuning() const { return tuning_; }
    PotView view() const { return view_; }

private:
    void judgeCats(std::int64_t now, bool initial, JudgeReport& report);
    void judgeFoods(std::int64_t now, bool initial, JudgeReport& report);
    void placeCat(const ScheduleEntry& entry, int slot, bool arrival, JudgeReport& report);
    void placeFood(const ScheduleEntry& entry, int slot, JudgeReport& report);

    Tables tables_;
    PotTuning tuning_;
    PotView view_;
    JudgeState state_;
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, JudgeEvent::Kind value);

} // namespace game
