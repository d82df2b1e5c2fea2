#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity to fully opaque over a duration.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

    explicit FadeIn(float duration);
};

} // namespace engine
