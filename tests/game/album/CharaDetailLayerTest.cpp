/*
 * Opens the card of one cat over a small host screen and checks what it shows, what a share stores
 * and hands to the activity, and when the card lets itself be closed. Tests that need saved lists
 * write them before open(), which creates the card, attaches it to the screen and runs a frame.
 * The screen collects answers, stray taps and share reports, while the app records host calls,
 * preferences and sounds. A share puts the card into a sharing state that blocks the close button
 * until the app has been in the background and returned. The later tests measure positions, and
 * the last one decodes the size of the shared picture.
 */
#include "game/album/CharaDetailLayer.h"
#include "engine/backend/sdl/HeadlessRenderer.h"
#include "engine/nodes/Label.h"
#include "game/album/AlbumStage.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/ShareListFile.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/DialogStage.h"
#include "game/services/Links.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using game::CharaDetailLayer;
using game::test::DialogScreen;
using platform::RecordingActivityHost;
using testing_support::TestApp;

namespace {

constexpr const char* kButton = "sounds/effect_button.mp3";
// Centre of the design: the card's places are counted from it.
constexpr float kCx = 320;
// Half of the 1136 points of the design's height, as 320 is half of its width of 640. Y grows
// upwards.
constexpr float kCy = 568;
// A point on the close button that lies on the screen.
constexpr float kCloseX = kCx + 250;
constexpr float kCloseY = kCy + 219;
// 568 - 370 = 198 points above the lower edge of the design.
constexpr float kShareY = kCy - 370;

class CharaCardTest : public ::testing::Test {
protected:
    TestApp app;
    // Needs the app, so it has to stay declared after it.
    DialogScreen* screen = game::test::runDialogScreen(app, DialogScreen::kAlbumTag);
    // For tests that do not keep the pointer returned by open(). It is not reset when the card
    // closes, so it must not be used after that.
    CharaDetailLayer* lastOpened = nullptr; // a child of the screen while shown

    CharaDetailLayer* open(int id) {
        lastOpened = screen->openCard(CharaDetailLayer::create("", screen, screen->ok(), id, 1));
        app.frames(1);
        return lastOpened;
    }
    bool shown(const CharaDetailLayer* card) const { return game::test::isShown(screen, card); }
    std::vector<std::string> labels(const CharaDetailLayer* card) const {
        return game::test::labelsOf(card);
    }
};

TEST_F(CharaCardTest, ShowsNumberNameDescriptionVisitsAndStars) {
    // Pairs of cat id and visits. The neighbours 1 and 17 have other counts, so reading the wrong
    // entry would show 3 or 2 instead of 7.
    ASSERT_TRUE(game::OwnedListFile::write(app.dataDir(), game::saved::kHaveChara,
                                           {{1, 3}, {16, 7}, {17, 2}}));
    CharaDetailLayer* card = open(16);
    std::vector<std::string> texts = labels(card);
    // Row 16 of the cat table: name, description with two "$" marks, three stars.
    ASSERT_EQ(texts.size(), 4u);
    // The labels come in a fixed order: name, number, visits, description. Other tests rely on
    // these indices too.
    EXPECT_EQ(texts[1], "No.16");
    EXPECT_EQ(texts[2], "来た回数：7");
    EXPECT_EQ(texts[3].find('$'), std::string::npos);
    // Each "$" in the table text becomes one line break, so two marks give two breaks and three
    // lines.
    EXPECT_EQ(std::count(texts[3].begin(), texts[3].end(), '\n'), 2);
    std::vector<std::string> pictures = game::test::pictureNames(card);
    EXPECT_EQ(game::test::countOf(pictures, "icon_rea.png"), 3);
    EXPECT_EQ(game::test::countOf(pictures, "chara/chara16.png"), 1);
    EXPECT_EQ(game::test::countOf(pictures, "popup_zukan.png"), 1);
    EXPECT_EQ(game::test::buttonTags(card), std::vector<int>{801});
    // A share button's tag is 4000 plus the cat's id.
    EXPECT_NE(app.findAnywhere(4016), nullptr);
}

TEST_F(CharaCardTest, ACatThatNeverCameShowsZeroVisits) {
    CharaDetailLayer* card = open(2);
    // No list of owned cats was written here, so a missing entry has to read as zero rather than
    // drop the label.
    EXPECT_EQ(labels(card).at(2), "来た回数：0");
}

TEST_F(CharaCardTest, ACatAlreadySharedShowsNoShareButton) {
    ASSERT_TRUE(game::ShareListFile::write(app.savedPath(game::saved::kTweetChara), {3, 9}));
    open(9);
    EXPECT_EQ(app.findAnywhere(4009), nullptr);
    // Taps the place where the button would be. Neither the card nor the screen beneath it may
    // react.
    app.tap(kCx, kShareY);
    EXPECT_TRUE(app.host().callsNamed("sendTwitter").empty());
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kNewTweet, 0), 0);
    EXPECT_EQ(screen->buttonTaps, 0);
}

TEST_F(CharaCardTest, AnIdWithoutARowShowsOnlyWindowPictureAndClose) {
    CharaDetailLayer* card = open(99);
    EXPECT_TRUE(labels(card).empty());
    // The picture's name is built from the id alone, so it is asked for even without a table row.
    // Stars, texts and the share button need the row.
    EXPECT_EQ(game::test::pictureNames(card),
              (std::vector<std::string>{"popup_zukan.png", "chara/chara99.png"}));
    EXPECT_EQ(app.findAnywhere(4099), nullptr);
    app.tap(kCloseX, kCloseY);
    EXPECT_EQ(screen->answers.size(), 1u);
    EXPECT_FALSE(shown(card));
}

TEST_F(CharaCardTest, ClosingAnswersOnceAndTapsOutsideReachNothing) {
    CharaDetailLayer* card = open(4);
    app.tap(40, 40);
    // Both counters belong to the screen under the card; they stay at 0 because the card swallows
    // the tap.
    EXPECT_EQ(screen->buttonTaps, 0);
    EXPECT_EQ(screen->layerTouches, 0);
    EXPECT_TRUE(shown(card));
    app.tap(kCloseX, kCloseY);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_TRUE(screen->answers[0].dialogShown);
    EXPECT_FALSE(shown(card));
    // One sound in all, so the tap outside the window was silent.
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{kButton});
}

TEST_F(CharaCardTest, ShareWritesItsMarksAndHandsThePictureToTheActivity) {
    // The start lies 5000 seconds back and two fields get unusual values, so that a share which
    // rebuilt the record instead of updating it would be noticed.
    game::UserInfo before = game::UserInfo::firstStart(app.clock().now() - 5000);
    before.haveCoin = 1234;
    before.readLetter = 3;
    ASSERT_TRUE(before.write(app.savedPath(game::saved::kUserInfo)));
    ASSERT_TRUE(game::ShareListFile::write(app.savedPath(game::saved::kTweetChara), {2}));
    open(5);
    // The clock moves on after the card is open: the stored time must be that of the tap, not that
    // of the opening.
    app.clock().advance(42);

    app.tap(kCx, kShareY);

    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kNewTweet, 0), 1);
    game::UserInfo after = game::UserInfo::read(app.savedPath(game::saved::kUserInfo));
    // A copy of the old record with one field changed, so the comparison also proves that the
    // share left the other fields alone.
    game::UserInfo expected = before;
    expected.tweetTime = static_cast<int>(app.clock().now());
    EXPECT_EQ(after, expected);
    // The new id is added behind the one already stored; the list is not replaced.
    EXPECT_EQ(game::ShareListFile::read(app.savedPath(game::saved::kTweetChara)),
              (std::vector<int>{2, 5}));
    std::vector<RecordingActivityHost::Call> shares = app.host().callsNamed("sendTwitter");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].operation, RecordingActivityHost::Operation::DoFunctionWithArg);
    // The order matters to the receiver: page, message, path of the picture, and an empty last
    // argument.
    EXPECT_EQ(shares[0].args,
              (std::vector<std::string>{game::links::kSharePage,
                                        CharaDetailLayer::shareMessage(game::links::kSharePage),
                                        app.savedPath(game::saved::kScreenshot), ""}));
    EXPECT_NE(shares[0].args[1].find("#ミルモコ #放置 #ゲーム https://"), std::string::npos);
    // The button is hidden but stays in the tree, which is why it can still be found and passed on
    // below.
    EXPECT_FALSE(app.findAnywhere(4005)->isVisibleInTree());
    EXPECT_TRUE(lastOpened->isSharing());

    // The button is gone and a second share of the same card is refused.
    lastOpened->gotoTweet(app.findAnywhere(4005));
    EXPECT_EQ(app.host().callsNamed("sendTwitter").size(), 1u);
    EXPECT_EQ(game::ShareListFile::read(app.savedPath(game::saved::kTweetChara)).size(), 2u);
}

TEST_F(CharaCardTest, AfterAShareTheCloseButtonWaitsForTheReturnToTheApp) {
    CharaDetailLayer* card = open(7);
    app.tap(kCx, kShareY);
    ASSERT_TRUE(card->isSharing());
    // Refused taps must not be stored up either: no answer arrives now, and exactly one after the
    // return.
    for (int i = 0; i < 3; ++i) {
        app.tap(kCloseX, kCloseY);
    }
    EXPECT_TRUE(shown(card));
    EXPECT_TRUE(screen->answers.empty());

    app.background();
    app.foreground();
    // A single report, and it says that a share was ended.
    EXPECT_EQ(screen->shareClearedReports, std::vector<bool>{true});
    EXPECT_FALSE(card->isSharing());

    app.tap(kCloseX, kCloseY);
    // The second tap falls on the place the card has left and must not produce a second answer.
    app.tap(kCloseX, kCloseY);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].kind, "ok");
    EXPECT_FALSE(shown(card));
}

TEST_F(CharaCardTest, ForegroundWithoutAShareReportsNothingCleared) {
    CharaDetailLayer* card = open(7);
    app.background();
    app.foreground();
    // The screen is told about every return to the app; false means that no share was waiting.
    EXPECT_EQ(screen->shareClearedReports, std::vector<bool>{false});
    app.tap(kCloseX, kCloseY);
    EXPECT_FALSE(shown(card));
}

struct PromotionCase {
    int id;
    bool promoted;
};

class StickerPromotion : public CharaCardTest,
                         public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(StickerPromotion, ShowsOnlyForTheStickerCats) {
    const PromotionCase& c = GetParam();
    CharaDetailLayer* card = open(c.id);
    EXPECT_EQ(app.findAnywhere(CharaDetailLayer::kStickerButtonTag) != nullptr, c.promoted);
    EXPECT_EQ(game::test::countOf(game::test::pictureNames(card), "tap.png"), c.promoted ? 1 : 0);
    // The promotion adds one label to the usual four.
    EXPECT_EQ(labels(card).size(), c.promoted ? 5u : 4u);
    if (c.promoted) {
        app.tap(kCx + 30, kCy - 70);
        EXPECT_EQ(
            app.host().callsNamed("launchUrl"),
            (std::vector<RecordingActivityHost::Call>{{RecordingActivityHost::Operation::DoFunction,
                                                       "launchUrl",
                                                       {game::links::kStampPage}}}));
        // Opening the sticker page leaves the card in place, unlike the close button.
        EXPECT_TRUE(shown(card));
    }
}

// Ids on both sides of the sticker cats are included, so a promotion shown for every cat or for
// none would fail.
INSTANTIATE_TEST_SUITE_P(Cats, StickerPromotion,
                         ::testing::Values(PromotionCase{60, false}, PromotionCase{71, true},
                                           PromotionCase{73, true}, PromotionCase{75, true},
                                           PromotionCase{25, false}),
                         [](const auto& testCase) {
                             return "Cat" + std::to_string(testCase.param.id);
                         });

TEST_F(CharaCardTest, TheTapHintBlinksWithoutEnd) {
    // Cat 72 is one of the sticker cats, so its card carries the hint.
    CharaDetailLayer* card = open(72);
    engine::Node* hint = nullptr;
    for (const auto& child : card->getChildren()) {
        // The hint is recognised by its drawing order among the card's direct children.
        if (child->getZOrder() == 3300) {
            hint = child.get();
        }
    }
    ASSERT_NE(hint, nullptr);
    // Each turn: 1 s shown, 0.2 s fading out, 0.1 s fading in (78 frames).
    for (int turn = 0; turn < 3; ++turn) {
        // At 60 frames a second a turn is 60 + 12 + 6 = 78 frames. Frame 30 lies in the wait;
        // frame 69 is 9 of 12 frames into the fade out, where the opacity is near 64. The last 9
        // frames complete the turn, so each pass starts at the same point of the cycle.
        app.frames(30); // halfway through the wait
        EXPECT_EQ(hint->getOpacity(), 255) << "turn " << turn;
        app.frames(39); // three quarters through the fade out
        EXPECT_LT(hint->getOpacity(), 128) << "turn " << turn;
        app.frames(9);
    }
    // After three turns, 234 frames, a fourth one has to begin.
    app.frames(30);
    EXPECT_EQ(hint->getOpacity(), 255);
}

TEST_F(CharaCardTest, TheStickerLineStaysBelowALongDescription) {
    CharaDetailLayer* card = open(72); // a description of four lines
    std::vector<const engine::Label*> texts;
    for (const auto& child : card->getChildren()) {
        if (auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            texts.push_back(label);
        }
    }
    ASSERT_EQ(texts.size(), 5u);
    // The sticker line is the fifth label and follows the description.
    const engine::Label* description = texts[3];
    const engine::Label* sticker = texts[4];
    // Guards the test itself: with a short text the sticker line would not have to make way.
    ASSERT_GE(description->getLines().size(), 3u);
    // Y grows upwards, so the description's position minus its height is its lower edge. The
    // sticker line may start there or lower, and in no case above its upper limit of 568 + 30 =
    // 598.
    EXPECT_LE(sticker->getPositionY(),
              description->getPositionY() - description->getContentSize().height);
    EXPECT_LE(sticker->getPositionY(), kCy + 30);
}

TEST_F(CharaCardTest, TheClosePictureLiesOnTheScreenAtTheWindowsCorner) {
    open(3);
    auto* item = dynamic_cast<engine::MenuItemSprite*>(app.findAnywhere(801));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(300, 70));
    // This box is in the item's own coordinates, so both corners are converted to the screen's
    // before they are compared. The corner point tested below is 259 to the right of the centre,
    // half the window's width, and 219 above it, 4 points under the window's top edge.
    engine::Rect picture = item->getNormalImage()->boundingBox();
    engine::Vec2 lowerLeft = item->convertToWorldSpace(picture.origin);
    engine::Vec2 upperRight = item->convertToWorldSpace({picture.maxX(), picture.maxY()});
    EXPECT_GE(lowerLeft.x, 0);
    EXPECT_LE(upperRight.x, 640);
    // Over the window's upper-right corner (the window is 518 x 446 around the centre).
    EXPECT_TRUE(engine::Rect(lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x,
                             upperRight.y - lowerLeft.y)
                    .containsPoint({kCx + 259, kCy + 219}));
}

// Every cat of the table: its stars lie in a row on the paper inside the card's wooden frame,
// clear of the name's line and of each other, and every row, whatever its count, is centred on
// the same point.
TEST_F(CharaCardTest, EveryCatsStarsFitCentredInsideTheFrame) {
    const game::Table charas = game::TableLoader::load(app.files(), "csv/chara.csv");
    // With an empty table the loop below would pass without checking a single cat.
    ASSERT_FALSE(charas.empty());
    // The card's picture (518 x 446): its paper starts 18 points inside the frame's outer edge
    // at the top and sides and 22 above the bottom; the name's line ends 336 points from its
    // left edge, between 56 and 62 from its top.
    constexpr float kFrameSide = 18;
    constexpr float kFrameBottom = 22;
    constexpr float kNameLineEnd = 336;
    constexpr float kNameLineBottom = 62;
    // Negative means that no row has been measured yet. The first cat with stars sets the value
    // and later ones are compared with it.
    float rowMiddle = -1;
    for (const game::TableRow& row : charas) {
        const int id = game::cellInt(row, game::col::chara::kId);
        SCOPED_TRACE("cat " + std::to_string(id));
        CharaDetailLayer* card = open(id);
        const std::vector<engine::Sprite*> windows = game::test::spritesOf(card, "popup_zukan.png");
        ASSERT_EQ(windows.size(), 1u);
        const engine::Rect window = windows[0]->boundingBox();
        // For the window of 518 x 446 this leaves a paper of 482 x 406.
        const engine::Rect paper(window.minX() + kFrameSide, window.minY() + kFrameBottom,
                                 window.size.width - 2 * kFrameSide,
                                 window.size.height - kFrameSide - kFrameBottom);
        const std::vector<engine::Sprite*> stars = game::test::spritesOf(card, "icon_rea.png");
        ASSERT_EQ(static_cast<int>(stars.size()), game::cellInt(row, game::col::chara::kRarity));
        // Both start at the opposite edge, so the first star on the paper replaces them through
        // min and max.
        float left = paper.maxX();
        float right = paper.minX();
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const engine::Rect star = stars[i]->boundingBox();
            EXPECT_GE(star.minX(), paper.minX()) << "star " << i + 1;
            EXPECT_LE(star.maxX(), paper.maxX()) << "star " << i + 1;
            EXPECT_GE(star.minY(), paper.minY()) << "star " << i + 1;
            EXPECT_LE(star.maxY(), paper.maxY()) << "star " << i + 1;
            // 62 - 6 = 56 is the upper edge of the name's line, measured from the window's top. A
            // star whose lower edge is 50 below the top clears the line and may lie anywhere on
            // the paper; one reaching down to 60 must start to the right of the line's end.
            const bool besideNameLine = star.minY() < window.maxY() - kNameLineBottom + 6;
            if (besideNameLine) {
                EXPECT_GE(star.minX(), window.minX() + kNameLineEnd) << "star " << i + 1;
            }
            if (i > 0) {
                // Compares neighbours only, which relies on the stars being children in order from
                // left to right.
                EXPECT_GE(star.minX(), stars[i - 1]->boundingBox().maxX()) << "star " << i + 1;
            }
            left = std::min(left, star.minX());
            right = std::max(right, star.maxX());
        }
        if (!stars.empty()) {
            const float middle = (left + right) / 2;
            if (rowMiddle < 0) {
                rowMiddle = middle;
            }
            EXPECT_NEAR(middle, rowMiddle, 1.0f) << "the row is centred like every other";
        }
        // Keeps the cards of earlier cats from piling up on the screen. The pointer must not be
        // used after this.
        card->removeFromParent();
    }
}

// Width and height from a JPEG's start-of-frame marker; false when there is none.
bool jpegSize(const std::string& bytes, int& width, int& height) {
    // Plain char may be signed, in which case the byte 0xFF would read as -1 and never equal 0xFF.
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Skips the two bytes of the start-of-image marker.
    size_t i = 2;
    // The furthest byte read below is i + 8, so this bound keeps every read inside the data, even
    // in a file that was cut short.
    while (i + 9 < bytes.size()) {
        if (at(i) != 0xFF) {
            return false;
        }
        unsigned char marker = at(i + 1);
        // Big-endian: the bytes 0x00 0x10 mean 16. The length counts its own two bytes but not the
        // marker's, hence the extra 2 in the step to the next segment, here 18 bytes on.
        size_t length = (at(i + 2) << 8) | at(i + 3);
        if (marker >= 0xC0 && marker <= 0xC3) {
            // Height is stored before width, after one byte of sample precision at i + 4.
            height = (at(i + 5) << 8) | at(i + 6);
            width = (at(i + 7) << 8) | at(i + 8);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

TEST(CharaCardPicture, TheSharedPictureIsAJpegOfTheBandAroundTheCard) {
    // Uses TEST with its own app instead of the fixture, because the renderer has to be in the
    // options before the app is built. Where none can be made, the test is skipped rather than
    // failed.
    std::unique_ptr<engine::Renderer> renderer = engine::makeHeadlessRenderer();
    if (!renderer) {
        GTEST_SKIP() << "no software surface";
    }
    TestApp::Options options;
    options.renderer = std::move(renderer);
    TestApp app(std::move(options));
    DialogScreen* screen = game::test::runDialogScreen(app, DialogScreen::kAlbumTag);
    screen->openCard(CharaDetailLayer::create("", screen, screen->ok(), 12, 1));
    app.frames(1);
    app.tap(kCx, kShareY);

    std::ifstream in(app.savedPath(game::saved::kScreenshot), std::ios::binary);
    ASSERT_TRUE(in) << "no share picture";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The three signature bytes below are read by index, so the length is checked first.
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xFF);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(jpegSize(bytes, width, height));
    // The full width of the design, but only 490 of its 1136 points in height: 44 more than the
    // card's window of 446.
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 490);
}

} // namespace
