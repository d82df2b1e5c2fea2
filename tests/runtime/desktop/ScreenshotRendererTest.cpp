/*
 * Puts a wrapping renderer over one that draws nothing and checks what passes between them: 120
 * frames stay with the wrapper and are counted there, while a graphics restore and a line height
 * reach the target.
 */
#include "runtime/desktop/ScreenshotRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenshotRenderer, FramesAreNotDrawnButScreenshotsAndPicturesGoThrough) {
    engine::NullRenderer target;
    runtime::ScreenshotRenderer renderer(target);
    engine::DrawList list;
    for (int i = 0; i < 120; ++i) {
        renderer.render(list);
    }
    EXPECT_EQ(target.framesRendered(), 0);
    EXPECT_EQ(renderer.framesSkipped(), 120u);

    engine::Renderer::LoadedTexture loaded;
    renderer.loadTexture("no-such-picture.png", loaded);
    renderer.restoreGraphicsState();
    EXPECT_EQ(target.graphicsRestores(), 1);
    EXPECT_FLOAT_EQ(renderer.lineHeight(20), target.lineHeight(20));

    // The list is empty, since the check rests on the wrapper's own count of files.
    const std::string shot = ::testing::TempDir() + "screenshot-renderer.png";
    renderer.renderToFile(list, engine::Rect(0, 0, 10, 10), shot, engine::ImageFormat::Png);
    EXPECT_EQ(renderer.filesDrawn(), 1u);
}

} // namespace
