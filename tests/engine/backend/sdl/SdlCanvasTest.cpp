#include "engine/backend/sdl/SdlCanvas.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr engine::Size kDesign{640, 1136};
constexpr std::uint32_t kPicture = 1;
constexpr std::uint32_t kMarker = 0xFF00FF00; // opaque green, ARGB

// A quad of the picture over `r`, turned `degrees` about its centre.
DrawCommand picture(const engine::Texture& texture, Rect r, float degrees = 0,
                    std::uint8_t alpha = 255) {
    DrawCommand quad;
    quad.texture = &texture;
    const Vec2 centre{r.midX(), r.midY()};
    const Vec2 corners[4] = {
        {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    const float turn = degrees * 3.14159265f / 180;
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - centre.x;
        const float dy = corners[i].y - centre.y;
        quad.corners[i] = {centre.x + dx * std::cos(turn) + dy * std::sin(turn),
                           centre.y - dx * std::sin(turn) + dy * std::cos(turn)};
        quad.colors[i] = Color4B{255, 255, 255, alpha};
    }
    return quad;
}

DrawCommand flat(Rect r, Color4B color) {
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

// A canvas on a software surface the size of the design at `scale`, with one picture: a
// pattern fine enough that a copy sampled a pixel off shows it.
class Canvas {
public:
    explicit Canvas(float scale) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(std::lround(kDesign.width * scale)),
            static_cast<int>(std::lround(kDesign.height * scale)), 32, SDL_PIXELFORMAT_ARGB8888);
        canvas_ = std::make_unique<engine::SdlCanvas>(SDL_CreateSoftwareRenderer(surface_),
                                                      surface_, pictures_, font_);
        SDL_Surface* pattern =
            SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<std::uint32_t*>(pattern->pixels);
        for (int y = 0; y < pattern->h; ++y) {
            for (int x = 0; x < pattern->w; ++x) {
                pixels[y * pattern->pitch / 4 + x] =
                    0xFF000000u | static_cast<std::uint32_t>((x * 37) % 256) << 16 |
                    static_cast<std::uint32_t>((y * 53) % 256) << 8 |
                    static_cast<std::uint32_t>(((x + y) * 29) % 256);
            }
        }
        pictures_.emplace(kPicture, engine::SdlPicture{"pattern.png"});
        canvas_->makeTexture(kPicture, pattern, "pattern.png");
        SDL_FreeSurface(pattern);
        texture_.assign(kPicture, 97, 61);
    }

    engine::SdlCanvas& operator*() { return *canvas_; }
    engine::SdlCanvas* operator->() { return canvas_.get(); }
    const engine::Texture& texture() const { return texture_; }
    std::uint32_t& pixel(int x, int y) {
        SDL_RenderFlush(canvas_->renderer());
        return static_cast<std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }
    std::vector<std::uint32_t> pixels() {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                out.push_back(pixel(x, y));
            }
        }
        return out;
    }

private:
    engine::SdlPictures pictures_;
    engine::SdlFont font_;
    SDL_Surface* surface_ = nullptr; // the canvas's
    std::unique_ptr<engine::SdlCanvas> canvas_;
    engine::Texture texture_{"pattern.png", "pattern.png"};
};

struct ChangeCase {
    const char* name;
    float scale;
};

class SdlCanvasChangesTest : public ::testing::TestWithParam<ChangeCase> {};

// A frame drawn over the one before it, where only a few quads changed, has the pixels of the
// same frame drawn whole; what lies outside the changed areas is not drawn again.
TEST_P(SdlCanvasChangesTest, DrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    const float scale = GetParam().scale;
    Canvas kept(scale);
    ASSERT_TRUE(kept->keepFrames());
    const engine::Texture& texture = kept.texture();

    auto frame = [&](float step) {
        DrawList list;
        list.addQuad(flat(Rect(0, 0, 640, 1136), Color4B{40, 60, 80, 255}));
        // Still pictures under the moving ones: one stretched, one at its own size.
        list.addQuad(picture(texture, Rect(60, 150, 300, 500)));
        list.addQuad(picture(texture, Rect(80, 180, 97, 61)));
        // The moving ones: an upright picture scaled up, a turned one fading, a flat square
        // inside a clip.
        list.addQuad(picture(texture, Rect(100 + step, 200, 150, 90)));
        list.addQuad(picture(texture, Rect(300, 500 + step, 120, 80), 20 + step, 180));
        list.pushClip(Rect(50, 700, 200, 200));
        list.addQuad(flat(Rect(40 + step, 690, 80, 80), Color4B{250, 200, 10, 200}));
        list.popClip();
        list.addQuad(picture(texture, Rect(400, 900, 97, 61), 0, 128));
        return list;
    };

    DrawList shown = frame(0);
    kept->draw(shown, kDesign);
    // A pixel far from every change, which a partial frame leaves as it is.
    const int farX = static_cast<int>(600 * scale);
    const int farY = static_cast<int>((1136 - 1100) * scale);
    kept.pixel(farX, farY) = kMarker;
    for (float step : {7.3f, 12.0f, 31.5f}) {
        const DrawList next = frame(step);
        EXPECT_TRUE(kept->drawChanges(next, shown, kDesign));
        Canvas whole(scale);
        whole->draw(next, kDesign);
        std::vector<std::uint32_t> expected = whole.pixels();
        expected[static_cast<size_t>(farY) * static_cast<size_t>(std::lround(640 * scale)) +
                 static_cast<size_t>(farX)] = kMarker;
        EXPECT_TRUE(kept.pixels() == expected) << "step " << step;
        shown = next;
    }
    // The same list again changes nothing.
    EXPECT_FALSE(kept->drawChanges(shown, shown, kDesign));
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlCanvasChangesTest,
                         ::testing::Values(ChangeCase{"designSize", 1.0f},
                                           ChangeCase{"smaller", 0.5f},
                                           ChangeCase{"uneven", 0.73f}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
