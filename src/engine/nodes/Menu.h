#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Holds menu items and routes taps to them. It claims a touch only when it lands on an enabled,
// visible item, ahead of ordinary layers (priority -128) and hiding it from them. Placed by its
// lower-left corner at (0, 0) like a layer; its opacity reaches the items.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items);
    static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);

    bool init() override;

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under the finger, while a touch is being followed.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    // A touch began on an item and has not ended yet; the menu takes no other meanwhile.
    bool isTracking() const { return tracking_; }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

private:
    // The topmost enabled, visible item under the touch; null when there is none.
    MenuItem* itemForTouch(const Touch& touch) const;
    void select(MenuItem* item);

    RefPtr<MenuItem> selected_;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
