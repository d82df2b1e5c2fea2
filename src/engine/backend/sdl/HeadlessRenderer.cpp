/*
 * Hides SdlRenderer behind the Renderer interface and passes the scale on unchanged.
 */
#include "engine/backend/sdl/HeadlessRenderer.h"

#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> makeHeadlessRenderer(float scale) {
    return SdlRenderer::createHeadless(scale);
}

} // namespace engine
