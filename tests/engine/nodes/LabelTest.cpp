#include "engine/nodes/Label.h"

#include "WidgetStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Label;
using engine::Size;
using engine::TextAlignment;
using Lines = std::vector<std::string>;

// The null renderer's metrics: a Latin character is half the font size wide, any other
// character the font size; a line is 1.25 font sizes high.

TEST(Label, ContentSizeFollowsTheLines) {
    WidgetStage stage;
    struct Case {
        const char* text;
        float width;
        Lines lines;
        Size size;
    };
    // Width 0 means no wrapping, and the node is as wide as its longest line. Otherwise it takes
    // the given width even if the lines are narrower: "ab cd" at 40 gives two lines of 20, with
    // the space at the break dropped. In the last case three characters fit, but 」 does not start
    // a line, so こ moves down with it.
    const Case cases[] = {
        {"あいうえお", 60, {"あいう", "えお"}, {60, 50}},
        {"あいうえお", 0, {"あいうえお"}, {100, 25}},
        {"ab\nあいう", 0, {"ab", "あいう"}, {60, 50}},
        {"ab cd", 50, {"ab cd"}, {50, 25}},
        {"ab cd", 40, {"ab", "cd"}, {40, 50}},
        {"", 0, {}, {0, 0}},
        {"", 80, {}, {80, 0}},
        {"「ねこ」です。", 60, {"「ね", "こ」で", "す。"}, {60, 75}},
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "Arial", 20, c.width, TextAlignment::Left);
        EXPECT_EQ(label->getLines(), c.lines) << c.text << " at " << c.width;
        EXPECT_EQ(label->getContentSize(), c.size) << c.text << " at " << c.width;
    }
}

TEST(Label, ChangesLayOutAgain) {
    WidgetStage stage;
    auto label = Label::create("あいう", "Arial", 20);
    EXPECT_EQ(label->getContentSize(), Size(60, 25));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getFontName(), "Arial");

    label->setString("あいうえお");
    EXPECT_EQ(label->getContentSize(), Size(100, 25));
    label->setWidth(40);
    EXPECT_EQ(label->getLines(), (Lines{"あい", "うえ", "お"}));
    EXPECT_EQ(label->getContentSize(), Size(40, 75));
    label->setFontSize(10);
    // Four characters of 10 now fit into 40, and two lines of 12.5 make 25.
    EXPECT_EQ(label->getLines(), (Lines{"あいうえ", "お"}));
    EXPECT_EQ(label->getContentSize(), Size(40, 25));
    label->setWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(50, 12.5f));
    label->setDimensions({40, 100});
    EXPECT_EQ(label->getContentSize(), Size(40, 100));
}

TEST(Label, WithoutDirectorUsesFixedMetrics) {
    // No stage is built for this one. "ab" and "あ" are both 20 wide, and two lines of 25 make 50.
    auto label = Label::create("ab\nあ", "Arial", 20);
    EXPECT_EQ(label->getContentSize(), Size(20, 50));
}

TEST(Label, DrawsItsLinesPlacedByTheTopLeftCorner) {
    WidgetStage stage;
    // Placed as the game places texts: by the top-left corner.
    auto label = Label::create("あいうえお", "Arial", 20, 60, TextAlignment::Right);
    label->setAnchorPoint({0, 1});
    label->setPosition(40, 300);
    label->setColor({73, 17, 0});
    label->setOpacity(128);
    stage.layer()->addChild(label);
    stage.start();

    const auto& list = stage.director().lastDrawList();
    ASSERT_EQ(list.texts().size(), 1u);
    const engine::TextRun& run = list.texts()[0];
    EXPECT_EQ(run.lines, (Lines{"あいう", "えお"}));
    EXPECT_EQ(run.fontSize, 20);
    EXPECT_EQ(run.lineHeight, 25);
    EXPECT_EQ(run.width, 60);
    EXPECT_EQ(run.alignment, TextAlignment::Right);
    EXPECT_EQ(run.color, (engine::Color4B{73, 17, 0, 128}));
    // Anchor (0, 1) at (40, 300) makes the 60 x 50 block span x 40 to 100 and y 250 to 300.
    EXPECT_EQ(run.transform.apply({0, 0}), engine::Vec2(40, 250));
    EXPECT_EQ(run.transform.apply({60, 50}), engine::Vec2(100, 300));

    // With a fixed height the block of lines still starts at the top.
    label->setDimensions({60, 100});
    stage.frame();
    ASSERT_EQ(stage.director().lastDrawList().texts().size(), 1u);
    // The node now spans y 200 to 300, but the run is still 50 high, so its origin has to be at
    // 250 for its top to reach 300.
    EXPECT_EQ(stage.director().lastDrawList().texts()[0].transform.apply({0, 50}),
              engine::Vec2(40, 300));

    // Fully transparent or empty texts draw nothing.
    label->setOpacity(0);
    stage.frame();
    EXPECT_TRUE(stage.director().lastDrawList().texts().empty());
    label->setOpacity(255);
    label->setString("");
    stage.frame();
    EXPECT_TRUE(stage.director().lastDrawList().texts().empty());
}
