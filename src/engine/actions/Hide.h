#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Hides the target.
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();

    void update(float t) override;
};

} // namespace engine
