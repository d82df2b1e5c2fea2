/*
 * Only takes up time: the duration goes to ActionInterval and update is empty.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) {
    return makeRef<DelayTime>(duration);
}

DelayTime::DelayTime(float duration) : ActionInterval(duration) {}

} // namespace engine
