#pragma once

#include "engine/core/Geometry.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>

namespace game {

// The cards' close button takes taps on a 300 x 70 area, larger than its picture. The picture
// is drawn at its own size, upright in the middle and `across` of the way along the area (0 at
// its left end, 0.5 in its middle), instead of stretched over the whole area: the cat card's
// area reaches past the edge of the screen and only its left end lies on the window.
inline void fitCloseButtonPicture(engine::MenuItem* button, float across) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(button);
    if (!item) {
        return;
    }
    engine::Size whole = item->getContentSize();
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        if (!sprite || !sprite->getTexture() || sprite->getTexture()->isMissing()) {
            continue;
        }
        engine::Rect area = sprite->getTextureRect();
        area.size.width =
            std::min(area.size.width, static_cast<float>(sprite->getTexture()->width()));
        area.size.height =
            std::min(area.size.height, static_cast<float>(sprite->getTexture()->height()));
        sprite->setTextureRect(area);
        sprite->setPosition((whole.width - area.size.width) * across,
                            (whole.height - area.size.height) / 2);
    }
}

} // namespace game
