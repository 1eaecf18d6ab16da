// Render cost on SDL's software renderer at 1280x720 (what headless tools and machines without a GPU use):
//   BM_Sprites/<count>/<glow>/<path>  the real kinds' sprites (every enemy's, turned at random, and every
//       tower piece, upright; read from content/), plain or with their halos, through the render system; path
//       0 = every shape tessellated, 1 = the shape atlas. ratio_vs_floor: against one blended, tinted,
//       upright textured quad per sprite covering what the sprite draws (its body and halo), sent in one bare
//       SDL_RenderGeometry call in the same run; ratio_vs_body_floor: the same floor with quads of the body's
//       size only; ratio_vs_untinted_floor: the footprint floor with white quads (the cheaper copy untinted
//       atlas cells get).
//   BM_ShapeSize/<pixels>/<path>  one glowing hexagon of that size 2000 times, to choose where the atlas
//       stops paying (ShapeAtlas::kMaxShapePixels).
//   BM_LevelFrame/<enemies>/<path>  a real level (Level 1-3 at its opening camera) drawn with that many
//       enemies in view.
//   BM_StartupFirstFrame  the window game's start (all content, the managers, the first scene) to its
//       first drawn frame, in process.
//   BM_StartupMainMenu  from the start through the splash, frame by frame at 1/60 s, to the first frame
//       where the cover lets the main menu show: splash_seconds is the game time it came at (the splash
//       says 5), ms_per_splash_frame what a frame of the splash cost to draw.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/game_object.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_content.h"
#include "game/map/tilemap_renderer.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/fade_ui.h"
#include "tools/game_app.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The level camera's opening zoom: about 51 pixels a cell at 1280x720.
constexpr float kOrthoSize = 7;

// The pixel format SDL gives a software-rendered window (dummy and X11 drivers alike): blits into it
// from the atlas' ARGB pages have fast paths that an RGBA surface lacks.
constexpr Uint32 kScreenFormat = SDL_PIXELFORMAT_RGB888;

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, kScreenFormat);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

double millisSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The SpriteRenderer fields of every enemy kind (they turn, many of them spinning) and of every piece of
// every tower (they stand upright).
struct Kind {
    ShapeKind shape = ShapeKind::Circle;
    Vec2 size{0.5f, 0.5f};
    Color color, outline;
    float outlineWidth = 0, glowRadius = 0, glowIntensity = 1;
    Color glowColor;
    bool turns = true;
};

void readKinds(const char* folder, bool turns, std::vector<Kind>& kinds) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(std::string(HELIOSTAT_SOURCE_DIR "/content/") + folder))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    World scratch;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& j, const std::string& file) {
        if (!j.is_object()) return;
        if (j.contains("components"))
            for (auto& c : j["components"])
                if (c.value("type", "") == "SpriteRenderer") {
                    auto& s = scratch.createObject("k").addComponent<SpriteRenderer>();
                    Json fields = c;
                    fields.erase("type");
                    Diagnostics diag;
                    readRecord(fields, s, diag, file);
                    kinds.push_back({s.shape(), s.size(), s.color(), s.outlineColor(), s.outlineWidth(),
                                     s.glowRadius(), s.glowIntensity(), s.glowColor(), turns});
                }
        if (j.contains("children"))
            for (auto& c : j["children"])
                walk(c, file);
    };
    for (auto& f : files) {
        std::ifstream in(f);
        walk(Json::parse(in, nullptr, false), f.string());
    }
}

// Enemies and tower pieces in turn, so that both are about half of any count.
std::vector<Kind> realKinds() {
    std::vector<Kind> enemies, towers, kinds;
    readKinds("enemies", true, enemies);
    readKinds("towers", false, towers);
    for (size_t i = 0; i < std::max(enemies.size(), towers.size()); ++i) {
        if (!enemies.empty()) kinds.push_back(enemies[i % enemies.size()]);
        if (!towers.empty()) kinds.push_back(towers[i % towers.size()]);
    }
    return kinds;
}

// A battle-like field of the enemy kinds spread over the view.
struct Field {
    Target target;
    Renderer renderer{target.sdl};
    World world;
    RenderSystem& rs = world.addSystem<RenderSystem>(&renderer);
    std::vector<Rect> footprints, bodies; // in pixels, for the floor
    Field(int n, bool glow, bool atlas) {
        rs.setAutoPresent(false);
        renderer.setShapeAtlas(atlas);
        // Drawn every frame as moving enemies are: standing still they would all go into the frame's
        // back picture, and the case would time a copy.
        renderer.setCachedPictures(false);
        world.createObject("Camera").addComponent<Camera>().setOrthographicSize(kOrthoSize);
        const float ppu = kHeight / (2 * kOrthoSize), halfW = kWidth / 2.0f / ppu, halfH = kOrthoSize;
        const std::vector<Kind> kinds = realKinds();
        Random rnd(42);
        for (int i = 0; i < n; ++i) {
            const Kind& k = kinds[static_cast<size_t>(i) % kinds.size()];
            auto& go = world.createObject("Enemy");
            Vec2 p{rnd.range(-halfW + 0.5f, halfW - 0.5f), rnd.range(-halfH + 0.5f, halfH - 0.5f)};
            go.transform().setPosition2D(p);
            const float turn = rnd.range(0.0f, 360.0f);
            if (k.turns) go.transform().setLocalRotation(turn);
            auto& s = go.addComponent<SpriteRenderer>();
            s.setShape(k.shape);
            s.setSize(k.size);
            s.setColor(k.color);
            s.setOutline(k.outlineWidth, k.outline);
            if (glow) s.setGlow(k.glowRadius, k.glowIntensity, k.glowColor);
            float body = std::max(k.size.x, k.size.y) * ppu;
            float reach = body + 2 * ((glow ? k.glowRadius : 0) * ppu + 1);
            Vec2 c{kWidth / 2.0f + p.x * ppu, kHeight / 2.0f - p.y * ppu};
            footprints.push_back({std::round(c.x - reach / 2), std::round(c.y - reach / 2), std::round(reach),
                                  std::round(reach)});
            bodies.push_back(
                {std::round(c.x - body / 2), std::round(c.y - body / 2), std::round(body), std::round(body)});
        }
        // Settle registration and caches; the atlas bakes a bounded number of coloured cells a frame.
        for (int i = 0; i < 60; ++i)
            world.frame(1 / 60.0f);
    }
};

// Milliseconds for one bare call drawing a blended, tinted, upright textured quad on each rectangle
// (untinted: white quads, which the software renderer copies faster).
double floorMillis(const std::vector<Rect>& quads, bool tinted = true) {
    Target t;
    SDL_Texture* tex = SDL_CreateTexture(t.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 256);
    SDL_SetRenderTarget(t.sdl, tex);
    SDL_SetRenderDrawColor(t.sdl, 255, 255, 255, 160); // every pixel blends
    SDL_RenderClear(t.sdl);
    SDL_SetRenderTarget(t.sdl, nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color tint = tinted ? SDL_Color{230, 120, 200, 255} : SDL_Color{255, 255, 255, 255};
    for (const Rect& r : quads) {
        int b = static_cast<int>(v.size());
        float u = std::min(r.w, 256.0f) / 256.0f, w = std::min(r.h, 256.0f) / 256.0f;
        v.push_back({{r.x, r.y}, tint, {0, 0}});
        v.push_back({{r.right(), r.y}, tint, {u, 0}});
        v.push_back({{r.right(), r.bottom()}, tint, {u, w}});
        v.push_back({{r.x, r.bottom()}, tint, {0, w}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    double best = 1e30;
    for (int rep = 0; rep < 5; ++rep) {
        auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(t.sdl, 0, 0, 0, 255);
        SDL_RenderClear(t.sdl);
        SDL_RenderGeometry(t.sdl, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(t.sdl);
        best = std::min(best, millisSince(t0));
    }
    SDL_DestroyTexture(tex);
    return best;
}

void BM_Sprites(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    const double floorMs = floorMillis(f.footprints), bodyFloorMs = floorMillis(f.bodies),
                 whiteFloorMs = floorMillis(f.footprints, false);
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.world.frame(1 / 60.0f);
        SDL_RenderFlush(f.target.sdl);
        total += millisSince(t0);
        ++frames;
    }
    const double ms = total / std::max(frames, 1);
    state.counters["ratio_vs_floor"] = ms / floorMs;
    state.counters["ratio_vs_body_floor"] = ms / bodyFloorMs;
    state.counters["ratio_vs_untinted_floor"] = ms / whiteFloorMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["triangles"] = f.renderer.stats().triangles;
    state.counters["drawCalls"] = f.renderer.stats().drawCalls;
    state.counters["atlasQuads"] = f.renderer.stats().atlasQuads;
    if (const ShapeAtlas* a = f.renderer.atlas()) {
        state.counters["atlasCells"] = static_cast<double>(a->cellCount());
        state.counters["atlasPages"] = a->pageCount();
    }
    if (const ShapeAtlas* a = f.renderer.maskAtlas()) {
        state.counters["maskCells"] = static_cast<double>(a->cellCount());
        state.counters["maskPages"] = a->pageCount();
    }
    state.counters["bakes"] = f.renderer.stats().atlasBakes;
    double floorPixels = 0;
    for (const Rect& r : f.footprints)
        floorPixels += static_cast<double>(r.w * r.h);
    state.counters["pixels_vs_floor"] = static_cast<double>(f.renderer.stats().atlasPixels) / floorPixels;
}

void BM_ShapeSize(benchmark::State& state) {
    Target t;
    Renderer r(t.sdl);
    r.setShapeAtlas(state.range(1) != 0);
    const float px = static_cast<float>(state.range(0));
    ShapeStyle s;
    s.fill = Color::fromRgba(0xD42A5EFF);
    s.outline = Color::fromRgba(0xB46BFFFF);
    s.outlineWidth = px * 0.12f;
    s.glowRadius = px * 0.3f;
    s.glowIntensity = 0.9f;
    Random rnd(7);
    std::vector<Vec2> at;
    for (int i = 0; i < 2000; ++i)
        at.push_back({rnd.range(0.0f, float(kWidth)), rnd.range(0.0f, float(kHeight))});
    for (auto _ : state) {
        for (Vec2 p : at)
            r.drawShape(ShapeKind::Hexagon, Rect{p.x - px / 2, p.y - px / 2, px, px}, s);
        r.flush();
        SDL_RenderFlush(t.sdl);
    }
    state.counters["atlasQuads"] = r.stats().atlasQuads;
    r.resetStats();
}

// A level session with n enemies of every kind in the opening view, time standing still.
struct LevelField {
    Target target;
    Renderer renderer{target.sdl};
    tools::GameSession session;
    std::unique_ptr<tools::LevelRun> run;
    RenderSystem* rs = nullptr;
    bool ok = false;
    LevelField(int n, bool atlas) {
        renderer.setShapeAtlas(atlas);
        tools::GameSetupOptions o;
        o.scratchDataDir = true;
        Diagnostics diag;
        if (!session.start(o, diag)) return;
        World& world = session.world();
        rs = world.getSystem<RenderSystem>();
        if (!rs) rs = &world.addSystem<RenderSystem>(nullptr);
        rs->setAutoPresent(false);
        // Drawn in the game's order: the map's shadows over the units, the weather over the map.
        if (auto* layers = session.assets().find<SortingLayerList>("render/sorting_layers.json"))
            rs->setSortingLayers(layers->layers);
        const auto* group = session.findLevelGroup("Level 1-3");
        std::string error;
        run = std::make_unique<tools::LevelRun>(session);
        if (!group || !run->load(*group, 0, error)) return;
        Camera& camera = tools::EnsureLevelCamera(world);
        camera.setScreenSize({float(kWidth), float(kHeight)});
        // Enemies walk on the map, so they are spread over the part of the view the map covers (beyond
        // its edge the still strips and the backdrop stay in the frame's back picture).
        Rect view = camera.worldView();
        for (auto* t : world.findObjectsOfType<game::TilemapRenderer>())
            if (Rect b; t->gameObject().name() == "GroundTilemap" && t->worldBounds(b) && b.overlaps(view))
                view = view.intersect(b);
        auto* content = world.getSystem<game::GameContent>();
        const TemplateLibrary* lib = content ? content->templates() : nullptr;
        if (!lib) return;
        std::vector<std::string> kinds;
        for (auto& name : lib->names())
            if (name.rfind("enemies/", 0) == 0 && name.find('/', 8) == std::string::npos)
                kinds.push_back(name);
        Random rnd(3);
        for (int i = 0; i < n && !kinds.empty(); ++i) {
            GameObject* e = lib->instantiate(kinds[static_cast<size_t>(i) % kinds.size()], world);
            if (!e) continue;
            e->transform().setPosition2D({rnd.range(view.x + 0.5f, view.right() - 0.5f),
                                          rnd.range(view.y + 0.5f, view.bottom() - 0.5f)});
        }
        rs->setRenderer(&renderer);
        for (int i = 0; i < 60; ++i)
            rs->drawFrame(); // bakes what the atlas needs
        ok = true;
    }
};

void BM_LevelFrame(benchmark::State& state) {
    LevelField f(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!f.ok) {
        state.SkipWithError("Level 1-3 could not be set up");
        return;
    }
    for (auto _ : state) {
        f.rs->drawFrame();
        SDL_RenderFlush(f.target.sdl);
    }
    state.counters["drawn"] = f.rs->drawnCount();
    state.counters["triangles"] = f.renderer.stats().triangles;
    state.counters["atlasQuads"] = f.renderer.stats().atlasQuads;
    state.counters["drawCalls"] = f.renderer.stats().drawCalls;
    state.counters["cachedPaints"] = f.renderer.stats().cachedPaints;
    state.counters["cachedCopies"] = f.renderer.stats().cachedCopies;
    state.counters["bakes"] = f.renderer.stats().atlasBakes;
    state.counters["atlasPixels_vs_screen"] =
        static_cast<double>(f.renderer.stats().atlasPixels) / (double(kWidth) * kHeight);
    f.rs->setRenderer(nullptr);
}

struct Startup {
    Target target;
    Renderer renderer{target.sdl};
    tools::GameApp app;
};

void BM_StartupFirstFrame(benchmark::State& state) {
    std::unique_ptr<Startup> last;
    for (auto _ : state) {
        state.PauseTiming(); // tearing the previous game down is not start-up
        last.reset();
        state.ResumeTiming();
        auto s = std::make_unique<Startup>();
        tools::GameAppOptions o;
        o.scratchDataDir = true;
        Diagnostics diag;
        if (!s->app.start(s->renderer, o, diag)) {
            state.SkipWithError("the game did not start");
            return;
        }
        s->app.frame(1 / 60.0f, kWidth, kHeight);
        SDL_RenderFlush(s->target.sdl);
        last = std::move(s);
    }
}

void BM_StartupMainMenu(benchmark::State& state) {
    double splashSeconds = 0, perFrame = 0;
    for (auto _ : state) {
        Startup s;
        tools::GameAppOptions o;
        o.scratchDataDir = true;
        Diagnostics diag;
        if (!s.app.start(s.renderer, o, diag)) {
            state.SkipWithError("the game did not start");
            return;
        }
        const auto* screen = game::ScreenVFXManager::Instance();
        int frames = 0;
        auto t0 = std::chrono::steady_clock::now();
        while (frames < 60 * 20) {
            s.app.frame(1 / 60.0f, kWidth, kHeight);
            SDL_RenderFlush(s.target.sdl);
            ++frames;
            if (frames > 1 && screen && screen->fadeVFX && screen->fadeVFX->FadeAlpha() < 1) break;
        }
        perFrame = millisSince(t0) / frames;
        splashSeconds = frames / 60.0; // the game time that frame shows
    }
    state.counters["splash_seconds"] = splashSeconds;
    state.counters["ms_per_splash_frame"] = perFrame;
}

BENCHMARK(BM_Sprites)
    ->ArgNames({"count", "glow", "atlas"})
    ->Args({1000, 0, 0})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({10000, 0, 0})
    ->Args({10000, 0, 1})
    ->Args({10000, 1, 0})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeSize)
    ->ArgNames({"px", "atlas"})
    ->ArgsProduct({{16, 48, 96, 160, 256}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"enemies", "atlas"})
    ->ArgsProduct({{0, 250, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace hs
