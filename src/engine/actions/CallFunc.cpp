/*
 * Runs a stored callback on update, provided there is a target and the callback is not empty.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> callback) {
    return makeRef<CallFunc>(std::move(callback));
}

CallFunc::CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}

void CallFunc::update(float) {
    if (getTarget() && callback_) {
        callback_();
    }
}

} // namespace engine
