// Drawing 2,000 sprites of one 64 x 64 picture on the software renderer: through the engine
// (the scene's draw list, then SdlRenderer::render) against the same quads sent straight to
// SDL from precomputed positions, both as one geometry call per sprite and as SDL's own turned
// copies. The engine should cost at most 1.25 times the fastest direct path; the side-by-side
// benchmark reports the ratio as "x_fastest".
#include "engine/audio/SilentAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 2000;
constexpr float kPi = 3.14159265f;

struct Placement {
    float x, y, degrees;
    std::uint8_t opacity;
};

// The same scattered sprites for every benchmark: a quarter upright, the rest turned.
std::vector<Placement> placements() {
    engine::Random random(2024);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        Placement p;
        p.x = random.unit() * 640;
        p.y = random.unit() * 1136;
        p.degrees = i % 4 == 0 ? 0 : random.unit() * 360;
        p.opacity = static_cast<std::uint8_t>(64 + random.below(192));
        out.push_back(p);
    }
    return out;
}

// The bench thread's processor time, in seconds: the ratios measured side by side should not
// depend on what else the machine runs.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string scratchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "mirumoko-render-bench";
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// The 64 x 64 picture, drawn by the renderer itself: a gradient square.
std::string makePicture(engine::SdlRenderer& renderer, const std::string& dir) {
    engine::DrawCommand quad;
    quad.corners[0] = {0, 0};
    quad.corners[1] = {64, 0};
    quad.corners[2] = {64, 64};
    quad.corners[3] = {0, 64};
    quad.colors[0] = {255, 80, 80, 255};
    quad.colors[1] = {80, 255, 80, 255};
    quad.colors[2] = {80, 80, 255, 255};
    quad.colors[3] = {255, 255, 80, 255};
    engine::DrawList list;
    list.addQuad(quad);
    std::string path = dir + "sprite.png";
    renderer.renderToFile(list, engine::Rect(0, 0, 64, 64), path, engine::ImageFormat::Png);
    return path;
}

struct BenchEngine {
    std::string dir = scratchFolder();
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(1);
    engine::SilentAudio audio;
    engine::FileUtils files{{dir}, dir};
    engine::Preferences preferences{dir + "preferences.plist"};
    engine::ManualWallClock clock{0};
    engine::Random random{1};
    std::string picture = makePicture(*renderer, dir);
    engine::Director director{{*renderer, audio, files, preferences, clock, random}};
};

void BM_Direct2000SpritesGeometry(benchmark::State& state) {
    BenchEngine bench;
    auto texture = bench.director.textures().addImage(bench.picture);
    SDL_Renderer* sdl = bench.renderer->sdlRenderer();
    SDL_Texture* tex = bench.renderer->sdlTexture(texture->handle());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);

    // Every corner worked out once, in output pixels (y down).
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Placement& p : placements()) {
        float radians = p.degrees * kPi / 180;
        float c = std::cos(radians);
        float s = std::sin(radians);
        const float corner[4][2] = {{-32, 32}, {32, 32}, {32, -32}, {-32, -32}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            // Clockwise on screen is clockwise with y down as well.
            v.position.x = p.x + corner[k][0] * c - corner[k][1] * s;
            v.position.y = (1136 - p.y) + corner[k][0] * s + corner[k][1] * c;
            v.color = SDL_Color{255, 255, 255, p.opacity};
            v.tex_coord = SDL_FPoint{uv[k][0], uv[k][1]};
            vertices.push_back(v);
        }
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + k);
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        // One call per sprite, as a sprite-at-a-time renderer would make them.
        for (int i = 0; i < kSprites; ++i) {
            SDL_RenderGeometry(sdl, tex, vertices.data(), static_cast<int>(vertices.size()),
                               &indices[static_cast<size_t>(i) * 6], 6);
        }
        SDL_RenderFlush(sdl);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// One frame of the sprites as SDL's own turned copies.
void drawCopyEx(SDL_Renderer* sdl, SDL_Texture* tex, const std::vector<Placement>& all) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Placement& p : all) {
        SDL_FRect target{p.x - 32, (1136 - p.y) - 32, 64, 64};
        SDL_SetTextureAlphaMod(tex, p.opacity);
        SDL_RenderCopyExF(sdl, tex, nullptr, &target, p.degrees, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(sdl);
}

void BM_Direct2000SpritesCopyEx(benchmark::State& state) {
    BenchEngine bench;
    auto texture = bench.director.textures().addImage(bench.picture);
    SDL_Renderer* sdl = bench.renderer->sdlRenderer();
    SDL_Texture* tex = bench.renderer->sdlTexture(texture->handle());
    std::vector<Placement> all = placements();
    for (auto _ : state) {
        drawCopyEx(sdl, tex, all);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_Engine2000Sprites(benchmark::State& state) {
    BenchEngine bench;
    auto scene = engine::Scene::create();
    for (const Placement& p : placements()) {
        auto sprite = engine::Sprite::create(bench.picture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.degrees);
        sprite->setOpacity(p.opacity);
        scene->addChild(sprite);
    }
    bench.director.runWithScene(scene);
    bench.director.mainLoop(1.0f / 60);
    for (auto _ : state) {
        // The same list as the frame before would not be drawn again: every frame is drawn.
        bench.director.requestRedraw();
        bench.director.mainLoop(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// The engine and both direct paths timed in turn within each iteration, so the ratios come
// from one run under the same conditions; the benchmark repeats and reports the median. The
// figure to hold to the goal is "x_fastest": the engine against whichever direct path was
// faster in that run.
void BM_EngineVersusDirect(benchmark::State& state) {
    BenchEngine bench;
    auto scene = engine::Scene::create();
    const std::vector<Placement> all = placements();
    for (const Placement& p : all) {
        auto sprite = engine::Sprite::create(bench.picture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.degrees);
        sprite->setOpacity(p.opacity);
        scene->addChild(sprite);
    }
    bench.director.runWithScene(scene);
    bench.director.mainLoop(1.0f / 60);
    // The corners exactly as the engine computed them, turned into output pixels once.
    const engine::DrawList& drawn = bench.director.lastDrawList();
    std::vector<SDL_Vertex> vertices;
    for (const engine::DrawCommand& quad : drawn.commands()) {
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            v.position = SDL_FPoint{quad.corners[k].x, 1136 - quad.corners[k].y};
            v.color =
                SDL_Color{quad.colors[k].r, quad.colors[k].g, quad.colors[k].b, quad.colors[k].a};
            v.tex_coord = SDL_FPoint{uv[k][0], uv[k][1]};
            vertices.push_back(v);
        }
    }
    SDL_Renderer* sdl = bench.renderer->sdlRenderer();
    SDL_Texture* tex = bench.renderer->sdlTexture(drawn.commands().front().texture->handle());
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};

    double engineSeconds = 0;
    double geometrySeconds = 0;
    double copyExSeconds = 0;
    for (auto _ : state) {
        bench.director.requestRedraw();
        const double t0 = threadSeconds();
        bench.director.mainLoop(1.0f / 60);
        const double t1 = threadSeconds();
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (size_t i = 0; i < vertices.size(); i += 4) {
            SDL_RenderGeometry(sdl, tex, &vertices[i], 4, indices, 6);
        }
        SDL_RenderFlush(sdl);
        const double t2 = threadSeconds();
        drawCopyEx(sdl, tex, all);
        const double t3 = threadSeconds();
        engineSeconds += t1 - t0;
        geometrySeconds += t2 - t1;
        copyExSeconds += t3 - t2;
    }
    SDL_SetTextureAlphaMod(tex, 255);
    const double frames = static_cast<double>(state.iterations());
    const double fastest = std::min(geometrySeconds, copyExSeconds);
    state.counters["engine_ms"] = engineSeconds / frames * 1e3;
    state.counters["geometry_ms"] = geometrySeconds / frames * 1e3;
    state.counters["copyex_ms"] = copyExSeconds / frames * 1e3;
    state.counters["x_geometry"] = geometrySeconds > 0 ? engineSeconds / geometrySeconds : 0;
    state.counters["x_fastest"] = fastest > 0 ? engineSeconds / fastest : 0;
}

// The puzzle's fever glows: two 240-point fades the height of the screen, yellow at 100 of 255
// on one edge and clear on the other, drawn by the renderer (filled strips) against the same
// quads as shaded triangles straight to SDL, the way they were drawn before. Both in each
// iteration; "x_triangles" is the renderer's time over the triangles'. Goal: well under one
// millisecond for the pair.
void BM_FeverGlows(benchmark::State& state) {
    BenchEngine bench;
    engine::DrawList list;
    for (int i = 0; i < 2; ++i) {
        const float left = i == 0 ? 0.0f : 400.0f;
        engine::DrawCommand glow;
        glow.corners[0] = {left, 0};
        glow.corners[1] = {left + 240, 0};
        glow.corners[2] = {left + 240, 1136};
        glow.corners[3] = {left, 1136};
        const engine::Color4B strong{255, 255, 0, 100};
        const engine::Color4B clear{255, 255, 0, 0};
        const engine::Color4B& a = i == 0 ? strong : clear;
        const engine::Color4B& b = i == 0 ? clear : strong;
        glow.colors[0] = a;
        glow.colors[1] = b;
        glow.colors[2] = b;
        glow.colors[3] = a;
        list.addQuad(glow);
    }
    SDL_Renderer* sdl = bench.renderer->sdlRenderer();
    std::vector<SDL_Vertex> vertices;
    for (const engine::DrawCommand& quad : list.commands()) {
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            v.position = SDL_FPoint{quad.corners[k].x, 1136 - quad.corners[k].y};
            v.color =
                SDL_Color{quad.colors[k].r, quad.colors[k].g, quad.colors[k].b, quad.colors[k].a};
            v.tex_coord = SDL_FPoint{0, 0};
            vertices.push_back(v);
        }
    }
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    double rendererSeconds = 0;
    double triangleSeconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        bench.renderer->render(list);
        const double t1 = threadSeconds();
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < vertices.size(); i += 4) {
            SDL_RenderGeometry(sdl, nullptr, &vertices[i], 4, indices, 6);
        }
        SDL_RenderFlush(sdl);
        const double t2 = threadSeconds();
        rendererSeconds += t1 - t0;
        triangleSeconds += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["renderer_ms"] = rendererSeconds / frames * 1e3;
    state.counters["triangles_ms"] = triangleSeconds / frames * 1e3;
    state.counters["x_triangles"] = triangleSeconds > 0 ? rendererSeconds / triangleSeconds : 0;
}

BENCHMARK(BM_Direct2000SpritesGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct2000SpritesCopyEx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine2000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeverGlows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineVersusDirect)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
