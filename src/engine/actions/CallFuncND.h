#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <functional>

namespace engine {

// Calls a function once with the node that runs the action and a number fixed at creation
// (an index into the caller's pools, say).
class CallFuncND : public ActionInstant {
public:
    static RefPtr<CallFuncND> create(std::function<void(Node*, int)> callback, int data);

    CallFuncND(std::function<void(Node*, int)> callback, int data);

    void update(float t) override;
    int getData() const { return data_; }

private:
    std::function<void(Node*, int)> callback_;
    int data_;
};

} // namespace engine
