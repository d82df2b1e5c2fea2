#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/HeadlessRenderer.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SdlPicture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/EngineHarness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr float kWidth = 640;
constexpr float kHeight = 1136;
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

DrawCommand flatQuad(Rect r, Color4B color) {
    DrawCommand quad;
    quad.corners[0] = {r.minX(), r.minY()};
    quad.corners[1] = {r.maxX(), r.minY()};
    quad.corners[2] = {r.maxX(), r.maxY()};
    quad.corners[3] = {r.minX(), r.maxY()};
    for (auto& c : quad.colors) {
        c = color;
    }
    return quad;
}

bool near(Color4B actual, Color4B expected, int tolerance = 3) {
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

bool isBlack(Color4B c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("mirumoko-backend-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        renderer_ = engine::SdlRenderer::createHeadless(1);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Draws the list on the whole design and reads the picture back.
    engine::SdlImage shoot(const DrawList& list) {
        std::string file = path("shot.png");
        EXPECT_TRUE(renderer_->renderToFile(list, Rect(0, 0, kWidth, kHeight), file,
                                            engine::ImageFormat::Png));
        auto image = engine::SdlImage::load(file);
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::SdlImage();
    }

    // The pixel under a design point (y up).
    static Color4B at(const engine::SdlImage& image, float x, float y) {
        return image.pixel(static_cast<int>(x), static_cast<int>(kHeight - y));
    }

    // A picture file: its left half red, its right half green.
    engine::RefPtr<engine::Texture> twoColourTexture() {
        DrawList list;
        list.addQuad(flatQuad(Rect(0, 0, 32, 64), kRed));
        list.addQuad(flatQuad(Rect(32, 0, 32, 64), Color4B{0, 255, 0, 255}));
        std::string file = path("two.png");
        EXPECT_TRUE(
            renderer_->renderToFile(list, Rect(0, 0, 64, 64), file, engine::ImageFormat::Png));
        auto texture = engine::makeRef<engine::Texture>("two.png", file);
        engine::Renderer::LoadedTexture loaded;
        EXPECT_TRUE(renderer_->loadTexture(file, loaded));
        texture->assign(loaded.handle, loaded.width, loaded.height);
        return texture;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, FlatQuadLandsWhereItsCornersSayWithYUp) {
    DrawList list;
    list.addQuad(flatQuad(Rect(100, 100, 100, 50), kRed));
    engine::SdlImage image = shoot(list);
    ASSERT_EQ(image.width(), 640);
    ASSERT_EQ(image.height(), 1136);
    EXPECT_TRUE(near(at(image, 150, 125), kRed));
    EXPECT_TRUE(near(at(image, 101, 101), kRed));
    EXPECT_TRUE(isBlack(at(image, 150, 155))); // above it
    EXPECT_TRUE(isBlack(at(image, 150, 95)));  // below it
    EXPECT_TRUE(isBlack(at(image, 205, 125)));
    // Bottom of the design is the bottom of the picture.
    EXPECT_TRUE(isBlack(image.pixel(150, 125)));
}

TEST_F(SdlRendererTest, RotatedQuadIsADiamond) {
    // A 100 x 100 square turned 45 degrees about (320, 568).
    DrawCommand quad;
    const Vec2 centre{320, 568};
    const float half = 50 * std::sqrt(2.0f);
    quad.corners[0] = {centre.x, centre.y - half};
    quad.corners[1] = {centre.x + half, centre.y};
    quad.corners[2] = {centre.x, centre.y + half};
    quad.corners[3] = {centre.x - half, centre.y};
    for (auto& c : quad.colors) {
        c = kRed;
    }
    DrawList list;
    list.addQuad(quad);
    engine::SdlImage image = shoot(list);
    EXPECT_TRUE(near(at(image, centre.x + 65, centre.y), kRed)); // a tip
    EXPECT_TRUE(near(at(image, centre.x, centre.y - 65), kRed));
    EXPECT_TRUE(
        isBlack(at(image, centre.x + 45, centre.y + 45))); // a corner of the unturned square
    EXPECT_TRUE(isBlack(at(image, centre.x - 45, centre.y - 45)));
}

TEST_F(SdlRendererTest, GradientQuadShadesBetweenItsCornerColours) {
    DrawCommand quad = flatQuad(Rect(100, 100, 200, 400), kRed);
    quad.colors[2] = kBlue; // the upper corners
    quad.colors[3] = kBlue;
    DrawList list;
    list.addQuad(quad);
    engine::SdlImage image = shoot(list);
    Color4B low = at(image, 200, 110);
    Color4B middle = at(image, 200, 300);
    Color4B high = at(image, 200, 490);
    EXPECT_GT(low.r, 230);
    EXPECT_LT(low.b, 25);
    EXPECT_GT(high.b, 230);
    EXPECT_LT(high.r, 25);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
}

TEST_F(SdlRendererTest, SidewaysGlowFadesEvenlyWithoutSeamsOverWhatIsBehind) {
    // A glow as the puzzle's fever shows one: yellow at its left edge, clear at its right,
    // over a grey board; then the same quad with a fourth colour that no one-sided fade has.
    const Color4B grey{100, 100, 100, 255};
    DrawCommand glow = flatQuad(Rect(101.5f, 100, 199, 300), Color4B{255, 255, 0, 200});
    glow.colors[1] = Color4B{255, 255, 0, 0}; // the right-hand corners
    glow.colors[2] = Color4B{255, 255, 0, 0};
    DrawList list;
    list.addQuad(flatQuad(Rect(0, 0, kWidth, kHeight), grey));
    list.addQuad(glow);
    engine::SdlImage image = shoot(list);
    // Yellow at 200 of 255 over grey: red 100 + 155 x 200 / 255, blue 100 x 55 / 255.
    EXPECT_NEAR(at(image, 103, 250).r, 221, 6);
    EXPECT_NEAR(at(image, 103, 250).b, 22, 6);
    EXPECT_TRUE(near(at(image, 305, 250), grey));
    EXPECT_TRUE(near(at(image, 200, 405), grey)); // above it
    EXPECT_NEAR(at(image, 201, 250).r, 161, 8);   // half way: 100 of 255
    int previous = at(image, 102, 250).r;
    for (int x = 103; x < 300; ++x) {
        const int red = at(image, static_cast<float>(x), 250).r;
        EXPECT_LE(red, previous + 1) << x; // fades one way only
        EXPECT_GE(red, previous - 3) << x; // and evenly: no seam between strips
        previous = red;
    }

    glow.colors[2] = Color4B{0, 0, 255, 255}; // upper right: a fade in two directions
    DrawList mixed;
    mixed.addQuad(glow);
    engine::SdlImage shaded = shoot(mixed);
    EXPECT_GT(at(shaded, 298, 398).b, 180);
    EXPECT_LT(at(shaded, 298, 102).b, 40);
}

TEST_F(SdlRendererTest, QuarterTurnedTextureShowsItsLeftSideOnTop) {
    auto texture = twoColourTexture();
    // Turned a quarter clockwise: the picture's left edge (lower-left, upper-left corners)
    // lies along the top.
    DrawCommand quad = flatQuad(Rect(100, 100, 100, 100), Color4B{255, 255, 255, 255});
    quad.corners[0] = {100, 200};
    quad.corners[1] = {100, 100};
    quad.corners[2] = {200, 100};
    quad.corners[3] = {200, 200};
    quad.texture = texture.get();
    quad.source = Rect(0, 0, 64, 64);
    DrawList list;
    list.addQuad(quad);
    engine::SdlImage image = shoot(list);
    EXPECT_TRUE(near(at(image, 150, 190), kRed, 3));
    EXPECT_TRUE(near(at(image, 150, 110), Color4B{0, 255, 0, 255}, 3));
}

TEST_F(SdlRendererTest, PictureDrawnLargerThanItsDesignSizeShowsWholeInEveryPlace) {
    // 64 x 64 pixels, red left and green right, that the game places as a 32 x 32 picture:
    // regions are in those 32 design units, whatever size the place is.
    auto texture = twoColourTexture();
    texture->setDesignSize(32, 32);
    ASSERT_EQ(texture->size(), engine::Size(32, 32));
    ASSERT_EQ(texture->pixelWidth(), 64);
    const Color4B green{0, 255, 0, 255};
    struct Case {
        const char* place;
        Rect source;
        bool turned;
        Color4B left;  // what shows at the quad's left (its top when turned)
        Color4B right; // and at its right (its bottom when turned)
    };
    for (const Case& c : std::vector<Case>{
             {"a place of its design size", Rect(0, 0, 32, 32), false, kRed, green},
             {"a larger place asked for by its size", Rect(0, 0, 100, 100), false, kRed, green},
             {"no region: the whole picture", Rect(), false, kRed, green},
             {"its left half in design units", Rect(0, 0, 16, 32), false, kRed, kRed},
             {"its right half in design units", Rect(16, 0, 16, 32), false, green, green},
             {"a place of its design size, turned", Rect(0, 0, 32, 32), true, kRed, green},
         }) {
        SCOPED_TRACE(c.place);
        DrawCommand quad = flatQuad(Rect(100, 100, 100, 100), Color4B{255, 255, 255, 255});
        if (c.turned) { // a quarter clockwise: the picture's left edge along the top
            quad.corners[0] = {100, 200};
            quad.corners[1] = {100, 100};
            quad.corners[2] = {200, 100};
            quad.corners[3] = {200, 200};
        }
        quad.texture = texture.get();
        quad.source = c.source;
        DrawList list;
        list.addQuad(quad);
        engine::SdlImage image = shoot(list);
        const Vec2 left = c.turned ? Vec2(150, 185) : Vec2(115, 150);
        const Vec2 right = c.turned ? Vec2(150, 115) : Vec2(185, 150);
        EXPECT_TRUE(near(at(image, left.x, left.y), c.left, 3));
        EXPECT_TRUE(near(at(image, right.x, right.y), c.right, 3));
    }
}

TEST_F(SdlRendererTest, ClipsCutQuadsAndNestedClipsIntersect) {
    DrawList list;
    list.pushClip(Rect(0, 0, 150, kHeight));
    list.addQuad(flatQuad(Rect(100, 100, 100, 100), kRed));
    list.pushClip(Rect(120, 0, 200, kHeight)); // together: 120..150
    list.addQuad(flatQuad(Rect(100, 300, 100, 100), kBlue));
    list.popClip();
    list.popClip();
    list.addQuad(flatQuad(Rect(100, 500, 100, 100), kRed)); // no clip any more
    list.pushClip(Rect(0, 0, 50, 50));
    list.pushClip(Rect(400, 400, 50, 50)); // disjoint: nothing shows
    list.addQuad(flatQuad(Rect(0, 0, 640, 1136), kBlue));
    list.popClip();
    list.popClip();
    engine::SdlImage image = shoot(list);

    EXPECT_TRUE(near(at(image, 120, 150), kRed));
    EXPECT_TRUE(isBlack(at(image, 160, 150)));
    EXPECT_TRUE(isBlack(at(image, 110, 350)));
    EXPECT_TRUE(near(at(image, 135, 350), kBlue));
    EXPECT_TRUE(isBlack(at(image, 160, 350)));
    EXPECT_TRUE(near(at(image, 190, 550), kRed));
    EXPECT_TRUE(isBlack(at(image, 20, 20)));
    EXPECT_TRUE(isBlack(at(image, 420, 420)));
}

TEST_F(SdlRendererTest, TintedTextureAtHalfOpacityBlendsOverWhatIsBehind) {
    auto texture = twoColourTexture();
    DrawList list;
    list.addQuad(flatQuad(Rect(0, 0, kWidth, kHeight), kBlue));
    DrawCommand quad = flatQuad(Rect(100, 100, 128, 128), Color4B{255, 255, 255, 128});
    quad.texture = texture.get();
    quad.source = Rect(0, 0, 64, 64);
    list.addQuad(quad);
    // A white picture region tinted yellow at full opacity: red stays red, green stays green.
    DrawCommand tinted = flatQuad(Rect(300, 100, 128, 128), Color4B{255, 255, 0, 255});
    tinted.texture = texture.get();
    tinted.source = Rect(0, 0, 64, 64);
    list.addQuad(tinted);
    engine::SdlImage image = shoot(list);

    // Half red over blue, half green over blue.
    EXPECT_TRUE(near(at(image, 130, 160), Color4B{128, 0, 127, 255}, 6));
    EXPECT_TRUE(near(at(image, 200, 160), Color4B{0, 128, 127, 255}, 6));
    EXPECT_TRUE(near(at(image, 330, 160), kRed, 3));
    EXPECT_TRUE(near(at(image, 400, 160), Color4B{0, 255, 0, 255}, 3));

    // Pictures survive a lost graphics context.
    renderer_->restoreGraphicsState();
    engine::SdlImage again = shoot(list);
    EXPECT_TRUE(near(at(again, 330, 160), kRed, 3));
}

struct RegionCase {
    const char* name;
    Rect source;
    Color4B left;  // what the left of the quad shows
    Color4B right; // and its right
};

class SdlRendererRegionTest : public SdlRendererTest,
                              public ::testing::WithParamInterface<RegionCase> {};

TEST_P(SdlRendererRegionTest, AtlasRegionsAndFlips) {
    auto texture = twoColourTexture();
    DrawCommand quad = flatQuad(Rect(100, 100, 200, 100), Color4B{255, 255, 255, 255});
    quad.texture = texture.get();
    quad.source = GetParam().source;
    DrawList list;
    list.addQuad(quad);
    engine::SdlImage image = shoot(list);
    EXPECT_TRUE(near(at(image, 110, 150), GetParam().left, 3));
    EXPECT_TRUE(near(at(image, 290, 150), GetParam().right, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Regions, SdlRendererRegionTest,
    ::testing::Values(RegionCase{"Whole", Rect(0, 0, 64, 64), kRed, Color4B{0, 255, 0, 255}},
                      RegionCase{"RightHalf", Rect(32, 0, 32, 64), Color4B{0, 255, 0, 255},
                                 Color4B{0, 255, 0, 255}},
                      RegionCase{"LeftHalf", Rect(0, 0, 32, 64), kRed, kRed},
                      RegionCase{"FlippedX", Rect(64, 0, -64, 64), Color4B{0, 255, 0, 255}, kRed},
                      // A region past the picture's edges: the whole picture fills the quad.
                      RegionCase{"LargerThanThePicture", Rect(0, 0, 128, 128), kRed,
                                 Color4B{0, 255, 0, 255}},
                      RegionCase{"FlippedLargerThanThePicture", Rect(128, 0, -128, 128),
                                 Color4B{0, 255, 0, 255}, kRed}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SdlRendererTest, MissingPictureDrawsALabelledMagentaBox) {
    auto missing = engine::makeRef<engine::Texture>("ja/images/nothing.png", "/no/such/file.png");
    ASSERT_TRUE(missing->isMissing());
    DrawCommand quad = flatQuad(Rect(100, 400, 400, 200), Color4B{255, 255, 255, 255});
    quad.texture = missing.get();
    quad.source = Rect(0, 0, 400, 200);
    DrawList list;
    list.addQuad(quad);
    engine::SdlImage image = shoot(list);

    const Color4B magenta{255, 0, 255, 255};
    EXPECT_TRUE(near(at(image, 100.5f, 500), magenta, 3)); // left edge
    EXPECT_TRUE(near(at(image, 300, 599.5f), magenta, 3)); // top edge
    EXPECT_TRUE(isBlack(at(image, 95, 500)));              // outside
    // Inside: a faint fill, and the name written across the middle.
    Color4B fill = at(image, 120, 420);
    EXPECT_GT(fill.r, 20);
    EXPECT_LT(fill.r, 100);
    int bright = 0;
    for (int x = 110; x < 490; ++x) {
        for (int y = 480; y < 520; ++y) {
            Color4B c = at(image, static_cast<float>(x), static_cast<float>(y));
            bright += c.r > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 50);
}

TEST_F(SdlRendererTest, TextRunPaintsOnlyInsideItsBox) {
    ASSERT_TRUE(renderer_->hasFont()) << "no Japanese font found";
    engine::TextRun run;
    run.lines = {"Mirumoko ミルモコ 両"};
    run.fontSize = 40;
    run.lineHeight = renderer_->lineHeight(40);
    run.width = renderer_->measureText(run.lines[0], 40);
    run.color = Color4B{255, 255, 255, 255};
    run.transform.tx = 50;
    run.transform.ty = 500;
    DrawList list;
    list.addText(run);
    engine::SdlImage image = shoot(list);

    int inside = 0;
    int outside = 0;
    for (int x = 0; x < 640; ++x) {
        for (int y = 400; y < 650; ++y) {
            bool lit = !isBlack(at(image, static_cast<float>(x), static_cast<float>(y)));
            bool inBox = x >= 48 && x <= 52 + run.width && y >= 498 && y <= 502 + run.lineHeight;
            (inBox ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlRendererTest, AlignmentPlacesLinesWithinTheRunWidth) {
    ASSERT_TRUE(renderer_->hasFont());
    // The leftmost lit column of one short line in a 400-point box, per alignment.
    auto leftmost = [&](engine::TextAlignment alignment) {
        engine::TextRun run;
        run.lines = {"ねこ"};
        run.fontSize = 40;
        run.lineHeight = renderer_->lineHeight(40);
        run.width = 400;
        run.alignment = alignment;
        run.transform.tx = 100;
        run.transform.ty = 300;
        DrawList list;
        list.addText(run);
        engine::SdlImage image = shoot(list);
        for (int x = 0; x < 640; ++x) {
            for (int y = 300; y < 360; ++y) {
                if (!isBlack(at(image, static_cast<float>(x), static_cast<float>(y)))) {
                    return x;
                }
            }
        }
        return -1;
    };
    float textWidth = renderer_->measureText("ねこ", 40);
    EXPECT_NEAR(leftmost(engine::TextAlignment::Left), 100, 6);
    EXPECT_NEAR(leftmost(engine::TextAlignment::Center), 100 + (400 - textWidth) / 2, 6);
    EXPECT_NEAR(leftmost(engine::TextAlignment::Right), 100 + 400 - textWidth, 6);
}

TEST_F(SdlRendererTest, MeasuredWidthGrowsWithTheFontSizeAndLinesHaveHeight) {
    ASSERT_TRUE(renderer_->hasFont());
    float small = renderer_->measureText("ミルモコの鍋", 20);
    float large = renderer_->measureText("ミルモコの鍋", 40);
    EXPECT_GT(small, 0);
    EXPECT_NEAR(large, 2 * small, 0.01f * large);
    // A Japanese face: six full-width characters are about six ems wide.
    EXPECT_NEAR(small, 120, 12);
    EXPECT_GT(renderer_->lineHeight(20), 20 * 0.9f);
    EXPECT_LT(renderer_->lineHeight(20), 20 * 2.0f);
    EXPECT_EQ(renderer_->measureText("", 20), 0);
}

TEST_F(SdlRendererTest, LinesOfTextAreCachedAndDroppedWhenNoLongerDrawn) {
    ASSERT_TRUE(renderer_->hasFont());
    engine::TextRun run;
    run.lines = {"一行目", "二行目"};
    run.fontSize = 24;
    run.lineHeight = renderer_->lineHeight(24);
    DrawList withText;
    withText.addText(run);
    renderer_->render(withText);
    renderer_->render(withText);
    EXPECT_EQ(renderer_->cachedTextLines(), 2u);
    DrawList empty;
    for (int i = 0; i < 300; ++i) {
        renderer_->render(empty);
    }
    EXPECT_EQ(renderer_->cachedTextLines(), 0u);
}

// The game's labels through a whole director, with the renderer's own metrics.
TEST(SdlRendererLabelTest, WrappedJapaneseLabelDrawsAsWideAsItMeasures) {
    testing_support::EngineHarness::Options options;
    auto headless = engine::makeHeadlessRenderer(1);
    ASSERT_NE(headless, nullptr);
    auto* renderer = headless.get();
    options.renderer = std::move(headless);
    testing_support::EngineHarness app(std::move(options));

    const float width = 300;
    auto label = engine::Label::create("ミルモコのお店には、今日もたくさんの猫がやってきます。",
                                       "Arial", 30, width);
    ASSERT_GT(label->getLines().size(), 1u);
    for (const std::string& line : label->getLines()) {
        // Punctuation may hang past the width, by one character at most.
        EXPECT_LE(renderer->measureText(line, 30), width + 30) << line;
    }
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 400);
    auto scene = engine::Scene::create();
    scene->addChild(label);
    app.run(scene);

    std::string file = (std::filesystem::temp_directory_path() /
                        ("mirumoko-label-" + std::to_string(::getpid()) + ".png"))
                           .string();
    ASSERT_TRUE(renderer->renderToFile(app.director().lastDrawList(), Rect(0, 0, kWidth, kHeight),
                                       file, engine::ImageFormat::Png));
    auto image = engine::SdlImage::load(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(image);

    // Each line's lit columns span about what the renderer measured for it.
    float lineHeight = label->getLineHeight();
    const auto& lines = label->getLines();
    float top = 400 + label->getContentSize().height;
    for (size_t i = 0; i < lines.size(); ++i) {
        int first = 10000;
        int last = -1;
        int y0 = static_cast<int>(top - lineHeight * static_cast<float>(i + 1)) + 2;
        int y1 = static_cast<int>(top - lineHeight * static_cast<float>(i)) - 2;
        for (int x = 0; x < 640; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (!isBlack(image->pixel(x, static_cast<int>(kHeight) - y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        ASSERT_GE(last, first) << "line " << i << " drew nothing";
        float measured = renderer->measureText(lines[i], 30);
        EXPECT_NEAR(static_cast<float>(last - first + 1), measured, 0.12f * measured + 4)
            << lines[i];
        EXPECT_GE(first, 99);
    }
}

} // namespace

namespace {

TEST(SdlRendererMappingTest, OutputPixelsMapToDesignPointsWithYUp) {
    auto renderer = engine::SdlRenderer::createHeadless(0.5f);
    ASSERT_NE(renderer, nullptr);
    EXPECT_FLOAT_EQ(renderer->scale(), 0.5f);
    EXPECT_EQ(renderer->outputToDesign(0, 0), engine::Vec2(0, 1136));
    EXPECT_EQ(renderer->outputToDesign(320, 568), engine::Vec2(640, 0));
    EXPECT_EQ(renderer->outputToDesign(160, 142), engine::Vec2(320, 852));
}

} // namespace

namespace {

// A 64 x 64 picture file of one colour, written (or overwritten) at `file`.
void writeFlatPicture(engine::SdlRenderer& renderer, const std::string& file, Color4B color) {
    DrawList list;
    list.addQuad(flatQuad(Rect(0, 0, 64, 64), color));
    ASSERT_TRUE(renderer.renderToFile(list, Rect(0, 0, 64, 64), file, engine::ImageFormat::Png));
}

// The picture file loaded by the renderer, and a quad drawing all of it at a design point.
engine::RefPtr<engine::Texture> loadPicture(engine::SdlRenderer& renderer,
                                            const std::string& file) {
    engine::Renderer::LoadedTexture loaded;
    EXPECT_TRUE(renderer.loadTexture(file, loaded));
    auto texture = engine::makeRef<engine::Texture>("flat.png", file);
    texture->assign(loaded.handle, loaded.width, loaded.height);
    return texture;
}

DrawCommand wholePicture(const engine::Texture& texture, Vec2 at) {
    DrawCommand quad = flatQuad(Rect(at.x, at.y, 64, 64), Color4B{255, 255, 255, 255});
    quad.texture = &texture;
    quad.source = Rect(0, 0, 64, 64);
    return quad;
}

} // namespace

TEST_F(SdlRendererTest, PictureKeepsNoPixelsOnceItsTextureIsMadeAndIsReadAgainAfterAContextLoss) {
    std::string file = path("flat.png");
    writeFlatPicture(*renderer_, file, kRed);
    auto texture = loadPicture(*renderer_, file);
    EXPECT_EQ(renderer_->outputTextures(), 1u) << "the texture is made when the picture loads";
    DrawList list;
    list.addQuad(wholePicture(*texture, {100, 100}));

    // The file changes under the loaded picture: what is drawn is the texture made at load.
    writeFlatPicture(*renderer_, file, kBlue);
    EXPECT_TRUE(near(at(shoot(list), 130, 130), kRed));

    // The context is lost: no pixels were kept, so the picture comes from its file again.
    renderer_->restoreGraphicsState();
    EXPECT_EQ(renderer_->outputTextures(), 0u);
    EXPECT_TRUE(near(at(shoot(list), 130, 130), kBlue));
    EXPECT_EQ(renderer_->outputTextures(), 1u);

    // A file gone by then draws as a missing picture, neither of the old colours.
    renderer_->restoreGraphicsState();
    std::filesystem::remove(file);
    Color4B gone = at(shoot(list), 130, 130);
    EXPECT_FALSE(near(gone, kRed) || near(gone, kBlue));
}

// A picture's pixels go from the decoder straight into its texture, in the texture's layout,
// exactly as SDL's own conversion of the file's pixels has them: no converted copy is made
// beside the decoded one (an opaque picture stays three bytes a pixel until then).
TEST_F(SdlRendererTest, APictureIsConvertedStraightIntoItsTextureAsSdlWouldConvertIt) {
    struct Case {
        const char* name;
        Uint32 format;
        int bytesPerPixel; // as decoded
    };
    for (const Case& c : std::vector<Case>{{"opaque", SDL_PIXELFORMAT_RGB24, 3},
                                           {"see-through", SDL_PIXELFORMAT_RGBA32, 4}}) {
        SCOPED_TRACE(c.name);
        constexpr int kSide = 16;
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, c.format);
        ASSERT_NE(drawn, nullptr);
        for (int y = 0; y < kSide; ++y) {
            auto* row = static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch;
            for (int x = 0; x < kSide * drawn->format->BytesPerPixel; ++x) {
                row[x] = static_cast<Uint8>(x * 37 + y * 11); // alpha from 0 to 255 too
            }
        }
        const std::string file = path(std::string(c.name) + ".png");
        ASSERT_EQ(IMG_SavePNG(drawn, file.c_str()), 0);
        SDL_FreeSurface(drawn);

        SDL_Surface* decoded = engine::decodePicture(file);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->format->BytesPerPixel, c.bytesPerPixel);
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        ASSERT_NE(expected, nullptr);

        engine::Renderer::LoadedTexture loaded;
        ASSERT_TRUE(renderer_->loadTexture(file, loaded));
        SDL_Texture* texture = renderer_->sdlTexture(loaded.handle);
        ASSERT_NE(texture, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            differing +=
                std::memcmp(static_cast<const Uint8*>(pixels) + y * pitch,
                            static_cast<const Uint8*>(expected->pixels) + y * expected->pitch,
                            kSide * 4) != 0;
        }
        SDL_UnlockTexture(texture);
        SDL_FreeSurface(expected);
        EXPECT_EQ(differing, 0) << "rows differing from SDL's conversion";
        renderer_->unloadTexture(loaded.handle);
    }
}

// Through a whole director: a picture no frame shows gives its texture back as another picture
// loads, and draws the same pixels once it is shown again.
TEST(SdlRendererPixelsTest, APictureNoFrameShowsGivesBackItsTextureAsAnotherLoads) {
    constexpr int kSecond = static_cast<int>(engine::TextureCache::kUnshownFrames);
    struct Case {
        const char* name;
        bool shown;    // its sprite is visible at first
        int hideAfter; // frames after which it is hidden (-1: never)
        bool held;     // a node on the screen holds it (else only the cache does)
        bool onScreen; // asked for on the running screen (else before it started)
        int frames;    // frames run before the next picture loads
        bool kept;     // its texture is still there after that load
    };
    for (const Case& c : std::vector<Case>{
             {"shown", true, -1, true, true, kSecond + 5, true},
             {"built hidden, a frame gone by", false, -1, true, true, 2, false},
             {"hidden after being shown, for a moment", true, 1, true, true, kSecond - 5, true},
             {"hidden after being shown, for a second", true, 1, true, true, kSecond + 5, false},
             {"only the cache holds it, from the screen before", true, -1, false, false,
              kSecond + 5, true},
             {"only the cache holds it, from a dialog of this screen, a moment", true, -1, false,
              true, kSecond - 5, true},
             {"only the cache holds it, from a dialog of this screen, a second", true, -1, false,
              true, kSecond + 5, false}}) {
        SCOPED_TRACE(c.name);
        testing_support::EngineHarness::Options options;
        auto headless = engine::SdlRenderer::createHeadless(1);
        ASSERT_NE(headless, nullptr);
        engine::SdlRenderer* renderer = headless.get();
        options.renderer = std::move(headless);
        testing_support::EngineHarness app(std::move(options));
        std::filesystem::create_directories(app.dataDir() + "ja/images");
        writeFlatPicture(*renderer, app.dataDir() + "ja/images/red.png", kRed);
        writeFlatPicture(*renderer, app.dataDir() + "ja/images/blue.png", kBlue);

        auto scene = engine::Scene::create();
        auto makeRed = [&] {
            auto red = engine::Sprite::create("ja/images/red.png");
            red->setAnchorPoint({0, 0});
            red->setPosition(100, 100);
            red->setVisible(c.shown);
            if (c.held) {
                scene->addChild(red);
            }
        };
        if (!c.onScreen) {
            makeRed();
        }
        app.run(scene);
        if (c.onScreen) {
            makeRed();
        }
        ASSERT_EQ(renderer->outputTextures(), 1u);
        for (int frame = 0; frame < c.frames; ++frame) {
            if (frame == c.hideAfter) {
                scene->getChildren().front()->setVisible(false);
            }
            app.frames(1);
        }
        auto blue = engine::Sprite::create("ja/images/blue.png");
        EXPECT_EQ(renderer->outputTextures(), c.kept ? 2u : 1u);
        EXPECT_EQ(renderer->loadedPictures(), 2u) << "both pictures stay loaded";

        if (c.held) {
            // Shown (again): the same red from its file.
            scene->getChildren().front()->setVisible(true);
            app.frames(1);
            EXPECT_EQ(renderer->outputTextures(), 2u);
            std::string file = app.dataDir() + "shot.png";
            ASSERT_TRUE(renderer->renderToFile(app.director().lastDrawList(),
                                               Rect(0, 0, kWidth, kHeight), file,
                                               engine::ImageFormat::Png));
            auto image = engine::SdlImage::load(file);
            ASSERT_TRUE(image);
            EXPECT_TRUE(near(image->pixel(130, static_cast<int>(kHeight) - 130), kRed));
        }
    }
}

// A new screen is built, then the old one fades out before it is drawn: what it built is
// not taken for hidden meanwhile (its pictures would be read again from their files as it
// fades in).
TEST(SdlRendererPixelsTest, WhatANewScreenBuiltKeepsItsTexturesUntilTheScreenIsDrawn) {
    testing_support::EngineHarness::Options options;
    auto headless = engine::SdlRenderer::createHeadless(1);
    ASSERT_NE(headless, nullptr);
    engine::SdlRenderer* renderer = headless.get();
    options.renderer = std::move(headless);
    testing_support::EngineHarness app(std::move(options));
    std::filesystem::create_directories(app.dataDir() + "ja/images");
    writeFlatPicture(*renderer, app.dataDir() + "ja/images/red.png", kRed);
    writeFlatPicture(*renderer, app.dataDir() + "ja/images/blue.png", kBlue);
    app.run(engine::Scene::create());
    app.frames(2);

    auto next = engine::Scene::create();
    next->addChild(engine::Sprite::create("ja/images/red.png"));
    constexpr float kFade = 1;
    app.director().replaceScene(next, kFade, engine::Color3B{0, 0, 0});
    app.frames(20); // the old screen still fading out
    auto blue = engine::Sprite::create("ja/images/blue.png");
    EXPECT_EQ(renderer->outputTextures(), 2u);
}

TEST(SdlRendererScreenshotTest, HeadlessScreenshotsDrawOnTheOutputAtDesignSizeOnly) {
    // At the design's size the output itself is drawn and saved; at another scale a separate
    // design-sized surface is needed, and the picture gets a texture there too.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto renderer = engine::SdlRenderer::createHeadless(scale);
        ASSERT_NE(renderer, nullptr);
        std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("mirumoko-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string picture = (dir / "flat.png").string();
        writeFlatPicture(*renderer, picture, kBlue);
        auto texture = loadPicture(*renderer, picture);
        DrawList list;
        list.addQuad(flatQuad(Rect(0, 0, kWidth, kHeight), kRed));
        list.addQuad(wholePicture(*texture, {10, 10}));

        std::string shot = (dir / "shot.png").string();
        ASSERT_TRUE(renderer->renderToFile(list, Rect(0, 0, kWidth, kHeight), shot,
                                           engine::ImageFormat::Png));
        auto image = engine::SdlImage::load(shot);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width(), static_cast<int>(kWidth));
        EXPECT_EQ(image->height(), static_cast<int>(kHeight));
        EXPECT_TRUE(near(image->pixel(40, static_cast<int>(kHeight) - 40), kBlue));
        EXPECT_TRUE(near(image->pixel(300, 300), kRed));
        EXPECT_EQ(renderer->offscreenTextures(), scale == 1.0f ? 0u : 1u);
        std::filesystem::remove_all(dir);
    }
}

TEST(SdlRendererScreenshotTest, PicturesDecodedAheadForAScreenshotAreTheOnesItDraws) {
    // At scale 2 screenshots draw on a separate design-sized surface, which has textures of
    // its own: preparing decodes the list's pictures for it on another thread.
    auto renderer = engine::SdlRenderer::createHeadless(2);
    ASSERT_NE(renderer, nullptr);
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mirumoko-ahead-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string red = (dir / "red.png").string();
    std::string blue = (dir / "blue.png").string();
    writeFlatPicture(*renderer, red, kRed);
    writeFlatPicture(*renderer, blue, kBlue);
    auto first = loadPicture(*renderer, red);
    auto second = loadPicture(*renderer, blue);
    DrawList list;
    list.addQuad(wholePicture(*first, {10, 10}));
    list.addQuad(wholePicture(*second, {200, 10}));
    ASSERT_TRUE(renderer->hasFont()) << "no Japanese font found";
    engine::TextRun run;
    run.lines = {"ミルモコ", "両"};
    run.fontSize = 30;
    run.lineHeight = renderer->lineHeight(30);
    run.width = renderer->measureText(run.lines[0], 30);
    run.transform.ty = 600;
    list.addText(run);

    renderer->prepareOffscreen(list);
    EXPECT_EQ(renderer->offscreenTextLines(), 2u) << "the text is rendered at once";
    // The second picture is unloaded while it is being decoded: it gets no texture there.
    renderer->unloadTexture(second->handle());
    // Drawn frames make the off-screen textures of what is decoded by then.
    for (int frame = 0; frame < 500 && renderer->offscreenTextures() < 1; ++frame) {
        renderer->render(list);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    renderer->render(list);
    EXPECT_EQ(renderer->offscreenTextures(), 1u);

    // The file changes after it was decoded: the shot draws what was decoded, and the
    // unloaded picture as missing.
    writeFlatPicture(*renderer, red, kBlue);
    std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(
        renderer->renderToFile(list, Rect(0, 0, kWidth, kHeight), shot, engine::ImageFormat::Png));
    auto image = engine::SdlImage::load(shot);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(near(image->pixel(40, static_cast<int>(kHeight) - 40), kRed));
    Color4B gone = image->pixel(230, static_cast<int>(kHeight) - 40);
    EXPECT_FALSE(near(gone, kBlue) || near(gone, kRed));

    // At the design's size the output is the off-screen surface: nothing is decoded again.
    auto atDesignSize = engine::SdlRenderer::createHeadless(1);
    ASSERT_NE(atDesignSize, nullptr);
    auto shown = loadPicture(*atDesignSize, red);
    DrawList one;
    one.addQuad(wholePicture(*shown, {10, 10}));
    atDesignSize->prepareOffscreen(one);
    atDesignSize->render(one);
    EXPECT_EQ(atDesignSize->offscreenTextures(), 0u);
    std::filesystem::remove_all(dir);
}
