/*
 * Handles the press, release and activation of a menu item and swaps pictures to match its state.
 * Pressing and releasing only track a flag, with a press callback when it goes up; activation is a
 * separate call that runs the main callback. The sprite kind keeps its pictures as children all
 * the time, and a change of state or picture ends in updateImages, which leaves at most one
 * visible.
 */
#include "engine/nodes/MenuItem.h"

#include <utility>

namespace engine {

// --- MenuItem ---

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item = makeRef<MenuItem>();
    item->setCallback(std::move(callback));
    item->init();
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::selected() {
    // Read before the flag is set, so repeated calls without a release between them fire the press
    // callback once. A disabled item is still marked as pressed, but silently.
    const bool pressed = !selected_;
    selected_ = true;
    if (pressed && enabled_ && pressCallback_) {
        pressCallback_(this);
    }
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may remove the item (or its whole screen); it stays alive until the
    // callback returns, and so does the callback itself.
    RefPtr<MenuItem> self(this);
    Callback callback = callback_;
    callback(this);
}

// --- MenuItemSprite ---

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal,
                                              const RefPtr<Node>& selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal,
                                              const RefPtr<Node>& selected,
                                              const RefPtr<Node>& disabled, Callback callback) {
    RefPtr<MenuItemSprite> item = makeRef<MenuItemSprite>();
    item->initWithImages(normal, selected, disabled, std::move(callback));
    return item;
}

bool MenuItemSprite::initWithImages(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                    const RefPtr<Node>& disabled, Callback callback) {
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return init();
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image) {
    if (slot == image) {
        return;
    }
    // The slot changes first, so the test below sees the states as they are after the swap, while
    // `old` keeps the picture alive until it is removed. If one picture serves as normal and
    // selected, replacing the selected one leaves it a child for normal_.
    RefPtr<Node> old = std::exchange(slot, image);
    // One picture may serve in several states; it leaves only when no state uses it.
    bool stillUsed = old == normal_ || old == selected_ || old == disabled_;
    if (old && !stillUsed) {
        removeChild(old.get());
    }
    if (slot) {
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(const RefPtr<Node>& image) {
    replaceImage(normal_, image);
    // The normal picture alone sets the item's size; a larger selected or disabled one does not
    // widen it.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(const RefPtr<Node>& image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(const RefPtr<Node>& image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    // The base goes first so that updateImages sees the new flag; a press callback therefore runs
    // before the picture changes.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::updateImages() {
    // A state without its own picture falls back to the normal one, and being disabled outranks
    // being pressed. In this class selected_ is a picture; the pressed state is read through
    // isSelected.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_) {
        shown = disabled_.get();
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) {
            // Compared by node, so a picture shared by several states gets the same answer each
            // time it comes up.
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
