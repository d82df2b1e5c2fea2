/*
 * Provides the common base of the game's dialogs: a black, dimmed layer that takes touches,
 * helpers that fill it with pictures, texts and buttons, and the ways to close it and answer its
 * opener. A dialog is initialised first, then beginStyle stores the opener's callbacks, then the
 * buttons are added. Keys take the path of a tap: the static functions find the topmost open
 * dialog in the running scene, choose a button by its role and activate it. The closing methods
 * share closed_, which turns calls after the close into no-ops.
 */
#include "game/dialogs/DialogLayer.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"

#include <cmath>

namespace game {

using engine::Node;
using engine::RefPtr;

DialogLayer::DialogLayer(std::uint8_t dim, TouchClaim touchClaim)
    : dimAlpha_(dim), claim_(touchClaim) {}

DialogLayer::~DialogLayer() = default;

bool DialogLayer::init() {
    if (!initWithColor(engine::Color4B{0, 0, 0, dimAlpha_})) {
        return false;
    }
    // Without a director the visible area keeps its initial values, and everything placed from
    // centre() follows those.
    if (engine::Director* director = engine::Director::get()) {
        visibleOrigin_ = director->getVisibleOrigin();
        visibleSize_ = director->getVisibleSize();
    }
    // The layer's own claim; dialogs that claim at the menus' priority move it there when
    // their window is built.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// Accepts a touch wherever it lands, also outside the window, so that the screen beneath does not
// react to it.
bool DialogLayer::onTouchBegan(engine::Touch&) {
    return true;
}

bool DialogLayer::onScroll(engine::Vec2, float) {
    return true;
}

void DialogLayer::gotoDummy(Node*) {}

void DialogLayer::doneModal(Node*) {}

// Call this before addAnswerButtons, which shows the decline button only if closeCallback_ is
// already set.
void DialogLayer::beginStyle(Node* opener, Callback ok, Callback close) {
    if (claim_ == TouchClaim::Menus) {
        setTouchPriority(engine::Menu::kHandlerPriority);
        setSwallowsTouches(true);
    }
    target_ = opener;
    okCallback_ = std::move(ok);
    closeCallback_ = std::move(close);
}

engine::Vec2 DialogLayer::centre() const {
    // Rounded down to whole units: with the origin at 0, a width of 641 gives x = 320.
    return {std::floor(visibleOrigin_.x + visibleSize_.width / 2),
            std::floor(visibleOrigin_.y + visibleSize_.height / 2)};
}

float DialogLayer::acceptX() const {
    // Mirrors declineX about the middle: for a width of 640 from 0 this is 160 + 50 = 210 and the
    // other 480 - 50 = 430, each 110 from 320.
    return std::floor(visibleOrigin_.x + visibleSize_.width / 4 + 50);
}

float DialogLayer::declineX() const {
    return std::floor(visibleOrigin_.x + 3 * visibleSize_.width / 4 - 50);
}

void DialogLayer::addBlocker() {
    addBlocker(centre(), visibleSize_);
}

void DialogLayer::addBlocker(engine::Vec2 at, engine::Size size) {
    // The handler does nothing, so a press on this area is used up without effect.
    ui::showMenu(this, kBlockerTag, "", kBlockerZ, handler(&DialogLayer::gotoDummy), at.x, at.y,
                 size.width, size.height);
}

engine::Sprite* DialogLayer::addPicture(const std::string& name, engine::Size size, engine::Vec2 at,
                                        int z) {
    // The caller gets a borrowed pointer, good only while the node tree keeps the picture; it must
    // not be released or kept beyond the dialog.
    return ui::showImage(this, name, z, at.x, at.y, size.width, size.height).get();
}

engine::Label* DialogLayer::addMessage(const std::string& text, float fontSize,
                                       engine::Color3B color, engine::Vec2 topLeft, float width,
                                       engine::TextAlignment alignment, int z) {
    return ui::showText(this, text, fontSize, color, z, topLeft.x, topLeft.y, width, alignment)
        .get();
}

engine::Menu* DialogLayer::buttonMenu(int z) {
    // Created on first use and then shared by all buttons, so z counts only in the first call;
    // later calls return the same menu whatever z they pass.
    if (!menu_) {
        RefPtr<engine::Menu> created = engine::Menu::create();
        // At the origin, so that button positions are the layer's own coordinates.
        created->setPosition(0, 0);
        addChild(created, z, kMenuTag);
        menu_ = created.get();
    }
    return menu_;
}

engine::MenuItem* DialogLayer::addButton(int tag, const std::string& picture, engine::Size size,
                                         engine::Vec2 at, Callback onTap) {
    RefPtr<engine::MenuItemSprite> item = ui::getMenuItem(
        this, tag, picture, kMenuZ, std::move(onTap), at.x, at.y, size.width, size.height);
    // The menu takes its own reference here, which keeps the returned pointer good after the local
    // one is gone.
    buttonMenu()->addChild(item);
    return item.get();
}

void DialogLayer::addAnswerButtons(float y, Callback onAccept, Callback onDecline) {
    addButton(kAcceptTag, "food_btn_yes.png", {176, 68}, {acceptX(), y}, std::move(onAccept));
    if (closeCallback_) {
        addButton(kDeclineTag, "food_btn_no.png", {176, 68}, {declineX(), y}, std::move(onDecline));
    }
}

void DialogLayer::addCornerButton(Callback onTap) {
    engine::Vec2 c = centre();
    engine::MenuItem* corner = addButton(kCornerBuiltTag, "btn_close.png", {74, 68},
                                         {c.x + 270, c.y + 219}, std::move(onTap));
    // dismissButton looks for kCornerTag, so without this change the keys would not find the
    // button. A handler that compares the sender's tag sees this value too, not the one it was
    // built with.
    corner->setTag(kCornerTag);
}

namespace {

// The button when the player can see and press it.
engine::MenuItem* shown(engine::Node* item) {
    // The cast gives null for a null node or one that is no menu item, so callers can pass the
    // result of a tag lookup straight in.
    auto* button = dynamic_cast<engine::MenuItem*>(item);
    return button && button->isVisibleInTree() && button->isEnabled() ? button : nullptr;
}

} // namespace

engine::MenuItem* DialogLayer::acceptButton() const {
    if (engine::MenuItem* named = shown(accept_)) {
        return named;
    }
    engine::Node* buttons = getChildByTag(kMenuTag);
    if (!buttons) {
        return nullptr;
    }
    // The accept tag is tried before the notice tag. A button registered as dismiss_ is passed
    // over even if it carries one of these tags, so Enter does not press the button that
    // dismisses.
    for (int tag : {kAcceptTag, kNoticeTag}) {
        engine::MenuItem* button = shown(buttons->getChildByTag(tag));
        if (button && button != dismiss_) {
            return button;
        }
    }
    return nullptr;
}

engine::MenuItem* DialogLayer::dismissButton() const {
    if (engine::MenuItem* named = shown(dismiss_)) {
        return named;
    }
    engine::Node* buttons = getChildByTag(kMenuTag);
    if (!buttons) {
        return nullptr;
    }
    // The corner button wins when a dialog has both.
    for (int tag : {kCornerTag, kDeclineTag}) {
        if (engine::MenuItem* button = shown(buttons->getChildByTag(tag))) {
            return button;
        }
    }
    return nullptr;
}

engine::MenuItem* DialogLayer::escapeButton() const {
    if (engine::MenuItem* dismiss = dismissButton()) {
        return dismiss;
    }
    // A notice, a help page, the letter: the one button there is, whatever it says.
    engine::Node* buttons = getChildByTag(kMenuTag);
    if (!buttons) {
        return nullptr;
    }
    engine::MenuItem* only = nullptr;
    for (const auto& child : buttons->getChildren()) {
        if (engine::MenuItem* button = shown(child.get())) {
            // A second usable button makes the choice ambiguous, so none is pressed. Hidden or
            // disabled buttons do not count: one visible button beside a hidden one is still the
            // only one.
            if (only) {
                return nullptr;
            }
            only = button;
        }
    }
    return only;
}

namespace {

// The open dialog drawn last under the node: children are kept in drawing order.
DialogLayer* topmostOpen(Node& node) {
    DialogLayer* found = nullptr;
    auto* dialog = dynamic_cast<DialogLayer*>(&node);
    // A closing or hidden dialog is not a candidate itself, but its children are still searched.
    if (dialog && !dialog->isClosing() && dialog->isVisibleInTree()) {
        found = dialog;
    }
    // Later finds replace earlier ones, so a dialog nested in another wins over its parent, and
    // the last of two siblings over the first. If that last one is closing, the first is returned.
    for (const auto& child : node.getChildren()) {
        if (DialogLayer* above = topmostOpen(*child)) {
            found = above;
        }
    }
    return found;
}

} // namespace

bool DialogLayer::pressTopmost(Node& root, engine::MenuItem* (DialogLayer::*which)() const) {
    // Both references are held because activating the button may close the dialog and free it
    // together with its button.
    RefPtr<DialogLayer> dialog(topmostOpen(root));
    if (!dialog) {
        return false;
    }
    // Only the topmost dialog is asked. If it has no fitting button the result is false, and
    // dialogs beneath it are not tried.
    RefPtr<engine::MenuItem> button(((*dialog).*which)());
    if (!button) {
        return false;
    }
    // Runs the button's own handler, so a key has the same sounds, callbacks and closing as a tap.
    button->activate();
    return true;
}

bool DialogLayer::dismissTopmost(Node& root) {
    return pressTopmost(root, &DialogLayer::dismissButton);
}

bool DialogLayer::escapeTopmost(Node& root) {
    return pressTopmost(root, &DialogLayer::escapeButton);
}

bool DialogLayer::acceptTopmost(Node& root) {
    return pressTopmost(root, &DialogLayer::acceptButton);
}

namespace {

// The running scene when its dialogs can be answered: nothing can be touched while one screen
// fades into the next, nor closed.
engine::Scene* answerableScene(const engine::Director& director) {
    return director.isInTransition() ? nullptr : director.getRunningScene();
}

} // namespace

bool DialogLayer::escapeKey(const engine::Director& director) {
    engine::Scene* scene = answerableScene(director);
    return scene != nullptr && escapeTopmost(*scene);
}

bool DialogLayer::enterKey(const engine::Director& director) {
    engine::Scene* scene = answerableScene(director);
    return scene != nullptr && acceptTopmost(*scene);
}

void DialogLayer::playEffect(const std::string& name) const {
    sound::playEffect(name);
}

void DialogLayer::closeDialog() {
    if (closed_) {
        return;
    }
    // Set before the removal, so that a call coming back in during it returns at once.
    closed_ = true;
    // The parent may hold the last reference; without this one the object could be gone before
    // setTouchEnabled runs.
    RefPtr<DialogLayer> keepAlive(this);
    removeFromParent(true);
    setTouchEnabled(false);
}

void DialogLayer::acceptAndClose(const std::function<void()>& beforeCallback) {
    if (closed_) {
        return;
    }
    // The callback may close the dialog itself; this keeps the object alive until the end, and
    // closeDialog then finds closed_ set and does nothing.
    RefPtr<DialogLayer> keepAlive(this);
    if (canAccept()) {
        playEffect(kEnterSound);
        if (beforeCallback) {
            beforeCallback();
        }
        // The opener is answered while the dialog is still in the tree, the reverse of
        // closeAndAnswer.
        okCallback_(this);
    }
    // Without an opener to answer the dialog still goes away: it must never trap the player.
    closeDialog();
}

void DialogLayer::closeAndAnswer(Node* sender, int answerTag,
                                 const std::function<void()>& beforeCallback) {
    if (closed_) {
        return;
    }
    RefPtr<DialogLayer> keepAlive(this);
    // Closes first, so the opener's callback runs with the dialog already out of the tree and can
    // open another in its place. The reference above keeps closeCallback_ usable after the
    // removal.
    closeDialog();
    // Only the button with answerTag answers the opener. A null sender or any other button closes
    // the dialog silently.
    if (sender && sender->getTag() == answerTag && canDecline()) {
        playEffect(kButtonSound);
        if (beforeCallback) {
            beforeCallback();
        }
        closeCallback_(this);
    }
}

void DialogLayer::acknowledgeAndClose() {
    if (closed_) {
        return;
    }
    RefPtr<DialogLayer> keepAlive(this);
    // Played even when there is no opener to answer, unlike in acceptAndClose, where the sound
    // depends on canAccept.
    playEffect(kButtonSound);
    if (canAccept()) {
        okCallback_(this);
    }
    closeDialog();
}

} // namespace game
