/*
 * Drives menus and their picture buttons with simulated touches and checks who receives a tap,
 * when callbacks run and which picture shows. A touch is offered to the menu first; one that it
 * does not claim goes on to a probe layer, whose counter shows what got through. Most of the touch
 * tests share a ready-made button that counts its own taps. The tree is built first, then the
 * stage is started, and only then are touches sent.
 */
#include "engine/nodes/Menu.h"

#include "WidgetStage.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

using engine::Layer;
using engine::makeRef;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Used both as a button's position in its menu and as the design point to tap. The two agree
// because the menu, like the layers holding it, stays at the origin.
constexpr Vec2 kButton{100, 100};
constexpr Vec2 kBeside{400, 400};

// Sets a flag when it is destroyed.
class Tracker : public Node {
public:
    // Keeps a reference, so the flag has to outlive the node.
    explicit Tracker(bool& gone) : gone_(gone) {}
    ~Tracker() override { gone_ = true; }

private:
    bool& gone_;
};

// A 50 x 50 button at kButton made of two flat boxes, in a menu of its own.
struct Button {
    RefPtr<MenuItemSprite> item;
    RefPtr<Menu> menu;
    int taps = 0;

    Button() {
        // The callback captures this object's address, so a Button must not be copied or moved,
        // and no tap may reach the item once the Button is gone.
        item = MenuItemSprite::create(Sprite::createBox({50, 50}), Sprite::createBox({50, 50}),
                                      [this](Node*) { ++taps; });
        item->setPosition(kButton);
        menu = Menu::create({item});
    }
};

} // namespace

TEST(Menu, TakesTheTapBeforeOrdinaryLayers) {
    WidgetStage stage;
    Button button;
    stage.layer()->addChild(button.menu);
    // Drawn above the menu and registered at the ordinary priority: the menu still comes first.
    auto probe = makeRef<TouchProbe>(0);
    stage.scene()->addChild(probe, 10);
    stage.start();

    stage.tap(kButton);
    EXPECT_EQ(button.taps, 1);
    EXPECT_EQ(probe->began, 0);

    // The point lies outside the 75 to 125 square of the button, so the menu leaves the touch to
    // the probe.
    stage.tap(kBeside);
    EXPECT_EQ(button.taps, 1);
    EXPECT_EQ(probe->began, 1);
}

TEST(Menu, StartsAtTheOriginLikeALayer) {
    WidgetStage stage;
    auto menu = Menu::create();
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_EQ(menu->getTouchPriority(), Menu::kHandlerPriority);
    EXPECT_EQ(Menu::kHandlerPriority, -128);
}

TEST(Menu, CallbackMayRemoveTheScreenHoldingTheMenu) {
    WidgetStage stage;
    bool screenGone = false;
    bool senderAliveInCallback = false;
    bool screenAliveInCallback = false;
    {
        auto screen = Layer::create();
        screen->addChild(makeRef<Tracker>(screenGone));
        stage.scene()->addChild(screen);
        // The callback runs after this block has ended, so the block's own pointer is captured by
        // value and only the flags declared outside it by reference. The pointer is raw on
        // purpose: a RefPtr held by the callback would keep the screen alive through its own
        // button, and the tracker would never be destroyed.
        Layer* raw = screen.get();
        auto item =
            MenuItemSprite::create(Sprite::createBox({50, 50}), nullptr, [&, raw](Node* sender) {
                raw->removeFromParent();
                // The rest of the callback still runs with everything it came from.
                senderAliveInCallback = sender->getTag() == 7 && sender->getParent() != nullptr;
                // The two children are the tracker and the menu, both still in place although the
                // screen has already left the scene.
                screenAliveInCallback = !screenGone && raw->getChildrenCount() == 2;
            });
        item->setTag(7);
        item->setPosition(kButton);
        screen->addChild(Menu::create({item}));
    }
    stage.start();
    stage.tap(kButton);
    EXPECT_TRUE(senderAliveInCallback);
    EXPECT_TRUE(screenAliveInCallback);
    // The local references ended with the block, so nothing may hold the screen once the tap is
    // over.
    EXPECT_TRUE(screenGone);
    EXPECT_TRUE(stage.scene()->getChildrenCount() == 1); // only the stage's own layer
    stage.tap(kButton);                                  // nothing left to reach
}

TEST(Menu, HiddenOrDisabledButtonsTakeNoTaps) {
    enum class Hide { Nothing, Menu, Item, Ancestor, Disabled, MenuDisabled };
    struct Case {
        Hide hide;
        int taps;
    };
    const Case cases[] = {{Hide::Nothing, 1},  {Hide::Menu, 0},     {Hide::Item, 0},
                          {Hide::Ancestor, 0}, {Hide::Disabled, 0}, {Hide::MenuDisabled, 0}};
    for (const Case& c : cases) {
        WidgetStage stage;
        Button button;
        // An extra level between layer and menu, so that hiding something above the menu can be
        // tried apart from hiding the menu itself.
        auto holder = Node::create();
        holder->addChild(button.menu);
        stage.layer()->addChild(holder);
        auto probe = makeRef<TouchProbe>(0);
        stage.scene()->addChild(probe, -1);
        stage.start();
        // The change is made on a running scene, after the first frame, so the button has to be
        // refused when the touch comes and not merely left out at the start.
        switch (c.hide) {
        case Hide::Nothing:
            break;
        case Hide::Menu:
            button.menu->setVisible(false);
            break;
        case Hide::Item:
            button.item->setVisible(false);
            break;
        case Hide::Ancestor:
            holder->setVisible(false);
            break;
        case Hide::Disabled:
            button.item->setEnabled(false);
            break;
        case Hide::MenuDisabled:
            button.menu->setEnabled(false);
            break;
        }
        // Exactly one side gets each tap: with nothing hidden the button counts 1 and the probe 0,
        // in every other case the reverse.
        stage.tap(kButton);
        EXPECT_EQ(button.taps, c.taps) << static_cast<int>(c.hide);
        // A tap the menu does not take goes on to the layers beneath.
        EXPECT_EQ(probe->began, 1 - c.taps) << static_cast<int>(c.hide);
    }
}

TEST(Menu, ReleasingOffTheButtonDoesNotActivateIt) {
    WidgetStage stage;
    Button button;
    stage.layer()->addChild(button.menu);
    stage.start();

    stage.press(kButton);
    EXPECT_TRUE(button.item->isSelected());
    EXPECT_TRUE(button.item->getSelectedImage()->isVisible());
    EXPECT_FALSE(button.item->getNormalImage()->isVisible());
    // Leaving the button deselects it at once and brings the normal picture back, before the
    // finger lifts.
    stage.move(kBeside);
    EXPECT_FALSE(button.item->isSelected());
    EXPECT_TRUE(button.item->getNormalImage()->isVisible());
    stage.release(kBeside);
    EXPECT_EQ(button.taps, 0);

    // Sliding back onto the button before lifting presses it after all.
    stage.press(kButton);
    stage.move(kBeside);
    stage.move(kButton);
    stage.release(kButton);
    EXPECT_EQ(button.taps, 1);
    EXPECT_FALSE(button.item->isSelected());

    // A cancelled touch activates nothing.
    stage.press(kButton);
    stage.director().touchCancelled(kButton);
    // The cancel goes straight to the director, so the frame after it is run by hand.
    stage.frame();
    EXPECT_EQ(button.taps, 1);
    EXPECT_FALSE(button.item->isSelected());
}

// The press callback runs as the finger comes onto the button, a frame or more before the
// tap's own callback, once per arrival, and never for a disabled button.
TEST(Menu, PressCallbackRunsWhenTheFingerComesOntoTheButton) {
    WidgetStage stage;
    Button button;
    int presses = 0;
    button.item->setPressCallback([&presses](Node*) { ++presses; });
    stage.layer()->addChild(button.menu);
    stage.start();

    stage.press(kButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.taps, 0);
    // (105, 105) is still within the button's 75 to 125 square, so this is no new arrival.
    stage.move(kButton + Vec2{5, 5});
    EXPECT_EQ(presses, 1);
    stage.release(kButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.taps, 1);

    // Off and back on again is a second arrival.
    stage.press(kButton);
    stage.move(kBeside);
    stage.move(kButton);
    stage.release(kButton);
    // One press from the first tap, then two more here: the touch itself and the return.
    EXPECT_EQ(presses, 3);

    button.item->setEnabled(false);
    stage.press(kButton);
    stage.release(kButton);
    EXPECT_EQ(presses, 3);
}

TEST(Menu, TopmostOverlappingButtonWins) {
    WidgetStage stage;
    int lower = 0;
    int upper = 0;
    auto first =
        MenuItemSprite::create(Sprite::createBox({50, 50}), nullptr, [&](Node*) { ++lower; });
    auto second =
        MenuItemSprite::create(Sprite::createBox({50, 50}), nullptr, [&](Node*) { ++upper; });
    first->setPosition(kButton);
    second->setPosition(kButton + Vec2(20, 0));
    // Both have the same z-order, so their order in the list decides: the later one lies on top.
    stage.layer()->addChild(Menu::create({first, second}));
    stage.start();
    // The first button covers x 75 to 125 and the second 95 to 145. The tap at 100 hits both and
    // goes to the second; the one at 80 hits only the first.
    stage.tap(kButton); // both contain it
    stage.tap(kButton - Vec2(20, 0));
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
}

TEST(MenuItemSprite, SizedByTheNormalPictureAndFadedAsAWhole) {
    WidgetStage stage;
    Button button;
    EXPECT_EQ(button.item->getContentSize(), engine::Size(50, 50));
    EXPECT_EQ(button.item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button.item->rect(), engine::Rect(75, 75, 50, 50));
    button.item->setOpacity(150);
    stage.layer()->addChild(button.menu);
    stage.start();

    const auto& commands = stage.director().lastDrawList().commands();
    ASSERT_EQ(commands.size(), 1u); // the pressed picture is hidden
    // The opacity was set on the item alone; its picture is drawn with it because the item passes
    // it down.
    EXPECT_EQ(commands[0].colors[0].a, 150);
    EXPECT_EQ(commands[0].corners[0], Vec2(75, 75));
    EXPECT_EQ(commands[0].corners[2], Vec2(125, 125));
}

TEST(MenuItemSprite, ShowsTheDisabledPictureWhenDisabled) {
    auto normal = Sprite::createBox({40, 40});
    auto pressed = Sprite::createBox({40, 40});
    auto disabled = Sprite::createBox({40, 40});
    auto item = MenuItemSprite::create(normal, pressed, disabled, nullptr);
    EXPECT_EQ(item->getChildrenCount(), 3u);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    item->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    item->activate(); // disabled: nothing runs, nothing breaks
    // One picture for two states stays a child while either uses it.
    item->setSelectedImage(normal);
    item->setDisabledImage(nullptr);
    // The old pressed picture went when the normal one replaced it, and the disabled one when it
    // was cleared. The normal picture fills two roles but counts as one child.
    EXPECT_EQ(item->getChildrenCount(), 1u);
    EXPECT_EQ(normal->getParent(), item.get());
}
