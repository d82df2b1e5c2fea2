#pragma once

#include "engine/nodes/Node.h"

#include <string>
#include <utility>

namespace engine {

// The root of what the director shows: one screen layer and whatever it adds.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;

    // The name the scene is known by outside while it runs (the screen it shows); empty unless
    // its maker gives one.
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

} // namespace engine
