#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity (0..255) from what it is now to a value over a duration.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);

    FadeTo(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

} // namespace engine
