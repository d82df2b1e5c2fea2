#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "game/services/ScreenNames.h"

namespace game {

// Builds the scene of a screen, ready to run. The one place that knows every screen: launch
// hands it to the Navigator, whose switches build their targets through it.
engine::RefPtr<engine::Scene> createScene(Screen screen);

} // namespace game
