#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

#include <string>

namespace game {

// Stands in for a screen that is not built yet: its name and the navigation row, so that
// every switch still leads somewhere a player can leave again.
class PlaceholderScreen : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene(const std::string& title);
    static engine::RefPtr<PlaceholderScreen> create(const std::string& title);

    bool init() override;
    const std::string& title() const { return title_; }

private:
    std::string title_;
};

} // namespace game
