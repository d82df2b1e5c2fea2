/*
 * Plays the pot screen through the arrival of a letter, from seeded save data to what ends up on
 * disk. The helpers write a user whose coins reach the next letter, then find the open letter,
 * help page or label by tag. A due letter passes through a short pause, the letter itself and, for
 * the first one, a help page, after which the judge runs again. The seconds() calls between taps
 * decide which of these stages a check sees, so their order and length matter.
 */
#include "PotScreenFixture.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/dialogs/HelpLayer.h"
#include "game/letters/LetterNewLayer.h"
#include "game/letters/LetterViewLayer.h"

#include <gtest/gtest.h>

using game::PotScreen;
using game::ScheduleEntry;
using pot_test::anyText;
using pot_test::PotApp;

namespace {

// A player of some days whose earnings reach the next letter: it opens as the screen is built.
void letterDue(PotApp& pot, int readLetter, int totalCoin) {
    game::UserInfo info = pot.simmering(5, 60);
    info.readLetter = readLetter;
    info.totalCoin = totalCoin;
    // The letter depends on the total alone: the first test later raises totalCoin to 150 without
    // touching haveCoin, and letter 2 opens.
    info.haveCoin = totalCoin;
    pot.writeUserInfo(info);
}

// A missing label gives "(none)" instead of a null dereference, so a failed comparison shows that
// the label was absent.
std::string labelText(PotApp& pot, int tag) {
    auto* label = dynamic_cast<engine::Label*>(pot.app().findAnywhere(tag));
    return label ? label->getString() : "(none)";
}

// Null means that no letter is open or that the tagged node is of another type, so the same lookup
// serves the checks for open and for closed.
game::LetterNewLayer* openLetter(PotApp& pot) {
    return dynamic_cast<game::LetterNewLayer*>(pot.app().findAnywhere(PotScreen::kLetterNewTag));
}

game::HelpLayer* openHelp(PotApp& pot) {
    return dynamic_cast<game::HelpLayer*>(pot.app().findAnywhere(PotScreen::kHelpTag));
}

// Turns every page of the open help topic.
void readHelp(PotApp& pot) {
    game::HelpLayer* help = openHelp(pot);
    ASSERT_NE(help, nullptr);
    // The count is read before the first tap because accepting the last page closes the layer, and
    // help must not be used after that.
    const int pages = help->getPageCount();
    for (int i = 0; i < pages; ++i) {
        ASSERT_TRUE(pot.tapIn(help, game::DialogLayer::kAcceptTag));
    }
    // An ASSERT in this helper leaves only the helper, not the test that called it, so the callers
    // check the effects of reading themselves.
    EXPECT_EQ(openHelp(pot), nullptr);
}

} // namespace

TEST(PotScreenLetters, TheFirstLetterGivesOneFoodAndItsHelpPageOnce) {
    PotApp pot;
    letterDue(pot, 0, 30);
    PotScreen* game = pot.start();
    // The short pause first, holding every touch, then the letter itself.
    ASSERT_NE(pot.app().findAnywhere(PotScreen::kLetterViewTag), nullptr);
    // The pause already counts as an open time dialog, before there is any letter to answer.
    EXPECT_TRUE(game->isTimeDialogOpen());
    pot.app().seconds(0.5f);
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kLetterViewTag), nullptr);
    game::LetterNewLayer* letter = openLetter(pot);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(game->lastShownLetter(), 1);
    EXPECT_TRUE(anyText(letter, "はじめてのお手紙だにゃ"));
    // The level shown is the number of letters read plus one: 0 read gives "1", and it stays there
    // while letter 1 is still open.
    EXPECT_EQ(labelText(pot, PotScreen::kLevelLabelTag), "1");

    ASSERT_TRUE(pot.tapIn(letter, game::DialogLayer::kNoticeTag));
    EXPECT_EQ(openLetter(pot), nullptr);
    // The letter counts as read on disk as soon as it is answered, before its help page is
    // accepted.
    EXPECT_EQ(pot.savedUserInfo().readLetter, 1);
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), PotScreen::kFirstLetterFood),
              1);
    game::HelpLayer* help = openHelp(pot);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getPageCount(), static_cast<int>(game::HelpLayer::pagesOf(4).size()));
    // The judge stays stopped while the help page is open; accepting the last page is what
    // schedules it again.
    EXPECT_FALSE(game->isJudgeScheduled());
    readHelp(pot);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kTutorial4, 0), 1);
    EXPECT_TRUE(game->isJudgeScheduled());
    pot.app().seconds(1);
    // One read letter gives level 2. The label is checked after a second of app time, with the
    // judge running again.
    EXPECT_EQ(labelText(pot, PotScreen::kLevelLabelTag), "2");

    // The next letter, on a later visit: neither the food nor the page again.
    game::UserInfo info = pot.savedUserInfo();
    // Changing the saved copy keeps readLetter at 1, so the new total makes letter 2 due and not
    // letter 1 again.
    info.totalCoin = 150;
    pot.writeUserInfo(info);
    // Starting again gives a new screen, so game has to be replaced before it is used.
    game = pot.start();
    pot.app().seconds(0.5f);
    ASSERT_NE(openLetter(pot), nullptr);
    EXPECT_EQ(game->lastShownLetter(), 2);
    ASSERT_TRUE(pot.tapIn(openLetter(pot), game::DialogLayer::kNoticeTag));
    EXPECT_EQ(openHelp(pot), nullptr);
    pot.app().seconds(1);
    // The second look, a second later, catches a page opened by a later tick and not by the tap
    // itself.
    EXPECT_EQ(openHelp(pot), nullptr);
    EXPECT_EQ(pot.savedUserInfo().readLetter, 2);
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), PotScreen::kFirstLetterFood),
              1);
    EXPECT_EQ(labelText(pot, PotScreen::kLevelLabelTag), "3");
}

// The gift and the page are remembered separately: the read letter is saved at the tap, while the
// page counts as seen only after its last page is accepted. Closing the app between the two must
// repeat the page and not the food.
TEST(PotScreenLetters, TheFirstLettersFoodIsGivenOnceEvenWhenTheAppClosesOnItsHelpPage) {
    PotApp pot;
    letterDue(pot, 0, 30);
    pot.start();
    pot.app().seconds(0.5f);
    ASSERT_NE(openLetter(pot), nullptr);
    ASSERT_TRUE(pot.tapIn(openLetter(pot), game::DialogLayer::kNoticeTag));
    ASSERT_NE(openHelp(pot), nullptr);
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), PotScreen::kFirstLetterFood),
              1);

    // The app is closed with the page still open; the next letter comes on a later visit.
    game::UserInfo info = pot.savedUserInfo();
    // Were this still 0, letter 1 would be due again and the rest would prove nothing about a
    // second gift.
    ASSERT_EQ(info.readLetter, 1);
    info.totalCoin = 150;
    pot.writeUserInfo(info);
    PotScreen* game = pot.start();
    pot.app().seconds(0.5f);
    ASSERT_NE(openLetter(pot), nullptr);
    EXPECT_EQ(game->lastShownLetter(), 2);
    ASSERT_TRUE(pot.tapIn(openLetter(pot), game::DialogLayer::kNoticeTag));
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), PotScreen::kFirstLetterFood),
              1);
    // The page the player never accepted comes again, this time without a gift.
    ASSERT_NE(openHelp(pot), nullptr);
    readHelp(pot);
    EXPECT_EQ(pot.app().prefs().getIntegerForKey(game::keys::kTutorial4, 0), 1);
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), PotScreen::kFirstLetterFood),
              1);
    EXPECT_TRUE(game->isJudgeScheduled());
}

// Leaving from the help page must lose nothing: the read letter and its food are both on disk
// although the page was never accepted.
TEST(PotScreenLetters, TheBackKeyOnTheFirstLettersHelpPageSavesAndQuitsAtOnce) {
    PotApp pot;
    letterDue(pot, 0, 30);
    pot.start();
    pot.app().seconds(0.5f);
    ASSERT_TRUE(pot.tapIn(openLetter(pot), game::DialogLayer::kNoticeTag));
    ASSERT_NE(openHelp(pot), nullptr);
    pot.app().keyBack();
    pot.app().seconds(0.5f);
    EXPECT_TRUE(pot.app().director().hasEnded());
    EXPECT_EQ(pot.savedUserInfo().readLetter, 1);
    EXPECT_EQ(game::ownedCount(pot.savedOwned(game::saved::kHaveFood), PotScreen::kFirstLetterFood),
              1);
}

TEST(PotScreenLetters, ReadingALetterRaisesLevelAndOutsideRateWhileTheCatsStepAside) {
    PotApp pot;
    // With page 4 already seen, no help page comes between the letter and the judge's next run.
    pot.markHelpSeen({4});
    letterDue(pot, 3, 800); // letter 4 brings the outside coin rate 2
    pot.writeSchedule(game::saved::kTimeSchedule,
                      {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown}});
    PotScreen* game = pot.start();
    EXPECT_EQ(labelText(pot, PotScreen::kLevelLabelTag), "4");
    EXPECT_EQ(labelText(pot, PotScreen::kRateLabelTag), "1");
    engine::Sprite* cat = pot.cat(0);
    ASSERT_NE(cat, nullptr);
    engine::Node* navigator = pot.app().findAnywhere(PotScreen::kNaviTag);
    ASSERT_NE(navigator, nullptr);

    // This covers the pause, over within half a second in the first test, and the cat's fade to
    // opacity 0.
    pot.app().seconds(1.2f);
    EXPECT_EQ(cat->getOpacity(), 0);
    EXPECT_FALSE(navigator->isVisible());
    for (int id = 1; id <= 5; ++id) {
        engine::Node* plain = pot.app().findAnywhere(PotScreen::kTimeButtonTag + id);
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->isVisible()) << "time option " << id;
    }
    ASSERT_TRUE(pot.tapIn(openLetter(pot), game::DialogLayer::kNoticeTag));
    // The navigator is back at once, while the cat is given another 1.2 seconds to return to full
    // opacity.
    EXPECT_TRUE(navigator->isVisible());
    EXPECT_EQ(openHelp(pot), nullptr);
    pot.app().seconds(1.2f);
    EXPECT_EQ(cat->getOpacity(), 255);
    EXPECT_EQ(labelText(pot, PotScreen::kLevelLabelTag), "5");
    EXPECT_EQ(labelText(pot, PotScreen::kRateLabelTag), "2");
    EXPECT_EQ(pot.savedUserInfo().readLetter, 4);
    EXPECT_FALSE(game->isTimeDialogOpen());
    // The judge shows the time options again (the running one lit).
    EXPECT_TRUE(pot.app().findAnywhere(PotScreen::kTimeButtonTag + 1)->isVisible());
}

TEST(PotScreenLetters, ALetterDueWhileAHelpPageIsOpenWaitsForIt) {
    PotApp pot;
    const game::Table cats = game::TableLoader::load(pot.app().files(), "csv/chara.csv");
    // Both figures come from the game's own tables, so the test follows any change to them. The
    // starting total is exactly one catch of cat 1 below the first threshold.
    const int value = game::cellInt(*game::findRow(cats, 1), game::col::chara::kCoin);
    const game::Table letters = game::TableLoader::load(pot.app().files(), "csv/letter.csv");
    const int first = game::cellInt(*game::findRow(letters, 1), game::col::letter::kThreshold);
    letterDue(pot, 0, first - value);
    pot.writeSchedule(game::saved::kTimeSchedule,
                      {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown}});
    PotScreen* game = pot.start();
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kLetterViewTag), nullptr);
    pot.tapNode(pot.cat(0));
    pot.app().seconds(0.2f);
    // The first tap opens the pot and the second collects the cat, which brings the total to the
    // threshold exactly; reaching it is enough.
    pot.tapNode(pot.cat(0));
    ASSERT_EQ(game->userInfo().totalCoin, first);
    ASSERT_TRUE(game->judge().state().commitPending) << "the judge already committed the catch";
    // The page has to open while the catch is still uncommitted, so no time may pass between the
    // check above and this call.
    game->showTutorial(10);
    ASSERT_NE(openHelp(pot), nullptr);

    // Far longer than the half-second pause, so a letter that did not wait for the page would be
    // open by now.
    pot.app().seconds(3);
    EXPECT_EQ(pot.app().findAnywhere(PotScreen::kLetterViewTag), nullptr);
    EXPECT_EQ(openLetter(pot), nullptr);

    readHelp(pot);
    // First time for the judge to notice the letter and begin the pause, then half a second for
    // the letter to replace it.
    pot.app().seconds(0.6f);
    EXPECT_NE(pot.app().findAnywhere(PotScreen::kLetterViewTag), nullptr);
    pot.app().seconds(0.5f);
    EXPECT_NE(openLetter(pot), nullptr);
    EXPECT_EQ(game->lastShownLetter(), 1);
}
