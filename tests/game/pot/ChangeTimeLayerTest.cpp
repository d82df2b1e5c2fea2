/*
 * Tests the dialog that picks a food to go with a time option. Static helpers turn the food table
 * and the saved list of owned foods into entries and texts, and these are tested without an app.
 * The screen tests save owned foods first, open the dialog, page with the next and previous
 * buttons, and read the food id stored on OK. They also follow the paging hint, which shows only
 * when there is something to turn and then not again.
 */
#include "game/pot/ChangeTimeLayer.h"
#include "engine/nodes/Sprite.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/dialogs/DialogStage.h"

#include <gtest/gtest.h>

using game::ChangeTimeLayer;
using game::test::DialogScreen;
using testing_support::TestApp;
using Entry = ChangeTimeLayer::Entry;

namespace {

// Where the tests tap; these must match the dialog's own button positions.
constexpr engine::Vec2 kNext{460, 578};
constexpr engine::Vec2 kPrevious{180, 578};
constexpr engine::Vec2 kOk{210, 408};

class ChangeTimeLayerTest : public ::testing::Test {
protected:
    // Called before open, so that the dialog finds the list saved. ASSERT works here because the
    // function returns void; a failure leaves only this helper, and the test itself runs on.
    void own(const game::OwnedList& foods) {
        ASSERT_TRUE(game::OwnedListFile::write(app.files().getWritablePath(),
                                               game::saved::kHaveFood, foods));
    }
    ChangeTimeLayer* open(int timeId = 2) {
        return screen->open(
            ChangeTimeLayer::create("", screen, screen->ok(), screen->close(), timeId, true, 30));
    }
    // The texts showing, in drawing order: the title, the caption, then the food shown.
    std::vector<std::string> shownLabels(ChangeTimeLayer* dialog) {
        return game::test::labelsOf(dialog, true);
    }

    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
};

TEST(ChangeTimeEntries, DefaultFoodFirstThenTheFoodsHeldInTableOrder) {
    // The row with id 0 is never offered, not even in the last case, where five of food 0 are
    // held.
    game::Table foods = {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"0", "skipped"}};
    struct Case {
        const char* name;
        game::OwnedList owned;
        std::vector<Entry> expected;
    };
    // In the second case the foods held are listed as 4, 2, 3 but come out as 2, 4: the order is
    // the table's, and food 3 drops out with a count of 0. The default food 1 leads with a fixed
    // count of 1, even when the saved count is 0.
    const Case cases[] = {
        {"nothing held", {}, {{1, 1}}},
        {"table order", {{4, 2}, {2, 10}, {3, 0}}, {{1, 1}, {2, 10}, {4, 2}}},
        {"default never counted", {{1, 0}}, {{1, 1}}},
        {"ids the table lacks", {{9, 3}, {0, 5}}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeTimeLayer::entriesFor(foods, c.owned), c.expected) << c.name;
    }
    // A table without the default food still offers it.
    EXPECT_EQ(ChangeTimeLayer::entriesFor({{"2", "b"}}, {{2, 1}}),
              (std::vector<Entry>{{1, 1}, {2, 1}}));
}

TEST(ChangeTimeTexts, TitleAndLabelsFromTheTables) {
    game::Table times = {{"1", "0", "15", "0", "さっと"}, {"2", "60", "30", "0"}};
    game::Table foods = {{"1", "まねき小判"}, {"3", "かつおぶし"}};
    EXPECT_EQ(ChangeTimeLayer::titleFor(times, 1), "さっと");
    // The title is the fifth cell, and this row has only four.
    EXPECT_EQ(ChangeTimeLayer::titleFor(times, 2), ""); // row too short
    EXPECT_EQ(ChangeTimeLayer::titleFor(times, 99), "");
    // The default food reads ∞ whatever count its entry carries.
    EXPECT_EQ(ChangeTimeLayer::labelFor(foods, {1, 1}), "「まねき小判」\n持ってる数：∞");
    EXPECT_EQ(ChangeTimeLayer::labelFor(foods, {3, 7}), "「かつおぶし」\n持ってる数：7");
    // A food the table lacks keeps its count and shows an empty name between the brackets.
    EXPECT_EQ(ChangeTimeLayer::labelFor(foods, {8, 2}), "「」\n持ってる数：2");
}

TEST_F(ChangeTimeLayerTest, WithOnlyTheDefaultFoodThereIsNothingToTurn) {
    ChangeTimeLayer* dialog = open(1);
    app.frames(1);
    // No list was saved, which leaves the default food alone.
    EXPECT_EQ(dialog->getEntries(), (std::vector<Entry>{{1, 1}}));
    EXPECT_FALSE(dialog->isHintShown());
    EXPECT_EQ(shownLabels(dialog), (std::vector<std::string>{"さっと煮込み 15分", "プラス具材",
                                                             "「まねき小判」\n持ってる数：∞"}));
    app.tap(kNext.x, kNext.y);
    app.tap(kPrevious.x, kPrevious.y);
    // The current position counts from 1, so with a single entry neither tap moves it.
    EXPECT_EQ(dialog->getCurrent(), 1);
    // The hint was not shown, so it is not marked as seen and can still appear once there is a
    // second food.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kGuide2, 0), 0);
    app.tap(kOk.x, kOk.y);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kSetFoodId, 0), 1);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].kind, "ok");
}

TEST_F(ChangeTimeLayerTest, PagesWithinTheListAndStoresTheFoodShown) {
    own({{1, 0}, {2, 0}, {3, 4}, {11, 1}});
    ChangeTimeLayer* dialog = open();
    app.frames(1);
    EXPECT_EQ(dialog->getEntries(), (std::vector<Entry>{{1, 1}, {3, 4}, {11, 1}}));
    app.tap(kPrevious.x, kPrevious.y); // the first entry's previous button is off
    EXPECT_EQ(dialog->getCurrent(), 1);
    // Three entries: two taps reach the last one, and the further taps stay on it.
    const int expectedAfterNext[] = {2, 3, 3, 3};
    for (int expected : expectedAfterNext) {
        app.tap(kNext.x, kNext.y);
        EXPECT_EQ(dialog->getCurrent(), expected);
    }
    EXPECT_EQ(shownLabels(dialog).back(), "「チーズ」\n持ってる数：1");
    app.tap(kPrevious.x, kPrevious.y);
    EXPECT_EQ(dialog->getCurrent(), 2);
    EXPECT_EQ(shownLabels(dialog).back(), "「かつおぶし」\n持ってる数：4");
    EXPECT_EQ(shownLabels(dialog).size(), 3u); // one food at a time, the title and the caption
    EXPECT_TRUE(screen->answers.empty());

    app.tap(kOk.x, kOk.y);
    // Stores the food's id, not its position: the second entry is {3, 4}, so 3 is saved.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kSetFoodId, 0), 3);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    // OK is the only sound; turning the pages played none.
    EXPECT_EQ(app.audio().effectsPlayed(), (std::vector<std::string>{"sounds/effect_enter.mp3"}));
}

TEST_F(ChangeTimeLayerTest, TheHintShowsOnceAndGoesOnTheFirstTurn) {
    // One extra food makes two entries, enough for the hint to appear.
    own({{2, 1}});
    ChangeTimeLayer* first = open();
    app.frames(1);
    EXPECT_TRUE(first->isHintShown());
    // Marked as seen when the hint is shown, before any turn, which is why the second dialog below
    // opens without it.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kGuide2, 0), 1);
    app.tap(kNext.x, kNext.y);
    EXPECT_FALSE(first->isHintShown());
    app.tap(430, 408); // close
    EXPECT_EQ(screen->answers.back().kind, "close");

    ChangeTimeLayer* second = open();
    app.frames(1);
    EXPECT_FALSE(second->isHintShown());
}

// Calls the methods directly, past the buttons, so the limits must hold in prevItem and nextItem
// themselves.
TEST_F(ChangeTimeLayerTest, DirectTurnsStayInBounds) {
    own({{2, 1}});
    ChangeTimeLayer* dialog = open();
    dialog->prevItem();
    EXPECT_EQ(dialog->getCurrent(), 1);
    dialog->nextItem();
    dialog->nextItem();
    EXPECT_EQ(dialog->getCurrent(), 2);
}

TEST_F(ChangeTimeLayerTest, AnUnknownTimeOptionHasAnEmptyTitle) {
    ChangeTimeLayer* dialog = open(999);
    app.frames(1);
    // The title label stays in place with an empty text, so three labels still show.
    EXPECT_EQ(shownLabels(dialog),
              (std::vector<std::string>{"", "プラス具材", "「まねき小判」\n持ってる数：∞"}));
}

} // namespace
