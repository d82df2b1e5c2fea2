/*
 * Shows one tutorial page as a dialog and waits for the player to answer it. create builds the
 * layer, and setStyle asks pageFor for the page's layout and adds its picture and mark. A page
 * with a tap mark gets its button at once through showTap; on other pages showOK adds a yes button
 * after the page's delay. Both buttons lead to menuAlertOK, which runs the callback and then
 * closes, and isClosed keeps late or repeated calls from doing anything.
 */
#include "game/dialogs/TutorialLayer.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include <cmath>

namespace game {
namespace {

constexpr const char* kCircle = "Images/tutorial/t_circle_1.png";
constexpr engine::Size kCircleSize{164, 117};
constexpr int kMarkZ = 300;
constexpr int kHandZ = 500;
constexpr int kTapMenuZ = 400;

// A picture the tutorial loads by its own name (not from the game's image folder).
engine::RefPtr<engine::Sprite> tutorialPicture(const std::string& name, engine::Size size) {
    return engine::Sprite::create(name, {0, 0, size.width, size.height});
}

// Fades out quickly, back in, then rests; for ever.
void blink(engine::Node* node) {
    // One round lasts 0.05 + 0.2 + 1.2 = 1.45 seconds.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.05f), engine::FadeIn::create(0.2f),
                                  engine::DelayTime::create(1.2f)})));
}

// Brings a place down to whole units, so a centre of 320.5 plus 100 gives 420 and not 420.5.
engine::Vec2 floored(engine::Vec2 p) {
    return {std::floor(p.x), std::floor(p.y)};
}

} // namespace

TutorialLayer::TutorialLayer() : DialogLayer(0, TouchClaim::Layer) {}

engine::RefPtr<TutorialLayer> TutorialLayer::create() {
    return build<TutorialLayer>();
}

engine::RefPtr<TutorialLayer> TutorialLayer::create(const std::string& title, engine::Node* opener,
                                                    Callback onOk, int page) {
    engine::RefPtr<TutorialLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), page);
    }
    return dialog;
}

// Page numbers 8 and 11 have no case and get the default, like numbers below 0 or above 15.
// Picture numbers don't follow page numbers by a fixed step: page 6 shows t7, page 7 shows t9 and
// page 12 shows t13, so a new page needs its file name checked by hand.
TutorialLayer::Page TutorialLayer::pageFor(int page, engine::Vec2 o, engine::Vec2 c) {
    using Mark = Page::Mark;
    // The usual place of the picture. With the origin at 0 and the centre at x 320 it is {420,
    // 850}.
    engine::Vec2 upper{c.x + 100, o.y + 850};
    auto plain = [&](const char* picture) {
        return Page{picture, upper, Mark::None, {}, {}, 0.2f};
    };
    switch (page) {
    case 0:
        return plain("Images/tutorial/t1.png");
    case 1:
        return plain("Images/tutorial/t2.png");
    case 2:
        return plain("Images/tutorial/t3.png");
    case 3:
        return {"Images/tutorial/t4.png", upper, Mark::BlinkingCircle,
                {o.x + 405, o.y + 990},   {},    0.2f};
    case 4:
        return {"Images/tutorial/t5.png", upper, Mark::BlinkingFrame,
                {o.x + 320, o.y + 410},   {},    0.2f};
    case 5:
        return plain("Images/tutorial/t6.png");
    case 6:
        return plain("Images/tutorial/t7.png");
    case 7:
        // The first place is the steady circle and the second is the hand. The circle the player
        // can tap has no entry here; showLeftTap works it out from the hand.
        return {"Images/tutorial/t9.png", upper, Mark::LeftTap, {o.x + 230, o.y + 320},
                {o.x + 336, o.y + 80},    0.2f};
    case 9:
        return {"Images/tutorial/t11.png", upper, Mark::BlinkingCircle,
                {o.x + 405, o.y + 990},    {},    0.2f};
    case 10:
        return {"Images/tutorial/t12.png", upper, Mark::RightTap, {o.x + 320, o.y + 600},
                {o.x + 490, o.y + 530},    0.2f};
    case 12:
        // The one picture that doesn't use the usual place: it sits 190 lower, at 660 instead of
        // 850.
        return {"Images/tutorial/t13.png", {c.x + 100, o.y + 660}, Mark::None, {}, {}, 0.2f};
    case 13:
        return plain("Images/tutorial/t14.png");
    case 14:
        return plain("Images/tutorial/t15.png");
    case 15:
        return plain("Images/tutorial/t16.png");
    default:
        return {"", {}, Mark::None, {}, {}, 1.0f};
    }
}

// The title is ignored; the page number alone decides what is shown.
void TutorialLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, int page) {
    beginStyle(opener, std::move(onOk), {});
    engine::Vec2 c = centre();
    // The blocker is 100 shorter than the visible area and set 100 below its centre, which keeps
    // it off the strip at the top.
    addBlocker({c.x, c.y - 100}, {visible().width, visible().height - 100});

    Page shown = pageFor(page, origin(), c);
    if (!shown.picture.empty()) {
        engine::RefPtr<engine::Sprite> picture = tutorialPicture(shown.picture, {445, 196});
        picture->setPosition(floored(shown.pictureAt));
        addChild(picture, kWindowZ);
    }
    using Mark = Page::Mark;
    switch (shown.mark) {
    case Mark::None:
        break;
    case Mark::BlinkingCircle: {
        engine::RefPtr<engine::Sprite> mark = circle();
        mark->setPosition(floored(shown.markAt));
        addChild(mark, kMarkZ);
        blink(mark.get());
        break;
    }
    case Mark::BlinkingFrame: {
        engine::RefPtr<engine::Sprite> frame =
            tutorialPicture("Images/tutorial/t_nabe_waku.png", {638, 638});
        frame->setPosition(floored(shown.markAt));
        addChild(frame, kMarkZ);
        blink(frame.get());
        break;
    }
    case Mark::LeftTap:
    case Mark::RightTap: {
        engine::RefPtr<engine::Sprite> mark = circle();
        mark->setPosition(floored(shown.markAt));
        // This circle only points at a spot: it is drawn at 150 of 255 and never blinks. The one
        // that blinks and answers a tap is added by showTap.
        mark->setOpacity(150);
        addChild(mark, kMarkZ);
        engine::Vec2 hand = floored(shown.tapAt);
        if (shown.mark == Mark::LeftTap) {
            showLeftTap(hand.x, hand.y);
        } else {
            showRightTap(hand.x, hand.y);
        }
        // The tap mark is the way on: no yes button on this page.
        return;
    }
    }
    // Reached only by pages without a tap mark, since those return above. The page may be closed
    // before the delay is over, which is why showOK checks isClosed first.
    scheduleOnce(
        "showOK", [this](float) { showOK(); }, shown.okDelay);
}

engine::RefPtr<engine::Sprite> TutorialLayer::circle() const {
    return tutorialPicture(kCircle, kCircleSize);
}

// Adds the hand at (x, y) and a blinking circle at circleAt that works as the page's button. It
// carries the same tag as the yes button, so the way on has one tag on both kinds of page.
void TutorialLayer::showTap(const char* hand, engine::Size handSize, float x, float y,
                            engine::Vec2 circleAt) {
    engine::RefPtr<engine::Sprite> picture = tutorialPicture(hand, handSize);
    picture->setPosition(x, y);
    addChild(picture, kHandZ);
    // The menu item takes one sprite for each state, so circle() is called twice to give it two
    // separate nodes.
    engine::RefPtr<engine::MenuItemSprite> button =
        engine::MenuItemSprite::create(circle(), circle(), handler(&TutorialLayer::menuAlertOK));
    button->setTag(kNoticeTag);
    button->setPosition(floored(circleAt));
    buttonMenu(kTapMenuZ)->addChild(button);
    blink(button.get());
}

// The tap circle goes 110 left of the hand and 64 above it. Page 7 with the origin at 0 has its
// hand at {336, 80}, which puts the circle at {226, 144}.
void TutorialLayer::showLeftTap(float x, float y) {
    showTap("Images/tutorial/t_left_tap.png", {276, 108}, x, y, {x - 110, y + 64});
}

// Mirrors showLeftTap with 90 to the right: the hand of page 10 at {490, 530} gives a circle at
// {580, 594}.
void TutorialLayer::showRightTap(float x, float y) {
    showTap("Images/tutorial/t_right_tap.png", {289, 106}, x, y, {x + 90, y + 64});
}

void TutorialLayer::showOK() {
    if (isClosed()) {
        return;
    }
    engine::RefPtr<engine::MenuItemSprite> button =
        engine::MenuItemSprite::create(tutorialPicture("Images/tutorial/t_yes_btn.png", {421, 153}),
                                       tutorialPicture("Images/tutorial/t_yes_btn.png", {421, 153}),
                                       handler(&TutorialLayer::menuAlertOK));
    button->setTag(kNoticeTag);
    engine::Vec2 c = centre();
    button->setPosition(c.x, std::floor(origin().y + 270));
    // Starts at nothing, then grows to 1.2 times its size in 0.2 seconds and settles at normal
    // size in another 0.05.
    button->setScale(0);
    buttonMenu(kMenuZ)->addChild(button);
    button->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.05f, 1.0f)}));
}

void TutorialLayer::menuAlertOK(engine::Node* sender) {
    if (isClosed()) {
        return;
    }
    // The callback gets this layer and may cause the last outside reference to it to be dropped.
    // Without this one, the call to menuAlertClose below could run on a destroyed object.
    engine::RefPtr<TutorialLayer> keepAlive(this);
    // The callback runs while the dialog is still open. If it closes the dialog itself,
    // menuAlertClose finds it closed and returns, so the closing steps don't run twice.
    if (canAccept()) {
        okCallback_(this);
    }
    menuAlertClose(sender);
}

void TutorialLayer::menuAlertClose(engine::Node*) {
    if (isClosed()) {
        return;
    }
    // Comes after the closed check, so a second call plays no second sound.
    playEffect(kTutorialSound);
    closeDialog();
}

} // namespace game
