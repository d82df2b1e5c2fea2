/*
 * Passes the action's target and the number stored at construction to a callback on update, and
 * does nothing when target or callback is missing.
 */
#include "engine/actions/CallFuncND.h"

namespace engine {

RefPtr<CallFuncND> CallFuncND::create(std::function<void(Node*, int)> callback, int data) {
    return makeRef<CallFuncND>(std::move(callback), data);
}

CallFuncND::CallFuncND(std::function<void(Node*, int)> callback, int data)
    : callback_(std::move(callback)), data_(data) {}

void CallFuncND::update(float) {
    if (Node* target = getTarget(); target && callback_) {
        callback_(target, data_);
    }
}

} // namespace engine
