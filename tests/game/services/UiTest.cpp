/*
 * Checks the helpers that screens use to build their interface: number and text formatting,
 * localized picture paths, and the builders for images, menus, labels and the six-tab footer. The
 * builder tests read the position, size and order back from the returned nodes. The tap tests put
 * the layer in a scene and run it in a TestApp first, since the taps go through the app.
 */
#include "game/services/Ui.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using game::Callback;
namespace ui = game::ui;
using testing_support::TestApp;

TEST(UiText, FormatNumberGroupsThousands) {
    struct Case {
        long long n;
        const char* expected;
    };
    // The cases sit on the edges of grouping: 999 gets no comma and 1000 does, 1005 keeps its
    // inner zeros, and the sign of -999 must not count as a digit. The magnitude of the last value
    // does not fit a 32-bit int.
    const Case cases[] = {
        {0, "0"},        {999, "999"},           {1000, "1,000"},
        {1005, "1,005"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
        {-999, "-999"},  {1000000, "1,000,000"}, {-2147483648LL, "-2,147,483,648"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui::formatNumber(c.n), c.expected) << c.n;
    }
}

TEST(UiText, StrReplaceContinuesAfterEachInsertion) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    const Case cases[] = {
        {"a$b$", "$", "\n", "a\nb\n"},
        {"aa", "a", "aa", "aaaa"}, // the inserted text is not searched again
        {"none", "$", "\n", "none"},
        {"abc", "", "x", "abc"}, // nothing to look for
        {"$$", "$$", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::strReplace(c.text, c.from, c.to), c.expected) << c.text;
    }
}

TEST(UiPaths, PicturesLiveUnderTheLocale) {
    TestApp app;
    EXPECT_EQ(ui::locale(), "ja");
    EXPECT_EQ(ui::imageDir(), "ja/images");
    EXPECT_EQ(ui::imagePath("btn_tab1.png"), "ja/images/btn_tab1.png");
}

TEST(UiBuilders, ImagesButtonsAndTextsArePlacedAsAsked) {
    TestApp app;
    auto layer = engine::Layer::create();

    // A null parent is allowed: the image is built and sized but attached to nothing.
    auto loose = ui::showImage(nullptr, "bg.png", 3, 10, 20, 30, 40);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getContentSize(), engine::Size(30, 40));

    auto corner = ui::showImagePositionZero(layer.get(), "bg.png", 4, 10, 20, 30, 40, 5, 6);
    EXPECT_EQ(corner->getParent(), layer.get());
    EXPECT_EQ(corner->getZOrder(), 4);
    // The lower left corner is compared through the bounding box, so the check holds whatever
    // anchor the sprite uses.
    EXPECT_EQ(corner->boundingBox().origin, engine::Vec2(10, 20));
    EXPECT_EQ(corner->getTextureRect(), engine::Rect(5, 6, 30, 40));

    // With an empty picture name the item still gets its size from the last two arguments, 50 by
    // 60.
    auto menu = ui::showMenu(
        layer.get(), 77, "", 9, [](engine::Node*) {}, 100, 200, 50, 60);
    EXPECT_EQ(menu->getZOrder(), 9);
    engine::Node* item = menu->getChildByTag(77);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(item->getContentSize(), engine::Size(50, 60));

    auto label = ui::showText(layer.get(), "あいう", 20, {1, 2, 3}, 5, 40, 300, 200,
                              engine::TextAlignment::Center);
    // Anchor (0, 1) makes 40, 300 the upper left corner of the text.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(label->getPosition(), engine::Vec2(40, 300));
    EXPECT_EQ(label->getColor(), (engine::Color3B{1, 2, 3}));
}

TEST(UiBuilders, InvisibleButtonStillTakesTaps) {
    TestApp app;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    int taps = 0;
    ui::showMenu(
        layer.get(), 1, "", 0, [&](engine::Node*) { ++taps; }, 320, 568, 640, 1136);
    app.run(scene);
    app.tap(320, 568);
    EXPECT_EQ(taps, 1);
}

TEST(UiFooter, SixTabsSelectedTabIsInertOthersDimmed) {
    TestApp app;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    std::vector<int> pressed;
    std::array<Callback, 6> actions;
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value: the callbacks run after this loop has ended, when a
        // reference to i would dangle.
        actions[static_cast<size_t>(i)] = [&pressed, i](engine::Node*) { pressed.push_back(i); };
    }
    ui::showSixTabFooter(layer.get(), 2, actions); // the shop is selected
    app.run(scene);
    const float top = 1136;
    for (int i = 0; i < 6; ++i) {
        // Tab centres are 92 apart from x = 82, so tab 5 is tapped at 542, 1071.
        app.tap(82 + 92.0f * static_cast<float>(i), top - 65);
    }
    // Tab 3 is the shop (selection 2): it does nothing. The puzzle tab is never selected.
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 2, 4, 5}));
    int dimmed = 0;
    for (const auto& child : layer->getChildren()) {
        EXPECT_EQ(child->getZOrder(), 3200);
        for (const auto& item : child->getChildren()) {
            dimmed += item->getOpacity() == 150 ? 1 : 0;
        }
    }
    // Six tabs less the selected one, which keeps another opacity.
    EXPECT_EQ(dimmed, 5);
}
