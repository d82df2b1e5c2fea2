#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);

    explicit Place(Vec2 position);

    void update(float t) override;

private:
    Vec2 position_;
};

} // namespace engine
