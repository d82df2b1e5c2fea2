/*
 * Counts and drops frames, while file requests go on to the target and count even when it reports
 * failure.
 */
#include "runtime/desktop/ScreenshotRenderer.h"

namespace runtime {

void ScreenshotRenderer::render(const engine::DrawList&) {
    ++skipped_;
}

bool ScreenshotRenderer::renderToFile(const engine::DrawList& list, const engine::Rect& region,
                                      const std::string& path, engine::ImageFormat format) {
    ++files_;
    return target_.renderToFile(list, region, path, format);
}

} // namespace runtime
