/*
 * Checks the item, food and goods purchase confirmations with one set of tests, each run once per
 * dialog kind. A test opens the dialog on a plain host screen, runs a frame, taps a button by its
 * screen position and then reads what came of it: the id under the dialog's preference key, the
 * answer the host recorded and the sound played. No coins move here, since accepting just records
 * an id for the shop to act on.
 */
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/DialogStage.h"
#include "game/shop/BuyFoodLayer.h"
#include "game/shop/BuyGoodsLayer.h"
#include "game/shop/BuyItemLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using game::BuyLayer;
using game::DialogLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

// One confirmation class, a row of its shipped table and what the dialog shows for it.
struct BuyDialog {
    const char* name;
    // Opens the dialog on the screen with the screen, or nobody, as its opener.
    std::function<BuyLayer*(DialogScreen*, engine::Node* opener, int id, bool withClose)> open;
    // Accept writes the dialog's id under this key, so each kind is checked against its own key.
    const char* confirmedKey;
    int id;
    std::vector<std::string> texts;
};

// Hides the concrete class behind one function type so that three unrelated create calls fit in
// one table. Without withClose a null close callback is passed, and the dialog then comes up with
// the accept button alone.
template <class T> std::function<BuyLayer*(DialogScreen*, engine::Node*, int, bool)> opener() {
    return [](DialogScreen* s, engine::Node* target, int id, bool withClose) -> BuyLayer* {
        return s->open(T::create("", target, s->ok(), withClose ? s->close() : nullptr, id));
    };
}

// Texts are compared as a whole and in order, the name first and then the question, so a changed
// name or price in the shipped tables must be changed here too.
const BuyDialog kDialogs[] = {
    {"BuyItemLayer",
     opener<game::BuyItemLayer>(),
     game::keys::kBoughtItemId,
     5,
     {"花もようの土鍋", "「花もようの土鍋」を300両で買いますか？"}},
    {"BuyFoodLayer",
     opener<game::BuyFoodLayer>(),
     game::keys::kBoughtFoodId,
     13,
     {"金のまたたび", "「金のまたたび」を2000両で買いますか？"}},
    {"BuyGoodsLayer",
     opener<game::BuyGoodsLayer>(),
     game::keys::kBoughtGoodsId,
     3,
     {"おまもり土鍋ぶた", "「おまもり土鍋ぶた」を8000両で買いますか？"}},
};

// One pair of points serves the three dialogs, so their buttons have to stay in the same places.
constexpr engine::Vec2 kAccept{210, 408};
constexpr engine::Vec2 kDecline{430, 408};

class BuyLayerTest : public ::testing::TestWithParam<BuyDialog> {
protected:
    // Must stay above screen: members are initialised in the order of declaration, and the screen
    // is made from the app.
    TestApp app;
    DialogScreen* screen = game::test::runDialogScreen(app);
    // Falls back to 0, so 0 stands for no answer written.
    int confirmed() { return app.prefs().getIntegerForKey(GetParam().confirmedKey, 0); }
};

TEST_P(BuyLayerTest, NamesTheThingAndTheTablePriceAndAcceptWritesTheId) {
    BuyLayer* dialog = GetParam().open(screen, screen, GetParam().id, true);
    app.frames(1);
    EXPECT_EQ(game::test::labelsOf(dialog), GetParam().texts);
    EXPECT_EQ(dialog->getId(), GetParam().id);
    EXPECT_EQ(dialog->getOpacity(), 200);
    EXPECT_EQ(game::test::buttonTags(dialog), (std::vector<int>{801, DialogLayer::kDeclineTag}));
    app.tap(kAccept.x, kAccept.y);
    EXPECT_EQ(confirmed(), GetParam().id);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", dialog, true}));
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{"sounds/effect_enter.mp3"});
}

// The expected flag is false here but true for accept: decline answers once the dialog is gone.
TEST_P(BuyLayerTest, DeclineAnswersAfterRemovalAndWritesNothing) {
    BuyLayer* dialog = GetParam().open(screen, screen, GetParam().id, true);
    app.frames(1);
    app.tap(kDecline.x, kDecline.y);
    EXPECT_EQ(confirmed(), 0);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"close", dialog, false}));
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{"sounds/effect_button.mp3"});
}

// With no row for 999 the dialog still opens with both buttons and takes the id -1. Code that
// reads the key must therefore expect -1 as well as 0 and real ids.
TEST_P(BuyLayerTest, AnUnknownIdShowsNoTextsAndAcceptWritesMinusOne) {
    BuyLayer* dialog = GetParam().open(screen, screen, 999, true);
    app.frames(1);
    EXPECT_TRUE(game::test::labelsOf(dialog).empty());
    EXPECT_EQ(dialog->getId(), -1);
    EXPECT_EQ(game::test::buttonTags(dialog).size(), 2u);
    app.tap(kAccept.x, kAccept.y);
    EXPECT_EQ(confirmed(), -1);
}

// With a null opener nobody receives the answer, so the written preference is the one trace of the
// accept.
TEST_P(BuyLayerTest, WithoutAnOpenerAcceptStillWritesTheAnswerAndCloses) {
    BuyLayer* dialog = GetParam().open(screen, nullptr, GetParam().id, false);
    app.frames(1);
    EXPECT_EQ(game::test::buttonTags(dialog), std::vector<int>{801});
    app.tap(kDecline.x, kDecline.y); // only the blocker there
    EXPECT_TRUE(game::test::isShown(screen, dialog));
    app.tap(kAccept.x, kAccept.y);
    EXPECT_EQ(confirmed(), GetParam().id);
    EXPECT_FALSE(game::test::isShown(screen, dialog));
    EXPECT_TRUE(screen->answers.empty());
}

// The name becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(ItemShopScreen, BuyLayerTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BuyLayerQuestion, WritesTheNameAndPrice) {
    EXPECT_EQ(BuyLayer::questionFor("にぼし", 20), "「にぼし」を20両で買いますか？");
    EXPECT_EQ(BuyLayer::questionFor("", 0), "「」を0両で買いますか？");
}

} // namespace
