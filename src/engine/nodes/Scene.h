#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the director shows: one screen layer and whatever it adds.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

} // namespace engine
