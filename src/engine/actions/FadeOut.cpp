/*
 * A FadeTo whose end opacity is fixed at 0.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

RefPtr<FadeOut> FadeOut::create(float duration) {
    return makeRef<FadeOut>(duration);
}

FadeOut::FadeOut(float duration) : FadeTo(duration, 0) {}

} // namespace engine
