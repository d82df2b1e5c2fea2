// Building the puzzle screen: the animations of the jewels, the header with its bars and
// counters, the board and its ring of arrows, the glows and the fever gauge.
#include "engine/actions/Animation.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

#include <cmath>
#include <cstdio>

namespace game {

using engine::RefPtr;
using engine::Sprite;

namespace {

// Draw order of the screen's children, a higher z lying over a lower one. The time bar sits
// between its dark back and the header picture, the hints lie over the arrows, and the glows cover
// the board and the gauges. The flow's own pictures use the same scale, so a new value has to be
// checked against both sets.
constexpr int kBackgroundZ = 4;
constexpr int kTimeBarBackZ = 6;
constexpr int kTimeBarZ = 7;
constexpr int kHeaderZ = 8;
constexpr int kCoinLabelZ = 9;
constexpr int kPauseZ = 9;
constexpr int kCellZ = 10;
constexpr int kArrowZ = 10;
constexpr int kTimeLabelZ = 11;
constexpr int kHintZ = 15;
constexpr int kScoreZ = 15;
constexpr int kQueueZ = 20;
constexpr int kEntryJewelBackZ = 30;
constexpr int kEntryJewelFrontZ = 35;
constexpr int kFeverCaptionZ = 1000;
constexpr int kGaugeBarZ = 1001;
constexpr int kLevelBarZ = 1020;
constexpr int kLevelFrameZ = 1030;
constexpr int kGlowZ = 2000;
constexpr int kNaviZ = 10001;

constexpr float kTimeBarHeight = 36.0f;
constexpr float kGaugeBarHeight = 22.0f;
constexpr float kGlowWidth = 240.0f;

// Written as the far edges less the size: the square starts at 924 - 80 = 844 and 412 - 80 = 332.
const engine::Rect kArrowRect{924 - 80, 412 - 80, 80, 80};
const engine::Rect kHintRect{944, 432, 80, 80};
const engine::Rect kPauseRect{199, 435, 77, 77};
const engine::Rect kLevelFrameRect{253, 315, 89, 21};

} // namespace

engine::RefPtr<engine::Scene> PuzzleScreen::scene() {
    RefPtr<engine::Scene> scene = namedScene(Screen::Puzzle);
    scene->addChild(create());
    return scene;
}

// Setup that can fail lives in init, so a screen whose init returns false is dropped here and the
// caller gets nullptr.
engine::RefPtr<PuzzleScreen> PuzzleScreen::create() {
    RefPtr<PuzzleScreen> puzzle = engine::makeRef<PuzzleScreen>();
    if (!puzzle->init()) {
        return nullptr;
    }
    return puzzle;
}

PuzzleScreen::~PuzzleScreen() {
    removeAllChildren();
    // The director can be null at this point, and then there is no cache to trim.
    if (engine::Director* director = engine::Director::get()) {
        director->trimCachedData();
    }
}

// The order of the steps matters. origin_ and visible_ feed every position, isTutorialGame_
// chooses the clock and the board, and showScore and countDown write into nodes that buildScreen
// creates.
bool PuzzleScreen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::Director* director = engine::Director::get();
    sound::changeMusic(2);
    origin_ = director->getVisibleOrigin();
    visible_ = director->getVisibleSize();

    // The coins won are added to those the pot screen has not collected yet.
    engine::Preferences& prefs = director->preferences();
    tally_ = PuzzleTally(prefs.getIntegerForKey(keys::kGetKoban, keys::kGetKobanDefault));
    isTutorialGame_ = prefs.getBoolForKey(keys::kIsTutorial, keys::kIsTutorialDefault);
    // The flag is cleared as the practice game starts, not when it ends, so breaking the practice
    // off halfway does not bring it back next time.
    prefs.setBoolForKey(keys::kIsTutorial, false);
    if (!isTutorialGame_) {
        // One medal a game, spent as it starts; the practice game is free.
        const int medals =
            prefs.getIntegerForKey(keys::kHaveMedal, keys::kHaveMedalPuzzleDefault) - 1;
        // A count of 3 becomes 2. A count of 0 would become -1 and is stored as 0, and the game
        // still starts.
        prefs.setIntegerForKey(keys::kHaveMedal, medals < 0 ? 0 : medals);
    }
    for (const char* key :
         {keys::kChooseItem1, keys::kChooseItem2, keys::kChooseItem3, keys::kChooseHaveItem1,
          keys::kChooseHaveItem2, keys::kChooseHaveItem3}) {
        prefs.setIntegerForKey(key, 0);
    }
    // Written out before play begins, so the spent medal and the cleared flag hold even if the app
    // is killed during the game.
    prefs.flush();

    // Replaces the clock made with the screen, which was built for a normal game before the saved
    // flag could be read.
    clock_ = PuzzleClock(isTutorialGame_);
    menuOpen_ = true; // the pause menu waits for the go picture

    buildAnimations();
    buildScreen();
    buildBoard();
    showScore();
    countDown();
    if (isTutorialGame_) {
        RefPtr<Sprite> navi = Sprite::create("Images/tutorial/t_navi.png");
        navi->setPosition(origin_.x + 145, origin_.y + 805);
        addChild(navi, kNaviZ);
    }

    // Started only after the nodes exist, because updatePuzzle writes to the labels and bars
    // without null checks.
    schedule("updatePuzzle", [this](float dt) { updatePuzzle(dt); });
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// The kind picks the column and the frame picks the row of the atlas, 60 units each: kind 3, frame
// 2 starts at x = 180, y = 120.
engine::Rect PuzzleScreen::jewelRect(int kind, int frame) const {
    return {kJewelSize * static_cast<float>(kind), kJewelSize * static_cast<float>(frame),
            kJewelSize, kJewelSize};
}

RefPtr<Sprite> PuzzleScreen::atlasSprite(const engine::Rect& rect) const {
    return Sprite::create(kAtlas, rect);
}

// Registers two animations for each kind in the director's shared cache: "jewel_N", which runs
// through the rows of its column, and "jewel_end_N", a single resting frame. Code that plays them
// finds them by these names, so the spelling has to stay in step.
void PuzzleScreen::buildAnimations() {
    engine::Director* director = engine::Director::get();
    RefPtr<engine::Texture> atlas = director->textures().addImage(kAtlas);
    for (int kind = 1; kind <= PuzzleBoard::kKindCount; ++kind) {
        char name[32];
        std::snprintf(name, sizeof name, "jewel_%i", kind);
        std::vector<engine::SpriteFrame> frames;
        // The last frame repeats row 0, so the animation ends on the jewel's resting picture.
        for (int frame : {0, 1, 2, 0}) {
            frames.push_back({atlas, jewelRect(kind, frame)});
        }
        director->animations().addAnimation(engine::Animation::create(std::move(frames), 0.1f),
                                            name);
        std::snprintf(name, sizeof name, "jewel_end_%i", kind);
        director->animations().addAnimation(
            engine::Animation::create({{atlas, jewelRect(kind, 0)}}, 0.2f), name);
    }
}

// Places everything that is not part of the board, in offsets from the visible origin. The labels
// and bars are kept as plain pointers: the node tree owns them, so they are good only while they
// remain children of this layer.
void PuzzleScreen::buildScreen() {
    const float left = origin_.x;
    const float bottom = origin_.y;

    RefPtr<Sprite> background = Sprite::create(kBackground);
    background->setPosition(left + visible_.width / 2, bottom + visible_.height / 2);
    addChild(background, kBackgroundZ);
    RefPtr<Sprite> header = Sprite::create(kHeader);
    header->setPosition(left + 320, bottom + 1026);
    addChild(header, kHeaderZ);

    RefPtr<engine::LayerGradient> barBack =
        engine::LayerGradient::create({0, 0, 0, 255}, {33, 33, 33, 255});
    // The dark back has the same place and full width as the bar, so it comes into view as
    // countDownBars narrows the bar.
    barBack->setContentSize({static_cast<float>(PuzzleClock::kTimeBarWidth), kTimeBarHeight});
    barBack->setPosition(left + 122, bottom + 1076);
    addChild(barBack, kTimeBarBackZ);
    RefPtr<engine::LayerGradient> bar =
        engine::LayerGradient::create({83, 252, 11, 255}, {60, 220, 21, 255});
    bar->setContentSize({static_cast<float>(PuzzleClock::kTimeBarWidth), kTimeBarHeight});
    bar->setPosition(left + 122, bottom + 1076);
    addChild(bar, kTimeBarZ, kTimeBarTag);
    timeBar_ = bar.get();

    timeLabel_ = ui::showText(this, "", 26, {255, 255, 200}, kTimeLabelZ, left + 354,
                              bottom + visible_.height - 22, 150, engine::TextAlignment::Right)
                     .get();
    timeLabel_->setTag(kTimeLabelTag);
    coinLabel_ = ui::showText(this, "0", 22, {255, 255, 0}, kCoinLabelZ, left + 10,
                              bottom + visible_.height - 180, 150, engine::TextAlignment::Right)
                     .get();
    coinLabel_->setTag(kCoinLabelTag);

    for (std::size_t i = 0; i < scoreDigits_.size(); ++i) {
        // Digit n lies 46 * n down the strip at x = 480, and cell 10 is the blank one. init calls
        // showScore afterwards, which puts the real digits in.
        RefPtr<Sprite> digit = atlasSprite({480, 46 * 10, 30, 46});
        digit->setScaleX(0.8f);
        // Each place sits 22 to the left of the one before: place 0 at 310, place 7 at 156.
        digit->setPosition(left + 310 - 22 * static_cast<float>(i), bottom + 1020);
        addChild(digit, kScoreZ);
        scoreDigits_[i] = digit; // rightmost first
    }

    RefPtr<engine::MenuItemSprite> pause =
        engine::MenuItemSprite::create(atlasSprite(kPauseRect), atlasSprite(kPauseRect),
                                       [this](engine::Node* sender) { menuPauseCallBack(sender); });
    // Both states use the same atlas square, so the grey tint is what shows that the button is
    // pressed.
    pause->getSelectedImage()->setColor({200, 200, 200});
    pause->setTag(kPauseButtonTag);
    pause->setPosition(left + 600, bottom + 1090);
    RefPtr<engine::Menu> pauseMenu = engine::Menu::create({pause});
    // With the menu at (0, 0) the button's own position counts from this layer's corner.
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, kPauseZ, kPauseMenuTag);

    RefPtr<Sprite> feverCaption = Sprite::create("Images/fever.png");
    feverCaption->setPosition(left + 320, bottom + 45);
    addChild(feverCaption, kFeverCaptionZ);
    RefPtr<engine::LayerGradient> gauge =
        engine::LayerGradient::create({252, 252, 11, 255}, {220, 220, 21, 255});
    // Starts empty. countDownBars sets the width from the fever gauge during play and reads the
    // height back from the bar, so the height has to be set here.
    gauge->setContentSize({0, kGaugeBarHeight});
    gauge->setPosition(left + 240, bottom + 32);
    addChild(gauge, kGaugeBarZ, kGaugeBarTag);
    gaugeBar_ = gauge.get();

    buildGlows({255, 255, 0, 100}, kFeverGlowTag, feverGlows_);
    buildGlows({255, 0, 0, 100}, kHurryGlowTag, hurryGlows_);

    // The power gauge the paws fly to; it is always full.
    RefPtr<Sprite> levelFrame = atlasSprite(kLevelFrameRect);
    levelFrame->setPosition(left + 324, bottom + 770);
    addChild(levelFrame, kLevelFrameZ);
    RefPtr<engine::LayerColor> levelBar = engine::LayerColor::create({250, 60, 60, 255}, 81, 13);
    // A colour layer is placed by its lower left corner but a sprite by its centre, so half the
    // bar's size is taken off to centre it in the frame: 324 - 40.5 = 283.5 and 770 - 6.5 = 763.5.
    levelBar->setPosition(left + 324 - 81.0f / 2, bottom + 770 - 13.0f / 2);
    addChild(levelBar, kLevelBarZ);
}

// Makes a hidden pair of upright strips, one for each side of the screen, and stores them in
// `glows` as pointers that the node tree owns. They take the tags `tag` and `tag` + 1, so each
// pair needs two free tags in a row. showGlows turns a pair on and off.
void PuzzleScreen::buildGlows(engine::Color4B colour, int tag,
                              std::array<engine::LayerGradient*, 2>& glows) {
    // The same colour at zero alpha, so the strip fades out without shifting towards another hue.
    const engine::Color4B clear{colour.r, colour.g, colour.b, 0};
    // The first is strong at its left edge, the second at its right edge.
    const engine::Color4B starts[2] = {colour, clear};
    const engine::Color4B ends[2] = {clear, colour};
    // The second strip starts at 400 and, being 240 wide, ends at 640 from the origin.
    const float xs[2] = {origin_.x, origin_.x + 400};
    for (std::size_t i = 0; i < 2; ++i) {
        RefPtr<engine::LayerGradient> glow =
            engine::LayerGradient::create(starts[i], ends[i], {1, 0});
        glow->setContentSize({kGlowWidth, visible_.height});
        glow->setPosition(xs[i], origin_.y);
        glow->setVisible(false);
        addChild(glow, kGlowZ, tag + static_cast<int>(i));
        glows[i] = glow.get();
    }
}

// Counts from the board's lower left corner at (92, 190) in steps of one pitch, and adds 45, about
// half a pitch, to reach the centre. With the origin at (0, 0), column 2 of row 0 gives x = 92 +
// 182 + 45 = 319 and y = 190 + 45 = 235.
engine::Vec2 PuzzleScreen::cellPosition(int column, int row) const {
    const float bx = std::floor(origin_.x) + 92;
    const float by = origin_.y + 190;
    return {bx + kCellPitch * static_cast<float>(column) + 45,
            by + kCellPitch * static_cast<float>(row) + 45};
}

// The same pitch on the 7 x 7 grid, which begins about one cell further left and down. With the
// origin at (0, 0), grid place (1, 1) gives (146, 240), while the board cell it matches, (0, 0),
// is at (137, 235); the arrow grid thus lies 9 right of and 5 above the board's.
engine::Vec2 PuzzleScreen::entryPosition(int x, int y) const {
    const float ex = std::floor(origin_.x) + 10;
    const float ey = std::floor(origin_.y) + 104;
    return {ex + kCellPitch * static_cast<float>(x) + 45,
            ey + kCellPitch * static_cast<float>(y) + 45};
}

void PuzzleScreen::buildBoard() {
    engine::Random& random = engine::Director::get()->random();
    // The tutorial board takes no random generator, so it does not draw on the director's; a
    // normal game does.
    board_ = isTutorialGame_ ? PuzzleBoard::tutorial() : PuzzleBoard::initial(random);
    for (int index = 0; index < PuzzleBoard::kCellCount; ++index) {
        const PuzzleCell cell = PuzzleCell::fromIndex(index);
        RefPtr<Sprite> sprite = atlasSprite(jewelRect(1));
        sprite->setScale(kJewelScale);
        sprite->setPosition(cellPosition(cell.column, cell.row));
        addChild(sprite, kCellZ);
        // Sprites are stored under the board's own cell index, so an index from board_ finds its
        // picture directly. showCell then fits the sprite to the kind on the board.
        cells_[static_cast<std::size_t>(index)] = sprite;
        showCell(index, board_.kind(index));
    }

    // entries_ follows the order of the ring, so an index from PuzzleEntry::find picks the arrow,
    // its hint and its touch area alike.
    const auto& ring = PuzzleEntry::ring();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const engine::Vec2 at = entryPosition(ring[i].x, ring[i].y);
        EntryNodes& nodes = entries_[i];
        nodes.arrow = atlasSprite(kArrowRect);
        nodes.arrow->setPosition(at);
        addChild(nodes.arrow, kArrowZ);
        nodes.hint = atlasSprite(kHintRect);
        nodes.hint->setPosition(at.x - 6, at.y - 7);
        nodes.hint->setVisible(false);
        addChild(nodes.hint, kHintZ);
        // One pitch wide and high, larger than the 80-point arrow picture, so the areas of
        // neighbouring arrows on a side meet without a gap.
        nodes.touchArea = {at.x - kCellPitch / 2, at.y - kCellPitch / 2, kCellPitch, kCellPitch};
    }

    for (std::size_t i = 0; i < queueSprites_.size(); ++i) {
        queueSprites_[i] = atlasSprite(jewelRect(1));
        queueSprites_[i]->setVisible(false);
        addChild(queueSprites_[i], kQueueZ);
    }
    // The three sprites run left to right and shrink along the row, at about 1.47, 1.33 and 1.0
    // times the atlas size. With the origin at 0 their centres are near x = 410, 497 and 583.
    queueSprites_[0]->setPosition(origin_.x + 410, origin_.y + 995);
    queueSprites_[0]->setScale(1.1f * kJewelScale);
    queueSprites_[1]->setPosition(origin_.x + 410 + 65 * kJewelScale, origin_.y + 990);
    queueSprites_[1]->setScale(kJewelScale);
    queueSprites_[2]->setPosition(origin_.x + 410 + 130 * kJewelScale, origin_.y + 990);
    queueSprites_[2]->setScale(1.0f);

    // Index 0 is the front jewel and index 1 the copy behind it, so the order here has to match
    // that of entryJewels_.
    const int zs[2] = {kEntryJewelFrontZ, kEntryJewelBackZ};
    for (std::size_t i = 0; i < entryJewels_.size(); ++i) {
        entryJewels_[i] = atlasSprite(jewelRect(1));
        entryJewels_[i]->setScale(kJewelScale);
        entryJewels_[i]->setVisible(false);
        addChild(entryJewels_[i], zs[i]);
    }
}

} // namespace game
