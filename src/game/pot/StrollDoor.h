#pragma once

#include "engine/core/Geometry.h"

namespace game {

// The signpost outside the shop that leads to the stroll. It stands by the road right of the
// shop, in front of the trees: clear of the foods (which lie left of x 420), of the poster below
// it and of the header's buttons above.
struct StrollDoor {
    static constexpr int kTag = 117;
    static constexpr int kZ = 310; // over the poster, under the lantern string and the header
    static constexpr const char* kPicture = "btn_sanpo.png";
    static constexpr engine::Size kSize{130, 160};

    // The signpost's centre on a screen of this visible area.
    static engine::Vec2 position(engine::Vec2 origin, engine::Size visible) {
        return {origin.x + visible.width - 78, origin.y + 530};
    }
};

} // namespace game
