/*
 * Opens the settings screen in a TestApp, taps at fixed places and checks the stored preferences,
 * the audio volumes, the calls made to the host and the nodes on the screen. The tables cover what
 * a stored value means, including a missing or odd one; the single tests cover repeated taps and
 * leaving for other screens. The screen must be running before a tap, so each test goes through
 * openSettings() first.
 */
#include "game/settings/SettingsScreen.h"
#include "game/data/PreferenceKeys.h"

#include "game/album/AlbumStage.h"
#include "game/album/CharaAlbumScreen.h"
#include "game/pot/PotScreen.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>

using game::SettingsScreen;
using testing_support::TestApp;
namespace t = game::test;

namespace {

// Offsets from the middle of the screen at 320, 568, giving switches at 420, 853 for sound and
// 420, 763 for notices.
constexpr float kSoundY = 568 + 285;
constexpr float kNoticeY = 568 + 195;
constexpr float kSwitchX = 320 + 100;

// The result is null if another screen is running. The app keeps the screen; the pointer is for
// use while that screen lives.
SettingsScreen* openSettings(TestApp& app) {
    app.run(SettingsScreen::scene());
    return dynamic_cast<SettingsScreen*>(app.screen());
}

// The picture a switch's menu shows.
std::string pictureOf(const engine::Menu* menu) {
    // A switch must hold sprites of one picture alone. If both pictures or neither are found, the
    // result is "(mixed)", which equals no expected name, so a leftover sprite fails the
    // comparison.
    const std::vector<engine::Sprite*> on =
        t::spritesOf(const_cast<engine::Menu*>(menu), "switch_on.png");
    const std::vector<engine::Sprite*> off =
        t::spritesOf(const_cast<engine::Menu*>(menu), "switch_off.png");
    if (!on.empty() && off.empty()) {
        return "switch_on.png";
    }
    if (on.empty() && !off.empty()) {
        return "switch_off.png";
    }
    return "(mixed)";
}

int menusTagged(TestApp& app, int tag) {
    int count = 0;
    for (const auto& child : app.screen()->getChildren()) {
        // Tag and height must both match, so a menu with the same tag elsewhere is not counted.
        // The exact float comparison works because 853 has an exact float value.
        if (dynamic_cast<engine::Menu*>(child.get()) && child->getChildByTag(tag) &&
            child->getChildByTag(tag)->getPositionY() == kSoundY) {
            ++count;
        }
    }
    return count;
}

// An empty stored leaves both keys unset, which is a different case from a stored 0.
struct SwitchCase {
    std::optional<int> stored;
    const char* shown;
    int afterTap;
    float volumeAfterTap;
};

class SettingsSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Both switches start from the same stored value, so one row serves for both. Each is tapped once
// and must then store and show the opposite, and the sound switch must also change the volumes at
// once.
TEST_P(SettingsSwitches, ShowTheStoredValueAndStoreTheOtherOneOnATap) {
    const SwitchCase& c = GetParam();
    TestApp app;
    if (c.stored) {
        app.prefs().setIntegerForKey(game::keys::kSoundFlag, *c.stored);
        app.prefs().setIntegerForKey(game::keys::kNoticeFlag, *c.stored);
    }
    SettingsScreen* settings = openSettings(app);
    EXPECT_EQ(pictureOf(settings->getSoundSwitch()), c.shown);
    EXPECT_EQ(pictureOf(settings->getNoticeSwitch()), c.shown);

    app.tap(kSwitchX, kSoundY);
    // A switch stores 0 or 1, so the fallback -1 shows that nothing was written.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kSoundFlag, -1), c.afterTap);
    EXPECT_FLOAT_EQ(app.audio().getEffectsVolume(), c.volumeAfterTap);
    EXPECT_FLOAT_EQ(app.audio().getBackgroundMusicVolume(), c.volumeAfterTap);
    app.tap(kSwitchX, kNoticeY);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kNoticeFlag, -1), c.afterTap);
    const char* flipped = c.afterTap == 1 ? "switch_on.png" : "switch_off.png";
    EXPECT_EQ(pictureOf(settings->getSoundSwitch()), flipped);
    EXPECT_EQ(pictureOf(settings->getNoticeSwitch()), flipped);
    // The switches make no sound of their own.
    EXPECT_TRUE(app.audio().effectsPlayed().empty());
}

// Nothing stored counts as on. A 7 counts as off, and the tap then stores 1, so the new value does
// not come from arithmetic on the old one.
INSTANTIATE_TEST_SUITE_P(Stored, SettingsSwitches,
                         ::testing::Values(SwitchCase{std::nullopt, "switch_on.png", 0, 0.0f},
                                           SwitchCase{1, "switch_on.png", 0, 0.0f},
                                           SwitchCase{0, "switch_off.png", 1, 1.0f},
                                           SwitchCase{7, "switch_off.png", 1, 1.0f}),
                         [](const auto& testCase) {
                             return testCase.param.stored
                                        ? "Stored" +
                                              testing_support::caseNumber(*testCase.param.stored)
                                        : std::string("NothingStored");
                         });

TEST(Settings, ManyTapsLeaveOneSwitchShowingTheLastValue) {
    TestApp app;
    SettingsScreen* settings = openSettings(app);
    // An odd number of taps from the default on ends at off, with 0 stored.
    for (int tap = 0; tap < 7; ++tap) {
        app.tap(kSwitchX, kSoundY);
    }
    // Had each tap added a menu without removing the last, several would be counted here.
    EXPECT_EQ(menusTagged(app, SettingsScreen::kSoundSwitchTag), 1);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kSoundFlag, -1), 0);
    EXPECT_EQ(pictureOf(settings->getSoundSwitch()), "switch_off.png");
    EXPECT_EQ(t::spritesOf(app.screen(), "switch_off.png").size(), 2u); // plain and pressed
    EXPECT_EQ(t::spritesOf(app.screen(), "switch_on.png").size(), 2u);  // the notice switch
}

// The pot screen and the return from the background are both moments when the volume could be set
// anew; the stored switch has to win each time.
TEST(Settings, SoundSwitchedOffStaysOffOnTheNextScreen) {
    TestApp app;
    openSettings(app);
    app.tap(kSwitchX, kSoundY);
    EXPECT_FLOAT_EQ(app.audio().getBackgroundMusicVolume(), 0.0f);
    app.tap(t::topTabX(0), t::kTopTabY); // to the pot screen
    app.seconds(2);
    ASSERT_EQ(app.screen()->getTag(), game::PotScreen::kTag);
    EXPECT_FLOAT_EQ(app.audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(app.audio().getEffectsVolume(), 0.0f);
    app.background();
    app.foreground();
    EXPECT_FLOAT_EQ(app.audio().getEffectsVolume(), 0.0f);
}

// The count stored before the visit, the count expected after it, and whether the popup is asked
// for.
struct CountdownCase {
    std::optional<int> stored;
    int next;
    bool popup;
};

class SettingsPopupCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(SettingsPopupCountdown, AsksForThePopupWhenNoVisitsAreLeft) {
    TestApp app;
    if (GetParam().stored) {
        app.prefs().setIntegerForKey(game::keys::kGfPopupCount, *GetParam().stored);
    }
    openSettings(app);
    // No row expects -99, so a count that was not stored fails.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kGfPopupCount, -99), GetParam().next);
    EXPECT_EQ(app.host().callsNamed("gfPopup").size(), GetParam().popup ? 1u : 0u);
}

// A visit takes one off the count; at zero or below the popup is asked for and the count goes back
// to 10. So 2 becomes 1, 1 becomes 10 with a popup, and a missing count acts as 10 and becomes 9.
// The smallest int is written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Counts, SettingsPopupCountdown,
                         ::testing::Values(CountdownCase{2, 1, false}, CountdownCase{1, 10, true},
                                           CountdownCase{0, 10, true}, CountdownCase{-3, 10, true},
                                           CountdownCase{std::nullopt, 9, false},
                                           CountdownCase{-2147483647 - 1, 10, true}),
                         [](const auto& testCase) {
                             // GoogleTest does not accept a minus sign in a case name, so the
                             // number goes through caseNumber().
                             return testCase.param.stored
                                        ? "Stored" +
                                              testing_support::caseNumber(*testCase.param.stored)
                                        : std::string("NothingStored");
                         });

TEST(Settings, ShowsTheIconStripUntilItLeavesOnceAndOpensMoreApps) {
    TestApp app;
    SettingsScreen* settings = openSettings(app);
    ASSERT_EQ(app.host().callsNamed("gfIconShow").size(), 1u);
    EXPECT_EQ(app.host().callsNamed("gfIconShow")[0].args, std::vector<std::string>{"center"});
    app.tap(320, 568 - 140);
    EXPECT_EQ(app.host().callsNamed("gfAppli").size(), 1u);

    app.tap(t::topTabX(4), t::kTopTabY); // the album
    // The first tap has already started the change of screen, so this one must not redirect it:
    // the album still opens, and the icon strip is hidden once and not twice.
    app.tap(t::topTabX(1), t::kTopTabY); // outside, while the fade runs
    EXPECT_TRUE(settings->isLeaving());
    EXPECT_EQ(app.host().callsNamed("gfIconHide").size(), 1u);
    app.seconds(1.5f);
    EXPECT_NE(dynamic_cast<game::CharaAlbumScreen*>(app.screen()), nullptr);
}

TEST(Settings, ThePuzzleTabOpensTheReadyDialogOnce) {
    TestApp app;
    SettingsScreen* settings = openSettings(app);
    app.tap(t::topTabX(2), t::kTopTabY);
    // The dialog from the first tap is open by now, so the second must not add another.
    app.tap(t::topTabX(2), t::kTopTabY);
    EXPECT_TRUE(settings->isDialogOpen());
    int dialogs = 0;
    for (const auto& child : app.screen()->getChildren()) {
        // The comparison yields a bool, which adds 1 for each dialog found and 0 for other
        // children.
        dialogs += dynamic_cast<game::DialogLayer*>(child.get()) != nullptr;
    }
    EXPECT_EQ(dialogs, 1);
    // The place works out to 430, 408. Closing the dialog must also clear the screen's own open
    // state, which is checked next.
    app.tap(3 * 640 / 4 - 50, 568 - 160); // いいえ (the first game is the practice)
    EXPECT_FALSE(settings->isDialogOpen());
}

} // namespace
