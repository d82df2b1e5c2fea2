#pragma once

#include "engine/nodes/Node.h"

#include <functional>

namespace engine {

// Something in a menu that can be pressed: it is selected while a finger is on it and runs its
// callback when the finger lifts on it. Anchored at its centre; its opacity and tint reach its
// pictures, so a button drawn at opacity 150 fades as a whole.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static RefPtr<MenuItem> create(Callback callback = {});

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs when a finger comes onto the item, before it may lift on it: for getting ready what
    // the callback will need (an enabled item only).
    void setPressCallback(Callback callback) { pressCallback_ = std::move(callback); }
    // A disabled item takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The finger is on the item (or has left it).
    virtual void selected();
    virtual void unselected();
    // Runs the callback with the item as sender, when enabled.
    virtual void activate();

    // The item's rectangle in the menu's space.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    Callback pressCallback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button made of pictures: the normal one, the one shown while pressed and, optionally, the
// one shown while disabled (each falls back to the normal picture). The pictures become the
// item's children, placed at its lower-left corner; the item is as large as the normal one.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         Callback callback);
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const RefPtr<Node>& disabled, Callback callback);

    bool initWithImages(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                        const RefPtr<Node>& disabled, Callback callback);

    void setNormalImage(const RefPtr<Node>& image);
    void setSelectedImage(const RefPtr<Node>& image);
    void setDisabledImage(const RefPtr<Node>& image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    void replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image);
    // Shows the one picture that fits the item's state.
    void updateImages();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

} // namespace engine
