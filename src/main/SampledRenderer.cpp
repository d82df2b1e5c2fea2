#include "main/SampledRenderer.h"

namespace runtime {

void SampledRenderer::render(const engine::DrawList& list) {
    // The first frame is drawn, then every interval-th one.
    if (seen_++ % interval_ == 0) {
        ++drawn_;
        target_.render(list);
    }
}

} // namespace runtime
