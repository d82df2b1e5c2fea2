/*
 * Drives an EncounterJudge built from small tables with explicit seconds and frame times, then
 * compares the returned report with the judge's own state. A tick takes the frame time, a flag for
 * the initial pass, the current second and the player's UserInfo, into which it may pay coins.
 * Between ticks the tests stand in for the screen: they open and collect a cat, close a dialog or
 * mark a letter read. Slots and coins are checked right after such a call, the schedule after the
 * tick that follows it.
 */
#include "game/pot/EncounterJudge.h"

#include "PotFixtures.h"
#include "engine/core/Random.h"
#include "game/pot/PotCollection.h"
#include "game/pot/SimmerStart.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game::EncounterJudge;
using game::JudgeEvent;
using game::JudgeReport;
using game::JudgeState;
using game::PotView;
using game::Schedule;
using game::ScheduleEntry;

// The second the tests count from. It fits an int, but adding the 400'000'000 of the clock-jump
// test gives 2'167'225'600, above 2'147'483'647, so that sum has to be made in 64 bits.
constexpr int kNow = 1'767'225'600;

// A judge over small tables: one 30-minute option, a coin rate of 2.
struct JudgeFixture {
    game::Table time = pot_fixtures::smallTimeTable();
    game::Table chara = pot_fixtures::smallCharaTable();
    game::Table gomi = pot_fixtures::smallGomiTable();
    game::Table letter = pot_fixtures::smallLetterTable();
    game::PotTuning tuning;
    game::UserInfo info;

    explicit JudgeFixture(int maxCharaOut = 2, int maxSubOut = 2) {
        tuning.minGap = 60;
        tuning.maxGap = 121;
        tuning.maxCharaOut = maxCharaOut;
        tuning.coinRate = 2;
        tuning.maxSubOut = maxSubOut;
        info.initTime = kNow - 100'000;
        // One minute into option 1, which lasts 30 minutes, so a simmer is under way at kNow.
        info.startTime = kNow - 60;
        info.selectTimeId = 1;
        info.readLetter = 0;
    }

    EncounterJudge judge(PotView view = PotView::Front, JudgeState start = {}) const {
        return EncounterJudge({time, chara, gomi, letter}, tuning, view, std::move(start));
    }
    // A judge of the front view resuming with this chara schedule.
    EncounterJudge judgeOfCats(Schedule charaSchedule, JudgeState start = {}) const {
        start.charaSchedule = std::move(charaSchedule);
        return judge(PotView::Front, std::move(start));
    }
};

// Keeps the order of the events, so the index in the result is the order in which places were
// filled.
std::vector<JudgeEvent> placements(const JudgeReport& report) {
    std::vector<JudgeEvent> out;
    for (const JudgeEvent& event : report.events) {
        if (event.kind == JudgeEvent::Kind::PlaceCat || event.kind == JudgeEvent::Kind::PlaceFood) {
            out.push_back(event);
        }
    }
    return out;
}

// One row of the placement table: an entry judged on its own.
struct PlacementCase {
    // Ends up in the generated test name, so it has to be unique and made of letters and digits.
    const char* name;
    bool initial;
    int state;
    int lateBy; // seconds the entry is overdue (negative: not due yet)
    bool room;  // a pot is free
    // Whether the entry is still in the schedule after the pass. keptState is compared only when
    // this is true, so its 0 in the dropped rows means nothing.
    bool kept;
    int keptState;
    bool placed;
    bool arrival;
};

class CatPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CatPlacement, FollowsTheTableRowByRow) {
    const PlacementCase& c = GetParam();
    JudgeFixture f(1);
    JudgeState start;
    if (!c.room) {
        start.catSlots[0] = {8, kNow - 500, 1, -1, false, false};
        start.charaOut = 1;
    }
    EncounterJudge judge = f.judgeOfCats({{2, kNow - c.lateBy, c.state}}, start);
    const JudgeReport report = judge.tick(0.5f, c.initial, kNow, f.info);

    ASSERT_EQ(judge.state().charaSchedule.size(), c.kept ? 1u : 0u);
    if (c.kept) {
        EXPECT_EQ(judge.state().charaSchedule[0].state, c.keptState);
    }
    const auto placed = placements(report);
    ASSERT_EQ(placed.size(), c.placed ? 1u : 0u);
    if (c.placed) {
        EXPECT_EQ(placed[0].slot, 0);
        EXPECT_EQ(placed[0].id, 2);
        EXPECT_EQ(placed[0].arrival, c.arrival);
        EXPECT_EQ(judge.state().catSlots[0].coinValue, 20) << "c3 10 times the coin rate 2";
        // The slot remembers the scheduled second, not the second of the pass: for updateFreshRoom
        // that is kNow - 2, although the tick ran at kNow.
        EXPECT_EQ(judge.state().catSlots[0].appearTime, kNow - c.lateBy);
        EXPECT_EQ(judge.state().charaOut, 1);
    }
}

// The initial pass places a cat 100 seconds late, while an update with no pass before it takes one
// 2 seconds late and leaves one 3 seconds late waiting. A due cat that finds no room is dropped in
// both kinds of pass. A shown cat is placed again by the initial pass, or dropped if no pot is
// left, but an update leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Table, CatPlacement,
    ::testing::Values(
        // waiting and due, a pot free
        PlacementCase{"initialDueRoom", true, 0, 100, true, true, 1, true, false},
        PlacementCase{"updateFreshRoom", false, 0, 2, true, true, 1, true, true},
        PlacementCase{"updateOnTimeRoom", false, 0, 0, true, true, 1, true, true},
        PlacementCase{"updateLateRoom", false, 0, 3, true, true, 0, false, false},
        // waiting and due, every pot taken
        PlacementCase{"initialDueNoRoom", true, 0, 100, false, false, 0, false, false},
        PlacementCase{"updateDueNoRoom", false, 0, 1, false, false, 0, false, false},
        // shown
        PlacementCase{"initialShownRoom", true, 1, 100, true, true, 1, true, false},
        PlacementCase{"updateShownRoom", false, 1, 100, true, true, 1, false, false},
        PlacementCase{"initialShownNoRoom", true, 1, 100, false, false, 0, false, false},
        PlacementCase{"updateShownNoRoom", false, 1, 100, false, true, 1, false, false},
        // waiting, not due
        PlacementCase{"initialNotDue", true, 0, -5, true, true, 0, false, false},
        PlacementCase{"updateNotDue", false, 0, -5, true, true, 0, false, false},
        // collected
        PlacementCase{"initialCollected", true, 2, 100, true, false, 0, false, false},
        PlacementCase{"updateCollected", false, 2, 100, true, false, 0, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EncounterJudge, DueCatsTakeTheFirstFreePotsInListOrder) {
    JudgeFixture f(3);
    JudgeState start;
    start.catSlots[0] = {8, kNow - 500, 1, -1, false, false};
    start.charaOut = 1;
    // The first entry is already shown, so an update does not place it again. That leaves pots 1
    // and 2 for three due cats: 3 takes pot 1 and 4 takes pot 2.
    EncounterJudge judge =
        f.judgeOfCats({{1, kNow - 500, 1}, {3, kNow - 1, 0}, {4, kNow, 0}, {5, kNow, 0}}, start);
    const JudgeReport report = judge.tick(0.5f, false, kNow, f.info);
    const auto placed = placements(report);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].slot, 1);
    EXPECT_EQ(placed[0].id, 3);
    EXPECT_EQ(placed[1].slot, 2);
    EXPECT_EQ(placed[1].id, 4);
    // The third due cat finds every pot taken and is dropped; the file is rewritten.
    EXPECT_EQ(judge.state().charaSchedule,
              (Schedule{{1, kNow - 500, 1}, {3, kNow - 1, 1}, {4, kNow, 1}}));
    EXPECT_TRUE(report.writeCharaSchedule);
}

TEST(EncounterJudge, InitialPassNeverWritesTheSchedule) {
    JudgeFixture f;
    EncounterJudge judge = f.judgeOfCats({{1, kNow - 10, 0}, {2, kNow - 5, 2}});
    // The pass does change the list, since cat 1 turns from waiting to shown and the collected cat
    // 2 is removed, yet it asks for no write.
    EXPECT_FALSE(judge.tick(0.0f, true, kNow, f.info).writeCharaSchedule);
    EXPECT_EQ(judge.state().charaSchedule, (Schedule{{1, kNow - 10, 1}}));
}

TEST(EncounterJudge, ACollectedCatLeavesTheListByItsLastCollectedTime) {
    JudgeFixture f;
    EncounterJudge judge = f.judgeOfCats({{1, kNow - 10, 0}, {2, kNow - 8, 0}});
    judge.tick(0.0f, true, kNow, f.info);
    ASSERT_EQ(judge.state().charaOut, 2);

    game::OwnedList cats = {{1, 0}, {2, 0}};
    game::AlbumList album;
    int medals = 0;
    ASSERT_TRUE(judge.openCat(1));
    const game::CatCollected got =
        game::PotCollection::collectCat(judge, 1, kNow + 1, f.info, cats, album, medals);
    ASSERT_TRUE(got.collected);
    // The slot notes the cat's own scheduled second, not the kNow + 1 at which it was collected.
    // That time picks out the entry to remove, so cat 1 with kNow - 10 stays in the list.
    EXPECT_EQ(judge.state().catSlots[1].lastCollectedTime, kNow - 8);

    const JudgeReport report = judge.tick(0.5f, false, kNow + 1, f.info);
    EXPECT_EQ(judge.state().charaSchedule, (Schedule{{1, kNow - 10, 1}}));
    EXPECT_TRUE(report.writeCharaSchedule);
    EXPECT_TRUE(report.commit);
    EXPECT_FALSE(judge.state().charaScheduleChanged);
}

TEST(EncounterJudge, ACatLeavingItsPotKeepsThePlaceUntilReleased) {
    JudgeFixture f(1);
    EncounterJudge judge = f.judgeOfCats({{1, kNow - 10, 0}, {2, kNow + 1, 0}});
    judge.tick(0.0f, true, kNow, f.info);
    game::OwnedList cats;
    game::AlbumList album;
    int medals = 0;
    judge.openCat(0);
    game::PotCollection::collectCat(judge, 0, kNow, f.info, cats, album, medals);

    // Due while the first cat is still hopping out of pot 0: it waits instead of going to a
    // pot the player does not own.
    JudgeReport report = judge.tick(0.5f, false, kNow + 1, f.info);
    EXPECT_TRUE(placements(report).empty());
    // Cat 1 is already out of the list, yet its pot still counts as taken. Cat 2 is kept waiting
    // rather than dropped, unlike a due cat that finds the pots full of cats still to be
    // collected.
    EXPECT_EQ(judge.state().charaSchedule, (Schedule{{2, kNow + 1, 0}}));

    judge.releaseCat(0);
    report = judge.tick(0.5f, false, kNow + 2, f.info);
    ASSERT_EQ(placements(report).size(), 1u);
    EXPECT_EQ(placements(report)[0].slot, 0);
}

TEST(EncounterJudge, MoreCatsThanNinePotsNeverOverflowThePlaces) {
    JudgeFixture f(50);
    Schedule twelve;
    for (int i = 0; i < 12; ++i) {
        // The twelve are due from kNow - 20 to kNow - 9, so the initial pass tries them all. Nine
        // get a place, and the other three are dropped although the tuning would allow 50.
        twelve.push_back({1, kNow - 20 + i, 0});
    }
    EncounterJudge judge = f.judgeOfCats(twelve);
    const JudgeReport report = judge.tick(0.0f, true, kNow, f.info);
    EXPECT_EQ(placements(report).size(), 9u);
    EXPECT_EQ(judge.state().charaOut, 9);
    EXPECT_EQ(judge.state().charaSchedule.size(), 9u);
}

TEST(EncounterJudge, FoodsAreLaidOutOnlyWhenTheBackViewIsBuilt) {
    JudgeFixture f(2, 2);
    JudgeState start;
    // Three foods are due for two places. List order decides, not lateness: the third is the most
    // overdue, but it comes after the other two and is dropped.
    start.subSchedule = {{1, kNow, 0}, {3, kNow - 1, 0}, {2, kNow - 2, 0}, {2, kNow + 50, 0}};
    EncounterJudge judge = f.judge(PotView::Back, start);
    judge.refreshHeader(f.info);
    JudgeReport report = judge.tick(0.0f, true, kNow, f.info);
    const auto placed = placements(report);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], (JudgeEvent{JudgeEvent::Kind::PlaceFood, 0, 1, 10, false, 0}));
    EXPECT_EQ(placed[1], (JudgeEvent{JudgeEvent::Kind::PlaceFood, 1, 3, 1, false, 1}));
    EXPECT_EQ(judge.state().subSchedule,
              (Schedule{{1, kNow, 1}, {3, kNow - 1, 1}, {2, kNow + 50, 0}}));
    EXPECT_TRUE(report.timeButtons.empty());

    // Later passes leave the list alone except what was collected.
    game::OwnedList foods = {{1, 0}, {2, 0}, {3, 9}};
    const game::FoodCollected got =
        game::PotCollection::collectFood(judge, 0, kNow + 5, f.info, foods);
    EXPECT_EQ(got.coins, 10);
    EXPECT_EQ(f.info.lastSubTime, kNow + 5);
    // By now the food set for kNow + 50 is due and food 1 has been collected, but the waiting one
    // is not laid out, because this is not the initial pass.
    report = judge.tick(0.5f, false, kNow + 100, f.info);
    EXPECT_TRUE(placements(report).empty());
    EXPECT_EQ(judge.state().subSchedule, (Schedule{{3, kNow - 1, 1}, {2, kNow + 50, 0}}));
    EXPECT_TRUE(report.writeSubSchedule);
}

TEST(EncounterJudge, ALetterWaitsOnceTotalCoinPassesTheNextThreshold) {
    JudgeFixture f(1);
    f.info.totalCoin = 15;
    EncounterJudge judge = f.judgeOfCats({{2, kNow - 1, 0}}); // worth 20
    judge.refreshHeader(f.info);
    JudgeReport report = judge.tick(0.0f, true, kNow, f.info);
    // 15 coins fall short of the first threshold; the cat's 20 take the total to 35, which passes
    // it.
    EXPECT_FALSE(report.openLetter);
    EXPECT_TRUE(report.showNextPopup);

    game::OwnedList cats = {{2, 0}};
    game::AlbumList album;
    int medals = 3;
    judge.openCat(0);
    game::PotCollection::collectCat(judge, 0, kNow, f.info, cats, album, medals);
    EXPECT_EQ(f.info.totalCoin, 35);

    report = judge.tick(0.5f, false, kNow + 1, f.info);
    ASSERT_TRUE(report.commit);
    ASSERT_TRUE(report.header.has_value());
    EXPECT_EQ(report.header->waitingLetter, 1);
    EXPECT_FLOAT_EQ(report.header->barScale, 1.0f);
    EXPECT_TRUE(report.openLetter);
    EXPECT_EQ(judge.state().waitingLetter, 1);
    EXPECT_EQ(judge.state().waitingTextId, 11);
    EXPECT_TRUE(judge.isDialogOpen());

    // Moves readLetter on and leaves a commit for the next pass, which is how the header comes to
    // show level 2 though no coins were added.
    judge.letterRead(f.info);
    EXPECT_EQ(f.info.readLetter, 1);
    report = judge.tick(0.5f, false, kNow + 2, f.info);
    EXPECT_TRUE(report.commit);
    EXPECT_FALSE(report.openLetter);
    EXPECT_EQ(report.header->level, 2);
}

TEST(EncounterJudge, ALetterThatFindsTheScreenBusyOpensWhenItIsFree) {
    JudgeFixture f;
    f.info.totalCoin = 40;
    JudgeState start;
    // Gives the first tick something to commit, so that it works out the waiting letter from the
    // 40 coins without a catch.
    start.commitPending = true;
    EncounterJudge judge = f.judge(PotView::Front, start);
    judge.dialogOpened(); // a tutorial page is open
    JudgeReport report = judge.tick(0.5f, false, kNow, f.info);
    EXPECT_EQ(judge.state().waitingLetter, 1);
    EXPECT_FALSE(report.openLetter);

    judge.dialogClosed();
    report = judge.tick(0.5f, false, kNow + 1, f.info);
    // No new commit is needed: waitingLetter stayed in the state, so the letter opens once the
    // dialog is closed, and popups hold back for it.
    EXPECT_FALSE(report.commit);
    EXPECT_TRUE(report.openLetter);
    EXPECT_FALSE(report.showNextPopup);
}

TEST(EncounterJudge, PuzzleCoinsAreHandedOverOnce) {
    JudgeFixture f;
    f.info.haveCoin = 100;
    f.info.totalCoin = 7;
    JudgeState start;
    start.pendingKoban = 250; // "getKoban" as the puzzle left it
    EncounterJudge judge = f.judge(PotView::Front, start);
    JudgeReport report = judge.tick(0.0f, true, kNow, f.info);
    // 100 + 250 = 350. The total stays at 7, so puzzle coins do not bring the next letter nearer.
    EXPECT_EQ(f.info.haveCoin, 350);
    EXPECT_EQ(f.info.totalCoin, 7);
    EXPECT_TRUE(report.commit);
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0], (JudgeEvent{JudgeEvent::Kind::PuzzleCoins, -1, 0, 250, false, 0}));
    EXPECT_EQ(judge.state().popupQueue,
              (std::vector<game::Popup>{{game::Popup::kPuzzleCoins, 250}}));

    // A second pass pays nothing more. The popup stays queued until takeNextPopup removes it,
    // after which the queue gives an empty optional.
    report = judge.tick(0.5f, false, kNow + 1, f.info);
    EXPECT_EQ(f.info.haveCoin, 350);
    EXPECT_TRUE(report.events.empty());
    EXPECT_FALSE(report.commit);
    EXPECT_TRUE(report.showNextPopup);
    EXPECT_EQ(judge.takeNextPopup(), (game::Popup{game::Popup::kPuzzleCoins, 250}));
    EXPECT_FALSE(judge.takeNextPopup().has_value());
}

TEST(EncounterJudge, TheRewardWallIsAskedFiveTimesOneSecondApart) {
    JudgeFixture f;
    EncounterJudge judge = f.judge();
    int asked = 0;
    const auto wall = [&asked] { return ++asked == 2 ? 40 : 0; };
    // Twenty passes of half a second, with the clock moving a second each time, leave room for
    // more than five questions, so a count of 5 shows that the asking stops by itself.
    for (int t = 0; t < 20; ++t) {
        judge.tick(0.5f, false, kNow + t, f.info, wall);
    }
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(f.info.haveCoin, 40);
    EXPECT_EQ(judge.state().popupQueue,
              (std::vector<game::Popup>{{game::Popup::kRewardCoins, 40}}));
}

TEST(EncounterJudge, TimeButtonsAndFoodCountdown) {
    JudgeFixture f;
    EncounterJudge judge = f.judge();
    // The pass takes 0.5 from 10.2, and the remaining 9.7 is reported as 9 whole seconds.
    judge.foodBoost(10.2f);
    f.info.startTime = kNow - 900; // half of the 30 minutes
    JudgeReport report = judge.tick(0.5f, true, kNow, f.info);
    ASSERT_EQ(report.timeButtons.size(), 2u);
    EXPECT_EQ(report.timeButtons[0], (game::TimeButtonState{1, true, 0.5f, true}));
    EXPECT_EQ(report.timeButtons[1], (game::TimeButtonState{2, false, 0.0f, false}));
    EXPECT_EQ(report.foodCountdown, 9);
    EXPECT_EQ(report.simmerState, 1);
    EXPECT_TRUE(report.simmering);
    EXPECT_TRUE(report.simmerStateChanged);
    EXPECT_EQ(judge.state().simmerMinutes, 30);

    // This is 1900 seconds after the start, past the 1800 of the option, so the state goes to -1
    // and the button is no longer lit.
    report = judge.tick(0.5f, false, kNow + 1000, f.info);
    EXPECT_EQ(report.simmerState, -1);
    EXPECT_TRUE(report.simmerStateChanged);
    EXPECT_FALSE(report.timeButtons[0].lit);
}

// The wall clock jumps a day back, then years ahead: nothing earned is lost, the bars stay in
// range, and the shown cats can still be collected.
TEST(EncounterJudge, WallClockJumpsKeepEverythingEarned) {
    JudgeFixture f(2);
    const game::Table rare = pot_fixtures::smallRareTable();
    game::SimmerStartRequest request{f.time, rare, f.chara, f.gomi, f.tuning};
    request.pendingTimeId = 1;
    request.chosenFood = 0;
    request.start = request.now = kNow;
    game::OwnedList foods;
    engine::Random random(9);
    JudgeState start;
    ASSERT_TRUE(game::SimmerStart::run(request, f.info, foods, start.charaSchedule,
                                       start.subSchedule, random)
                    .started);
    EncounterJudge judge = f.judge(PotView::Front, start);
    judge.foodBoost(3.0f);
    judge.tick(0.0f, true, kNow, f.info);
    std::int64_t now = kNow;
    for (; judge.state().charaOut < 2; now += 1) {
        judge.tick(0.5f, false, now, f.info);
    }
    const Schedule before = judge.state().charaSchedule;
    // More than two entries means that some cats still wait; without them the checks on waiting
    // cats below would prove nothing.
    ASSERT_GT(before.size(), 2u);

    // Both jumps are taken from the same now, so they do not add up. After a jump back the shown
    // cats have appearance times in the future, and still have to stay.
    for (const std::int64_t jump : {-86'400, -400'000'000}) {
        SCOPED_TRACE(jump);
        const JudgeReport report = judge.tick(0.5f, false, now + jump, f.info);
        ASSERT_TRUE(report.ran);
        for (const game::TimeButtonState& button : report.timeButtons) {
            EXPECT_GE(button.barScale, 0.0f);
            EXPECT_LE(button.barScale, 1.0f);
        }
        EXPECT_GE(report.foodCountdown, -1);
        EXPECT_EQ(judge.state().charaOut, 2);
        EXPECT_EQ(judge.state().charaSchedule, before) << "waiting cats stay, shown cats stay";
    }

    // Years ahead every waiting cat is overdue and both pots are taken: they are dropped, the
    // two shown cats stay.
    const JudgeReport ahead = judge.tick(0.5f, false, now + 400'000'000, f.info);
    EXPECT_EQ(judge.state().charaSchedule, (Schedule{before[0], before[1]}));
    EXPECT_TRUE(ahead.writeCharaSchedule);
    EXPECT_EQ(ahead.simmerState, -1);

    game::OwnedList cats;
    game::AlbumList album;
    int medals = 0;
    ASSERT_TRUE(judge.openCat(0));
    // Collects at a second a day before now, earlier than the cat's own appearance; the coins have
    // to be paid all the same.
    EXPECT_TRUE(game::PotCollection::collectCat(judge, 0, now - 86'400, f.info, cats, album, medals)
                    .collected);
    EXPECT_GT(f.info.haveCoin, 0);
}

TEST(EncounterJudge, BadFrameTimesNeverRunTheFoodCountdownBackwards) {
    JudgeFixture f;
    EncounterJudge judge = f.judge();
    judge.foodBoost(2.0f);
    // A negative or NaN frame time leaves the 2 seconds untouched. The 2.5 that follows stops at 0
    // rather than -0.5, and an ended countdown is reported as -1.
    judge.tick(-5.0f, false, kNow, f.info);
    EXPECT_FLOAT_EQ(judge.state().foodTimer, 2.0f);
    judge.tick(std::numeric_limits<float>::quiet_NaN(), false, kNow, f.info);
    EXPECT_FLOAT_EQ(judge.state().foodTimer, 2.0f);
    judge.tick(2.5f, false, kNow, f.info);
    EXPECT_FLOAT_EQ(judge.state().foodTimer, 0.0f);
    EXPECT_EQ(judge.tick(0.5f, false, kNow, f.info).foodCountdown, -1);
}

TEST(EncounterJudge, ARebuildRequestStopsTheJudge) {
    JudgeFixture f;
    EncounterJudge judge = f.judgeOfCats({{1, kNow, 0}});
    judge.requestRebuild();
    // The due cat is not placed, because the rebuild is reported instead. The tick after that
    // returns with ran false.
    JudgeReport report = judge.tick(0.5f, false, kNow, f.info);
    EXPECT_TRUE(report.rebuild);
    EXPECT_TRUE(report.events.empty());
    EXPECT_FALSE(judge.tick(0.5f, false, kNow, f.info).ran);
}

// Coming back from the background rebuilds the screen from the files: what was caught just
// before must already be out of the lists the screen saves then, or it comes back.
TEST(EncounterJudge, ARebuildRightAfterACatchSavesListsWithoutIt) {
    struct Case {
        PotView view;
        Schedule expected;
    };
    for (const Case& c : {Case{PotView::Front, {{1, kNow - 10, 1}, {2, kNow + 30, 0}}},
                          Case{PotView::Back, {{1, kNow - 10, 1}, {2, kNow + 30, 0}}}}) {
        SCOPED_TRACE(c.view == PotView::Front ? "cats" : "foods");
        JudgeFixture f(3, 3);
        JudgeState start;
        (c.view == PotView::Front ? start.charaSchedule : start.subSchedule) = {
            {1, kNow - 10, 0}, {2, kNow - 8, 0}, {2, kNow + 30, 0}};
        EncounterJudge judge = f.judge(c.view, start);
        // Bound before the first pass and read after the last, so it has to refer to the judge's
        // own list and not to a snapshot.
        const Schedule& list =
            c.view == PotView::Front ? judge.state().charaSchedule : judge.state().subSchedule;
        judge.tick(0.0f, true, kNow, f.info);

        game::OwnedList owned = {{1, 0}, {2, 0}};
        game::AlbumList album;
        int medals = 0;
        if (c.view == PotView::Front) {
            ASSERT_TRUE(judge.openCat(1));
            ASSERT_TRUE(
                game::PotCollection::collectCat(judge, 1, kNow, f.info, owned, album, medals)
                    .collected);
        } else {
            ASSERT_TRUE(game::PotCollection::collectFood(judge, 1, kNow, f.info, owned).collected);
        }
        judge.requestRebuild();
        // This pass places nothing, but it still takes the caught entry out of the list.
        const JudgeReport report = judge.tick(0.5f, false, kNow, f.info);
        ASSERT_TRUE(report.rebuild);
        EXPECT_TRUE(placements(report).empty());
        EXPECT_EQ(list, c.expected);
    }
}

} // namespace

TEST(EncounterJudge, ACatThatFellDueWhileTheJudgeRestedComesAtItsNextPass) {
    JudgeFixture f(2);
    EncounterJudge judge = f.judgeOfCats({{1, kNow + 3, ScheduleEntry::kWaiting}});
    // Sets the pass from which the next one judges lateness. The cat falls due at kNow + 3, after
    // this pass, so at kNow + 10 it still counts as arriving, although the placement table leaves
    // a cat only 3 seconds late waiting when no pass came before.
    judge.tick(0.5f, true, kNow, f.info);
    // Ten seconds without a pass (a dialog held the screen): the cat is seven seconds late.
    JudgeReport report = judge.tick(0.5f, false, kNow + 10, f.info);
    ASSERT_EQ(placements(report).size(), 1u);
    EXPECT_TRUE(placements(report)[0].arrival);
    EXPECT_EQ(judge.state().charaSchedule.at(0).state, ScheduleEntry::kShown);

    // One that was already late at the pass before still waits for the next build (a re-roll
    // of the simmer put it in the list).
    Schedule rolled = judge.state().charaSchedule;
    // Due at kNow - 5, before the pass at kNow + 10. One of the two pots is free, so lack of room
    // is not what holds this cat back.
    rolled.push_back({2, kNow - 5, ScheduleEntry::kWaiting});
    judge.schedulesRolled(rolled, judge.state().subSchedule);
    report = judge.tick(0.5f, false, kNow + 11, f.info);
    EXPECT_TRUE(placements(report).empty());
    EXPECT_EQ(judge.state().charaSchedule.at(1).state, ScheduleEntry::kWaiting);
}
