#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <functional>

namespace engine {

// Calls a function once with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> callback);

    explicit CallFuncN(std::function<void(Node*)> callback);

    void update(float t) override;

private:
    std::function<void(Node*)> callback_;
};

} // namespace engine
