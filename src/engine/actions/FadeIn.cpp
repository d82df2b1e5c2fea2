/*
 * A FadeTo whose end opacity is fixed at 255.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

RefPtr<FadeIn> FadeIn::create(float duration) {
    return makeRef<FadeIn>(duration);
}

FadeIn::FadeIn(float duration) : FadeTo(duration, 255) {}

} // namespace engine
