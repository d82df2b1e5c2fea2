/*
 * Passes the action's target to a stored callback on update; without a target or with an empty
 * callback nothing is called.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> callback) {
    return makeRef<CallFuncN>(std::move(callback));
}

CallFuncN::CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}

void CallFuncN::update(float) {
    if (Node* target = getTarget(); target && callback_) {
        callback_(target);
    }
}

} // namespace engine
