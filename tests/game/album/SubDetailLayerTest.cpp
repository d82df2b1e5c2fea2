/*
 * Opens the food card over a test dialog screen and checks what it shows and how it closes. The
 * fixture builds the app and its screen; a test then calls open(), which creates the card, hands
 * it to the screen and runs one frame, so the card is inspected only after that frame. The close
 * test reads the answers and button taps that the screen recorded.
 */
#include "game/album/SubDetailLayer.h"
#include "engine/nodes/Label.h"
#include "game/dialogs/DialogStage.h"

#include <gtest/gtest.h>

using game::SubDetailLayer;
using game::test::DialogScreen;
using testing_support::TestApp;

namespace {

constexpr float kCx = 320;
constexpr float kCy = 568;

class FoodCardTest : public ::testing::Test {
protected:
    TestApp app;
    // Must stay below app: members are initialised in declaration order and this initialiser
    // already uses app.
    DialogScreen* screen = game::test::runDialogScreen(app);

    SubDetailLayer* open(int id) {
        SubDetailLayer* card =
            screen->open(SubDetailLayer::create("", screen, screen->ok(), id, 1));
        app.frames(1);
        return card;
    }
};

TEST_F(FoodCardTest, ShowsNumberNameDescriptionAndStarsWithoutAShare) {
    SubDetailLayer* card = open(4);
    std::vector<std::string> texts = game::test::labelsOf(card, true);
    // Row 4 of the food table: two stars, a description with one "$".
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "4品目");
    // The "$" in the stored description is expected on the card as a line break.
    EXPECT_EQ(texts[2], "あたためるとあまいかおり。\n3分だけネコが早く来る。");
    std::vector<std::string> pictures = game::test::pictureNames(card);
    EXPECT_EQ(game::test::countOf(pictures, "icon_rea.png"), 2);
    EXPECT_EQ(game::test::countOf(pictures, "tenngai/gomi4.png"), 1);
    EXPECT_EQ(game::test::buttonTags(card), std::vector<int>{801});
    for (int tag = 4000; tag < 4100; ++tag) {
        EXPECT_EQ(app.findAnywhere(tag), nullptr) << tag;
    }
}

TEST_F(FoodCardTest, RuledLinesFollowTheDescriptionsLineHeight) {
    SubDetailLayer* card = open(1);
    // Measured from a fresh label instead of written as a number, so the expected spacing follows
    // the font that is really loaded.
    float lineHeight = engine::Label::create("A", "Arial", 26)->getContentSize().height;
    ASSERT_GT(lineHeight, 0);
    std::vector<float> ys;
    for (const auto& child : card->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->getTexture() &&
            sprite->getTexture()->name().find("popup_zukan_line.png") != std::string::npos) {
            EXPECT_EQ(sprite->getPositionX(), kCx + 155);
            ys.push_back(sprite->getPositionY());
        }
    }
    ASSERT_EQ(ys.size(), 13u);
    EXPECT_EQ(ys.front(), kCy + 350);
    for (size_t i = 1; i < ys.size(); ++i) {
        // Child order matters: the difference is positive only if the lines were added from the
        // top down.
        EXPECT_NEAR(ys[i - 1] - ys[i], lineHeight, 1.0f) << i;
    }
}

TEST_F(FoodCardTest, CloseAnswersOnceWhileShownThenGoes) {
    SubDetailLayer* card = open(99); // no row: an empty card still closes
    EXPECT_TRUE(game::test::labelsOf(card, true).empty());
    // A tap outside the card must not reach the screen's button underneath.
    app.tap(30, 30);
    EXPECT_EQ(screen->buttonTaps, 0);
    app.tap(kCx, kCy - 330);
    app.tap(kCx, kCy - 330);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], (DialogScreen::Answer{"ok", card, true}));
    EXPECT_FALSE(game::test::isShown(screen, card));
    EXPECT_EQ(screen->buttonTaps, 1); // the second tap reached the screen again
}

} // namespace
