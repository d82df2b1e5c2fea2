#include "engine/nodes/ScrollView.h"

#include "WidgetStage.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

using engine::DrawCommand;
using engine::Menu;
using engine::MenuItemSprite;
using engine::Node;
using engine::RefPtr;
using engine::ScrollView;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// A shop-like list: a 640 x 770 viewport with its lower-left corner at (0, 100), over a
// container of rows 150 high.
struct List {
    RefPtr<engine::LayerColor> container;
    RefPtr<ScrollView> view;

    explicit List(int rows) {
        float height = 150.0f * static_cast<float>(rows);
        container = engine::LayerColor::create({0, 0, 0, 128}, 640, height);
        view = ScrollView::create({640, 770}, container);
        view->setPosition(0, 100);
        view->setContentSize({640, height});
        view->setContentOffset({0, 770 - height}); // the top of the list
    }
};

} // namespace

TEST(ScrollView, OffsetStaysWithinRange) {
    WidgetStage stage;
    List list(10); // 1500 high: offsets from -730 (top shown) to 0 (bottom shown)
    EXPECT_EQ(list.view->minContainerOffset(), Vec2(0, -730));
    EXPECT_EQ(list.view->maxContainerOffset(), Vec2(0, 0));
    struct Case {
        Vec2 asked;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0, -300}, {0, -300}},  {{0, -1000}, {0, -730}},  {{0, 50}, {0, 0}},
        {{40, -100}, {0, -100}}, {{-40, -100}, {0, -100}},
    };
    for (const Case& c : cases) {
        list.view->setContentOffset(c.asked);
        EXPECT_EQ(list.view->getContentOffset(), c.expected);
        EXPECT_EQ(list.container->getPosition(), c.expected);
    }

    // A list shorter than the view stays with its top at the view's top.
    List shortList(2);
    EXPECT_EQ(shortList.view->getContentOffset(), Vec2(0, 470));
    shortList.view->setContentOffset({0, 0});
    EXPECT_EQ(shortList.view->getContentOffset(), Vec2(0, 470));

    // Shrinking the content brings the offset back into the new range.
    list.view->setContentOffset({0, -730});
    list.view->setContentSize({640, 1000});
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -230));
}

TEST(ScrollView, DraggingMovesTheListWithoutBounce) {
    WidgetStage stage;
    List list(10);
    stage.layer()->addChild(list.view);
    stage.start();

    stage.press({320, 500});
    stage.move({320, 400}); // pulling down past the top
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -730));
    EXPECT_TRUE(list.view->isDragging());
    stage.move({320, 600});
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -530));
    stage.move({100, 700}); // sideways moves do nothing
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -430));
    stage.move({100, 1200}); // past the bottom: stays at the end
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, 0));
    stage.release({100, 1200});
    EXPECT_FALSE(list.view->isDragging());
    stage.frame();
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, 0));
}

TEST(ScrollView, TouchesOutsideTheViewAreNotClaimed) {
    WidgetStage stage;
    List list(10);
    auto screen = engine::makeRef<TouchProbe>(0);
    screen->addChild(list.view);
    stage.scene()->addChild(screen);
    stage.start();

    stage.tap({320, 500}); // inside: the view takes it and hides it from the screen
    EXPECT_EQ(screen->began, 0);
    stage.press({320, 50}); // below the view
    stage.move({320, 300});
    stage.release({320, 300});
    EXPECT_EQ(screen->began, 1);
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -730));

    list.view->setVisible(false);
    stage.tap({320, 500});
    EXPECT_EQ(screen->began, 2);
}

TEST(ScrollView, TheWheelMovesTheListANotchAtATimeAndPassesOnAtItsEnds) {
    WidgetStage stage;
    List list(10); // the top shown: offset -730
    auto screen = engine::makeRef<TouchProbe>(0);
    screen->addChild(list.view);
    stage.scene()->addChild(screen);
    stage.start();
    const float step = ScrollView::kWheelStep;

    struct Case {
        const char* name;
        Vec2 at;
        float lines;
        float offset;         // the list's offset after the wheel
        float passedToScreen; // notches the layer beneath received, in total
    };
    const Case cases[] = {
        {"towards the player: further down the list", {320, 500}, -2, -730 + 2 * step, 0},
        {"away from the player: back up", {320, 500}, 1, -730 + step, 0},
        {"outside the view: the screen's", {320, 50}, -1, -730 + step, -1},
        {"past the top: as far as it goes", {320, 500}, 5, -730, -1},
        {"at the top already: the screen's", {320, 500}, 1, -730, 0},
        {"a touchpad's fraction", {320, 500}, -0.5f, -730 + step / 2, 0},
        {"past the bottom: the end", {320, 500}, -100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.wheel(c.at, c.lines);
        EXPECT_FLOAT_EQ(list.view->getContentOffset().y, c.offset);
        EXPECT_FLOAT_EQ(screen->scrolled, c.passedToScreen);
    }

    // While the finger drags the list, the wheel leaves it alone.
    stage.press({320, 500});
    stage.wheel({320, 500}, 1);
    EXPECT_FLOAT_EQ(list.view->getContentOffset().y, 0);
    stage.release({320, 500});
}

TEST(ScrollView, ClipsItsChildrenToTheView) {
    WidgetStage stage;
    List list(10);
    auto row = Sprite::createBox({640, 150});
    row->setAnchorPoint({0, 0});
    list.container->addChild(row);
    stage.layer()->addChild(list.view);
    auto after = Sprite::createBox({10, 10});
    stage.layer()->addChild(after, 1);
    stage.start();

    const auto& commands = stage.director().lastDrawList().commands();
    // The container's fill and its row, between the view's clip and its end; then the sibling.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::PushClip);
    EXPECT_EQ(commands[0].clip, engine::Rect(0, 100, 640, 770));
    EXPECT_EQ(commands[1].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(commands[2].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(commands[2].corners[0], Vec2(0, 100 - 730)); // the bottom row, scrolled away
    EXPECT_EQ(commands[3].kind, DrawCommand::Kind::PopClip);
    EXPECT_EQ(commands[4].kind, DrawCommand::Kind::Quad);
}

TEST(ScrollView, ButtonsInsideTakeTapsOnlyWhereTheyShow) {
    WidgetStage stage;
    List list(10);
    int taps = 0;
    // A buy button on the top row (lower edge at 1350), centred at (560, 1390) in the list.
    auto item =
        MenuItemSprite::create(Sprite::createBox({134, 66}), nullptr, [&](Node*) { ++taps; });
    item->setPosition(560, 1390);
    list.container->addChild(Menu::create({item}));
    stage.layer()->addChild(list.view);
    stage.start();

    // The top row shows at the top of the view: 100 + 1390 - 730 = 760.
    stage.tap({560, 760});
    EXPECT_EQ(taps, 1);

    // Scrolled by 200 the button is above the view (at 960): a tap there does nothing...
    list.view->setContentOffset({0, -530});
    stage.tap({560, 960});
    EXPECT_EQ(taps, 1);
    // ...while a drag that starts on a shown button belongs to the button, not the list.
    list.view->setContentOffset({0, -730});
    stage.press({560, 760});
    stage.move({560, 700});
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -730));
    stage.release({560, 760});
    EXPECT_EQ(taps, 2);
}

TEST(ScrollView, AnimatedOffsetArrivesOverTime) {
    WidgetStage stage;
    List list(10);
    stage.layer()->addChild(list.view);
    stage.start();

    list.view->setContentOffset({0, -130}, true);
    stage.frame();
    stage.frame();
    float halfway = list.view->getContentOffset().y;
    EXPECT_GT(halfway, -730);
    EXPECT_LT(halfway, -130);
    for (int i = 0; i < 30; ++i) {
        stage.frame();
    }
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -130));
    // A target out of range is clamped before the animation starts.
    list.view->setContentOffset({0, 400}, true);
    for (int i = 0; i < 30; ++i) {
        stage.frame();
    }
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, 0));
}
