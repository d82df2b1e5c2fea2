#include "engine/nodes/Menu.h"

#include "engine/nodes/ScrollView.h"

namespace engine {
namespace {

// A point hidden by the scissor of a scroll view around the node does not reach it.
bool insideClippingAncestors(const Node* node, Vec2 world) {
    for (const Node* p = node->getParent(); p != nullptr; p = p->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(p);
            view && !view->containsWorldPoint(world)) {
            return false;
        }
    }
    return true;
}

} // namespace

RefPtr<Menu> Menu::create() {
    return createWithArray({});
}

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
    return createWithArray(std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<Menu> menu = makeRef<Menu>();
    menu->init();
    for (const auto& item : items) {
        menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    Layer::init();
    setPosition(0, 0);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    if (!isVisibleInTree() || !insideClippingAncestors(this, touch.location)) {
        return nullptr;
    }
    Vec2 local = convertToNodeSpace(touch.location);
    const auto& children = getChildren();
    // Later children are drawn on top and so are hit first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (selected_.get() == item) {
        return;
    }
    if (selected_) {
        selected_->unselected();
    }
    selected_ = item;
    if (selected_) {
        selected_->selected();
    }
}

bool Menu::onTouchBegan(Touch& touch) {
    if (tracking_ || !enabled_) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (tracking_) {
        select(itemForTouch(touch));
    }
}

void Menu::onTouchEnded(Touch& touch) {
    if (!tracking_) {
        return;
    }
    // The callback may remove this menu or the screen holding it (a dialog closing itself):
    // the menu and everything above it stay alive until the callback has returned.
    std::vector<RefPtr<Node>> held;
    for (Node* n = this; n != nullptr; n = n->getParent()) {
        held.emplace_back(n);
    }
    select(enabled_ ? itemForTouch(touch) : nullptr);
    RefPtr<MenuItem> item = std::move(selected_);
    tracking_ = false;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch&) {
    tracking_ = false;
    select(nullptr);
}

void Menu::onExit() {
    tracking_ = false;
    select(nullptr);
    Layer::onExit();
}

} // namespace engine
