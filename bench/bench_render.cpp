// Render cost: N sprites a frame through the render system (collect, sort, cull, build, batch) beside one
// bare SDL_RenderGeometry call of exactly the triangles it sends, both on the software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace hs {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// A battle-like field: n small neon sprites of a few kinds spread over the view (10 units high).
struct Field {
    Target target;
    Renderer renderer{target.sdl};
    World world;
    RenderSystem& rs = world.addSystem<RenderSystem>(&renderer);
    Field(int n, bool glow) {
        rs.setAutoPresent(false);
        world.createObject("Camera").addComponent<Camera>().setOrthographicSize(5);
        Random rnd(42);
        const ShapeKind kinds[] = {ShapeKind::Square, ShapeKind::Hexagon, ShapeKind::Diamond,
                                   ShapeKind::Triangle};
        for (int i = 0; i < n; ++i) {
            auto& go = world.createObject("Enemy");
            go.transform().setPosition2D({rnd.range(-8.5f, 8.5f), rnd.range(-4.7f, 4.7f)});
            go.transform().setLocalRotation(rnd.range(0.0f, 360.0f));
            auto& s = go.addComponent<SpriteRenderer>();
            s.setShape(kinds[i % 4]);
            s.setSize({0.12f, 0.12f});
            s.setColor(Color{rnd.value(), rnd.value(), 1, 1});
            if (glow) s.setGlow(0.05f, 0.8f);
        }
        world.frame(1 / 60.0f); // settle registration and caches
    }
};

void BM_RenderSystemSprites(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        f.world.frame(1 / 60.0f);
        SDL_RenderFlush(f.target.sdl);
    }
    state.counters["drawCalls"] = f.renderer.stats().drawCalls;
    state.counters["triangles"] = f.renderer.stats().triangles;
}

void BM_BareRenderGeometry(benchmark::State& state) {
    // The same frame's triangles, captured once, then sent in one call per frame.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Target target;
    {
        Field f(static_cast<int>(state.range(0)), state.range(1) != 0);
        f.renderer.setCapture(&vertices, &indices);
        f.world.frame(1 / 60.0f);
        f.renderer.setCapture(nullptr, nullptr);
    }
    // One call has one blend mode: normal alpha (the halos are additive in the render system's runs).
    SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.sdl, 0, 0, 0, 255);
        SDL_RenderClear(target.sdl);
        SDL_RenderGeometry(target.sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(target.sdl);
    }
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}

// The same triangles again, but one bare call per run with that run's blend mode: the least SDL needs to
// draw what the render system draws, since a call has one blend mode.
void BM_BareRenderGeometryRuns(benchmark::State& state) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Renderer::CapturedRun> runs;
    Target target;
    {
        Field f(static_cast<int>(state.range(0)), state.range(1) != 0);
        f.renderer.setCapture(&vertices, &indices, &runs);
        f.world.frame(1 / 60.0f);
        f.renderer.setCapture(nullptr, nullptr);
    }
    std::vector<std::vector<int>> local(runs.size());
    for (size_t r = 0; r < runs.size(); ++r)
        for (int i = 0; i < runs[r].indexCount; ++i)
            local[r].push_back(indices[size_t(runs[r].firstIndex + i)] - runs[r].firstVertex);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.sdl, 0, 0, 0, 255);
        SDL_RenderClear(target.sdl);
        for (size_t r = 0; r < runs.size(); ++r) {
            SDL_SetRenderDrawBlendMode(
                target.sdl, runs[r].blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(target.sdl, nullptr, vertices.data() + runs[r].firstVertex,
                               runs[r].vertexCount, local[r].data(), runs[r].indexCount);
        }
        SDL_RenderFlush(target.sdl);
    }
    state.counters["calls"] = static_cast<double>(runs.size());
}

// Second argument: sprites with an additive halo (0 = plain).
BENCHMARK(BM_RenderSystemSprites)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRenderGeometry)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRenderGeometryRuns)->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hs
