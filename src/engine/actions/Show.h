#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();

    void update(float t) override;
};

} // namespace engine
