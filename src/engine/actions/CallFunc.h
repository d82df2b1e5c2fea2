#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <functional>

namespace engine {

// Calls a function once. The function may remove the target or stop its actions; the actions
// after it in a sequence then do not run.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> callback);

    explicit CallFunc(std::function<void()> callback);

    void update(float t) override;

private:
    std::function<void()> callback_;
};

} // namespace engine
