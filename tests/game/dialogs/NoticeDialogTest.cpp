/*
 * Plays the coin notice and the help dialog as a user would: each dialog is opened on a shared
 * screen, given a frame, tapped at fixed coordinates, and then judged by its labels, the answers
 * the screen recorded, the stored preferences and the sounds played. The help tests follow a topic
 * through several pages, close topics with a single tap, and check that page textures leave the
 * cache once the dialog is gone. The last test needs no app, as it compares only the static table
 * from topic to picture numbers.
 */
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogStage.h"
#include "game/dialogs/GetCoinLayer.h"
#include "game/dialogs/HelpLayer.h"

#include <gtest/gtest.h>

using game::DialogLayer;
using game::HelpLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

constexpr const char* kButton = "sounds/effect_button.mp3";

class NoticeTest : public ::testing::Test {
protected:
    TestApp app;
    // Must stay below app: members are built in declaration order, and this initialiser already
    // uses the app.
    DialogScreen* screen = game::test::runDialogScreen(app);
};

TEST_F(NoticeTest, CoinNoticeShowsTheAmountAndAcknowledges) {
    auto* dialog = screen->open(game::GetCoinLayer::create("", screen, screen->ok(), 1234));
    app.frames(1);
    EXPECT_EQ(game::test::labelsOf(dialog),
              std::vector<std::string>{"AppCさんから\n1234両\nもっらたよ！"});
    EXPECT_EQ(game::test::buttonTags(dialog), std::vector<int>{801});
    app.tap(20, 20); // the blocker keeps it from the screen's button
    EXPECT_EQ(screen->buttonTaps, 0);
    app.tap(320, 408);
    // ASSERT stops the test here when no answer came, since the next line indexes the first one.
    ASSERT_EQ(screen->answers.size(), 1u);
    // The answer is recorded while the dialog is still shown; the line after finds it gone once
    // the tap is over.
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
}

// The picture number of the page showing; 0 when none shows.
int visiblePage(const HelpLayer* dialog) {
    int shown = 0;
    for (const auto& child : dialog->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        // Hidden pages stay children of the dialog, so visibility is tested as well as type, and
        // the window z order keeps out sprites of other layers.
        if (sprite && sprite->isVisible() && sprite->getZOrder() == DialogLayer::kWindowZ) {
            EXPECT_EQ(shown, 0) << "two pages at once";
            std::string name = sprite->getTexture() ? sprite->getTexture()->name() : "";
            // Skips the 8 letters of "tutorial" and parses what follows: a name holding
            // "tutorial7" gives 7, as stoi stops at the first character that is no digit. A
            // visible page without a texture has an empty name, so substr throws and the test
            // fails.
            shown = std::stoi(name.substr(name.find("tutorial") + 8));
        }
    }
    return shown;
}

TEST_F(NoticeTest, HelpTurnsItsPagesThenStoresTheTopicOnTheLastTap) {
    auto* dialog = screen->open(HelpLayer::create("", screen, screen->ok(), 1));
    app.frames(1);
    EXPECT_EQ(dialog->getPageCount(), 4);
    // Picture numbers in the order topic 1 shows them. The loop covers the first three taps, which
    // only turn pages; the fourth page is handled after it because its tap stores the topic and
    // closes the dialog.
    const int expectedPages[] = {1, 2, 7, 8};
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_EQ(visiblePage(dialog), expectedPages[tap]);
        app.tap(320, 368);
        EXPECT_TRUE(screen->answers.empty()) << "tap " << tap;
        EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kTutorial1, 0), 0);
        EXPECT_TRUE(game::test::isShown(screen, dialog));
    }
    EXPECT_EQ(visiblePage(dialog), 8);
    app.tap(320, 368);
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kTutorial1, 0), 1);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_TRUE(screen->answers[0].dialogShown);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    // Four equal sounds: three for the page turns and one for the closing tap.
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>(4, kButton));
}

// A topic's pages show once: closed, the dialog does not leave their pictures loaded, while
// pictures the screen still shows stay.
TEST_F(NoticeTest, ClosedHelpLetsGoOfItsPagePictures) {
    const engine::TextureCache& cache = app.director().textures();
    auto* dialog = screen->open(HelpLayer::create("", screen, screen->ok(), 2));
    app.frames(1);
    // Names are copied out as strings because the sprites and their textures may be gone by the
    // time the cache is asked.
    std::vector<std::string> pictures;
    for (const auto& child : dialog->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->getZOrder() == DialogLayer::kWindowZ && sprite->getTexture()) {
            pictures.push_back(sprite->getTexture()->name());
        }
    }
    // Two pages are needed so that front() and back() are different pictures, one to be released
    // and one to be kept.
    ASSERT_EQ(pictures.size(), 2u);
    for (const std::string& name : pictures) {
        EXPECT_TRUE(cache.isLoaded(name)) << name;
    }
    // Gives the last picture an owner outside the dialog for the rest of the test, while the first
    // picture has none.
    auto kept = engine::Sprite::create(pictures.back());
    app.tap(320, 368);
    app.tap(320, 368);
    ASSERT_EQ(screen->answers.size(), 1u);
    // The cache is asked after 30 further frames, not directly after the closing tap.
    app.frames(30);
    EXPECT_FALSE(cache.isLoaded(pictures.front()));
    EXPECT_TRUE(cache.isLoaded(pictures.back())); // still held by a sprite of the screen's
}

// A topic that closes on its first tap, with its expected page count and the preference key that
// must then hold 1.
struct OneTapTopic {
    int topic;
    int pages;
    const char* key;
};

// Takes WithParamInterface rather than TestWithParam, because NoticeTest already derives from
// ::testing::Test and a second such base would be ambiguous.
class HelpOneTap : public NoticeTest, public ::testing::WithParamInterface<OneTapTopic> {};

TEST_P(HelpOneTap, ClosesOnTheFirstTapAndStoresItsKey) {
    const OneTapTopic& c = GetParam();
    auto* dialog = screen->open(HelpLayer::create("", screen, screen->ok(), c.topic));
    app.frames(1);
    EXPECT_EQ(dialog->getPageCount(), c.pages);
    app.tap(320, 368);
    // Holds for topic 7 too: a topic without pages still stores 1 under its key when it closes.
    EXPECT_EQ(app.prefs().getIntegerForKey(c.key, 0), 1);
    EXPECT_EQ(screen->answers.size(), 1u);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
}

// 10 and 101 have one page; 7 is no topic of the game and shows only the button.
INSTANTIATE_TEST_SUITE_P(Topics, HelpOneTap,
                         ::testing::Values(OneTapTopic{10, 1, game::keys::kTutorial10},
                                           OneTapTopic{101, 1, game::keys::kTutorial101},
                                           OneTapTopic{7, 0, "tutorial7"}),
                         [](const auto& testCase) {
                             return "Topic" + std::to_string(testCase.param.topic);
                         });

// Topic and picture numbers are separate: topic 10 shows picture 20, while topic 101 happens to
// show picture 101. Zero and negative topics give an empty list.
TEST(HelpPages, EveryTopicOfTheGame) {
    EXPECT_EQ(HelpLayer::pagesOf(1), (std::vector<int>{1, 2, 7, 8}));
    EXPECT_EQ(HelpLayer::pagesOf(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(HelpLayer::pagesOf(3), (std::vector<int>{5, 6, 11, 12}));
    EXPECT_EQ(HelpLayer::pagesOf(4), (std::vector<int>{9, 10}));
    EXPECT_EQ(HelpLayer::pagesOf(10), (std::vector<int>{20}));
    EXPECT_EQ(HelpLayer::pagesOf(101), (std::vector<int>{101}));
    EXPECT_TRUE(HelpLayer::pagesOf(0).empty());
    EXPECT_TRUE(HelpLayer::pagesOf(-5).empty());
}

} // namespace
