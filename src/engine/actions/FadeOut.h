#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity to fully transparent over a duration.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

    explicit FadeOut(float duration);
};

} // namespace engine
