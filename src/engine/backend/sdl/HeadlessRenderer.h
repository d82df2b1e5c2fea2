#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

// The SDL renderer on a software surface of the design size times `scale`: real pictures,
// real text metrics and real drawing without a display. Null if SDL cannot make one.
std::unique_ptr<Renderer> makeHeadlessRenderer(float scale = 1);

} // namespace engine
