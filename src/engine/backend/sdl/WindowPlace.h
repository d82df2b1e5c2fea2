#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// Where the window sits on the desktop and how large it is, in the desktop's units; kept
// between runs.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

} // namespace engine
