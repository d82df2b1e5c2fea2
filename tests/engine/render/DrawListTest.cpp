/*
 * Checks how a quad's source rectangle becomes the part of a picture to draw, first in the
 * picture's own units and then in the pixels of one stored larger than its design size. A negative
 * width or height means mirroring, which must survive both the cutting and the scaling.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawCommand;
using engine::Rect;

TEST(PictureRegionTest, ASourceIsCutToThePictureAndKeepsItsMirroring) {
    struct Case {
        const char* name;
        Rect source;
        Rect region;
    };
    // Edges are cut, not sizes: x -20 to 20 leaves 0 to 20, and 200 to 220 collapses onto the edge
    // at 100. Mirrored, 320 with width -320 becomes 100 with width -100.
    const Case cases[] = {
        {"no source: the whole picture", Rect(), Rect(0, 0, 100, 50)},
        {"inside: as it is", Rect(10, 5, 30, 20), Rect(10, 5, 30, 20)},
        {"a box larger than the picture", Rect(0, 0, 320, 320), Rect(0, 0, 100, 50)},
        {"past the right and lower edges", Rect(80, 40, 40, 40), Rect(80, 40, 20, 10)},
        {"before the left edge", Rect(-20, 0, 40, 50), Rect(0, 0, 20, 50)},
        {"mirrored and larger", Rect(320, 0, -320, 320), Rect(100, 0, -100, 50)},
        {"upside down, inside", Rect(0, 50, 100, -50), Rect(0, 50, 100, -50)},
        {"wholly outside: empty", Rect(200, 0, 20, 20), Rect(100, 0, 0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCommand quad;
        quad.source = c.source;
        EXPECT_EQ(engine::pictureRegion(quad, {100, 50}), c.region);
    }
}

TEST(PictureRegionTest, APictureDrawnLargerMapsDesignUnitsOntoItsPixels) {
    // Placed as 100 x 50, drawn with 320 x 160 pixels.
    struct Case {
        const char* name;
        Rect source;
        Rect pixels;
    };
    // Both scales are 3.2 (320 / 100 and 160 / 50), so 10, 5, 30, 20 becomes 32, 16, 96, 64.
    const Case cases[] = {
        {"no source: all its pixels", Rect(), Rect(0, 0, 320, 160)},
        {"its design size", Rect(0, 0, 100, 50), Rect(0, 0, 320, 160)},
        {"a box of the largest place", Rect(0, 0, 320, 320), Rect(0, 0, 320, 160)},
        {"a part", Rect(10, 5, 30, 20), Rect(32, 16, 96, 64)},
        {"mirrored", Rect(100, 0, -100, 50), Rect(320, 0, -320, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCommand quad;
        quad.source = c.source;
        EXPECT_EQ(engine::pixelRegion(quad, {100, 50}, {320, 160}), c.pixels);
    }
    DrawCommand whole;
    whole.source = Rect(0, 0, 50, 50);
    EXPECT_EQ(engine::pixelRegion(whole, {}, {64, 64}), Rect(0, 0, 50, 50))
        << "a picture without a design size is its pixels";
}

} // namespace
