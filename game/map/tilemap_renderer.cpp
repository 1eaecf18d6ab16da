// The neon tile looks. Sizes are in world units (one cell is 1); per-cell variety comes from a hash of the
// cell, so the picture is the same every frame and in every screenshot.
#include "game/map/tilemap_renderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/render/backdrop_renderer.h"
#include "engine/render/renderer.h"
#include "game/core/game_content.h"
#include "game/map/map_style.h"
#include "game/map/tilemap.h"

namespace hs::game {

namespace {

using namespace map_style;

uint32_t cellHash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}
// A number in [0, 1) from bits of the hash.
// Only six 5-bit groups fit in 32 bits; later draws rehash instead of shifting past the width.
float cellRandom(uint32_t h, int k) {
    while (k >= 6) {
        h = h * 0x9E3779B1u + 0x7F4A7C15u;
        h ^= h >> 16;
        k -= 6;
    }
    return static_cast<float>((h >> (k * 5)) & 31u) / 32.0f;
}

struct Painter {
    const RenderContext& ctx;

    ShapeStyle style(Color fill, Color outline = Color::clear(), float outlineWidth = 0, float glow = 0,
                     float intensity = 1) const {
        ShapeStyle s;
        s.fill = fill;
        s.outline = outline;
        s.outlineWidth = outlineWidth * ctx.pixelsPerUnit;
        s.glowRadius = glow * ctx.pixelsPerUnit;
        s.glowIntensity = intensity;
        return s;
    }
    Affine2 at(Vec2 centre, Vec2 size, float rotation = 0) const {
        return ctx.worldToScreen * Affine2::trs(centre, rotation, size);
    }
    void shape(ShapeKind kind, Vec2 centre, Vec2 size, const ShapeStyle& s, float rotation = 0) const {
        ctx.renderer.drawShape(kind, at(centre, size, rotation), s);
    }
    void line(Vec2 a, Vec2 b, float width, Color color) const {
        ctx.renderer.drawLine(ctx.worldToScreen.apply(a), ctx.worldToScreen.apply(b),
                              width * ctx.pixelsPerUnit, color, BlendMode::Additive);
    }
};

void drawGround(const Painter& p, Vec2 c, uint32_t h) {
    // A slight change of brightness from cell to cell keeps large fields from looking flat.
    float k = 0.9f + 0.2f * cellRandom(h, 5);
    Color fill{kGround.r * k, kGround.g * k, kGround.b * k, 1};
    p.shape(ShapeKind::Square, c, {0.96f, 0.96f}, p.style(fill, kGroundEdge, 0.02f));
}

void drawGold(const Painter& p, Vec2 c, uint32_t h) {
    drawGround(p, c, h);
    const Vec2 nuggets[3] = {{-0.17f, -0.11f}, {0.17f, -0.13f}, {0.0f, 0.15f}};
    const float sizes[3] = {0.26f, 0.22f, 0.32f};
    for (int i = 0; i < 3; ++i) {
        Vec2 jitter{(cellRandom(h, i) - 0.5f) * 0.08f, (cellRandom(h, i + 3) - 0.5f) * 0.08f};
        p.shape(ShapeKind::Diamond, c + nuggets[i] + jitter, {sizes[i], sizes[i] * 1.2f},
                p.style(kGold, kGoldEdge, 0.025f, 0.12f, 0.8f));
    }
}

void drawCrystal(const Painter& p, Vec2 c, uint32_t h) {
    drawGround(p, c, h);
    float tilt = (cellRandom(h, 1) - 0.5f) * 20.0f;
    p.shape(ShapeKind::Crystal, c + Vec2{0.06f, 0.03f}, {0.5f, 0.62f},
            p.style(kCrystal, kCrystalEdge, 0.03f, 0.18f, 0.9f), tilt);
    p.shape(ShapeKind::Crystal, c + Vec2{-0.22f, -0.17f}, {0.24f, 0.3f},
            p.style(kCrystal, kCrystalEdge, 0.02f, 0.1f, 0.7f), tilt - 25.0f);
}

// Neighbouring hills join into one ridge: a side is drawn (inset, with a bright edge and a cliff below)
// only where the next cell is not a hill.
struct HillSides {
    bool left, right, up, down;
};

void rect(const Painter& p, float x0, float y0, float x1, float y1, Color fill) {
    p.shape(ShapeKind::Square, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {x1 - x0, y1 - y0}, p.style(fill));
}

void drawHill(const Painter& p, Vec2 c, HillSides open) {
    const float e = 0.07f, cliff = 0.12f;
    float x0 = c.x - 0.5f + (open.left ? e : 0), x1 = c.x + 0.5f - (open.right ? e : 0);
    float y0 = c.y - 0.5f + (open.down ? e + cliff : 0), y1 = c.y + 0.5f - (open.up ? e : 0);
    if (open.down) {
        rect(p, x0 + 0.05f, c.y - 0.5f - 0.06f, x1 + 0.05f, y0 - cliff * 0.5f, kHillShadow);
        rect(p, x0, y0 - cliff, x1, y0, kHillSide);
    }
    rect(p, x0, y0, x1, y1, kHillTop);
    // Bright rims along the open sides, with a soft halo.
    auto rim = [&](Vec2 a, Vec2 b) {
        p.line(a, b, 0.12f, kHillEdge.withAlpha(0.12f));
        p.line(a, b, 0.035f, kHillEdge);
    };
    if (open.up) rim({x0, y1}, {x1, y1});
    if (open.left) rim({x0, y0}, {x0, y1});
    if (open.right) rim({x1, y0}, {x1, y1});
    if (open.down) {
        rim({x0, y0}, {x1, y0});
        p.line({x0, y0 - cliff}, {x1, y0 - cliff}, 0.02f, kHillEdge.withAlpha(0.35f));
    }
}

void drawSea(const Painter& p, Vec2 c) {
    p.shape(ShapeKind::Square, c, {1.0f, 1.0f}, p.style(kSea));
}

void drawSeaWaves(const Painter& p, Vec2 c, uint32_t h, float t) {
    for (int i = 0; i < 2; ++i) {
        float phase = cellRandom(h, i) * 6.28f;
        float y = c.y + (i == 0 ? 0.18f : -0.16f) + (cellRandom(h, i + 2) - 0.5f) * 0.1f;
        float x = c.x + (cellRandom(h, i + 4) - 0.5f) * 0.3f;
        float shimmer = 0.55f + 0.45f * std::sin(t * 1.3f + phase);
        p.line({x - 0.18f, y}, {x + 0.18f, y}, 0.035f, kSeaWave.withAlpha(kSeaWave.a * shimmer));
    }
}

void drawBroken(const Painter& p, Vec2 c, uint32_t h) {
    p.shape(ShapeKind::Square, c, {0.96f, 0.96f}, p.style(kBroken, kCrack.withAlpha(0.22f), 0.02f));
    // Two cracks from the middle out to the edges, zigzagging.
    Vec2 mid = c + Vec2{(cellRandom(h, 0) - 0.5f) * 0.3f, (cellRandom(h, 1) - 0.5f) * 0.3f};
    for (int k = 0; k < 2; ++k) {
        float angle = (cellRandom(h, 2 + k) + static_cast<float>(k) * 0.5f) * 6.2832f;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        Vec2 side{-dir.y, dir.x};
        Vec2 a = mid;
        for (int s = 1; s <= 3; ++s) {
            float wobble = (cellRandom(h, 4 + k * 3 + s) - 0.5f) * 0.16f;
            Vec2 b = mid + dir * (0.15f * static_cast<float>(s)) + side * wobble;
            p.line(a, b, 0.04f - 0.008f * static_cast<float>(s), kCrack);
            a = b;
        }
    }
}

void drawSpawner(const Painter& p, Vec2 c) {
    p.shape(ShapeKind::Square, c, {0.96f, 0.96f}, p.style(kSpawner, kSpawnerRing.withAlpha(0.3f), 0.02f));
}

void drawSpawnerPulse(const Painter& p, Vec2 c, uint32_t h, float t) {
    float pulse = 0.5f + 0.5f * std::sin(t * 3.0f + cellRandom(h, 0) * 6.28f);
    float size = 0.58f + 0.14f * pulse;
    p.shape(ShapeKind::Ring, c, {size, size},
            p.style(kSpawnerRing.withAlpha(0.55f + 0.45f * pulse), Color::clear(), 0, 0.12f + 0.1f * pulse,
                    0.9f));
    p.shape(ShapeKind::Hexagram, c, {0.3f, 0.3f},
            p.style(kSpawnerRing.withAlpha(0.7f), Color::clear(), 0, 0.06f), t * 20.0f);
}

} // namespace

Tilemap* TilemapRenderer::tilemap() const {
    return gameObject().getComponent<Tilemap>();
}

namespace {
constexpr const char* kBackdropTemplate = "render/backdrops/MapBackdrop";
}

void TilemapRenderer::start() {
    // One field for the whole world: the first map layer to start makes it, beside itself.
    if (world().findObjectOfType<BackdropRenderer>(true)) return;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (!library || !library->has(kBackdropTemplate)) return;
    library->instantiate(kBackdropTemplate, world(), transform().parent());
}

BackdropRenderer* TilemapRenderer::siblingBackdrop(Rect& area) const {
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // Every layer asks each tick; only the first active one goes on to measure the others.
    for (Transform* child : parent->children()) {
        auto* look = child->gameObject().getComponent<TilemapRenderer>();
        if (!look || !look->isActiveAndEnabled()) continue;
        if (look != this) return nullptr;
        break;
    }
    BackdropRenderer* backdrop = nullptr;
    bool first = false, seenLook = false, any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Transform* child : parent->children()) {
        GameObject& go = child->gameObject();
        if (!backdrop) backdrop = go.getComponent<BackdropRenderer>();
        auto* look = go.getComponent<TilemapRenderer>();
        if (!look || !look->isActiveAndEnabled()) continue;
        if (!seenLook) first = look == this; // the first layer keeps the field
        seenLook = true;
        const Tilemap* map = go.getComponent<Tilemap>();
        if (!map || map->cellBounds().sizeX <= 0 || map->cellBounds().sizeY <= 0) continue;
        const Tilemap::Bounds& b = map->cellBounds();
        Vec2 o = child->position2D();
        float bx0 = o.x + static_cast<float>(b.xMin), by0 = o.y + static_cast<float>(b.yMin);
        float bx1 = bx0 + static_cast<float>(b.sizeX), by1 = by0 + static_cast<float>(b.sizeY);
        if (!any) {
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
        } else {
            x0 = std::min(x0, bx0), y0 = std::min(y0, by0), x1 = std::max(x1, bx1), y1 = std::max(y1, by1);
        }
        any = true;
    }
    if (!first || !backdrop) return nullptr;
    area = {x0, y0, x1 - x0, y1 - y0};
    return backdrop;
}

bool TilemapRenderer::worldBounds(Rect& out) const {
    Tilemap* map = tilemap();
    if (!map) return false;
    const Tilemap::Bounds& b = map->cellBounds();
    Vec2 o = transform().position2D();
    out = {o.x + static_cast<float>(b.xMin) - 0.5f, o.y + static_cast<float>(b.yMin) - 0.5f,
           static_cast<float>(b.sizeX) + 1.0f, static_cast<float>(b.sizeY) + 1.0f};
    return true;
}

namespace {

// Calls fn(x, y, centre) for every occupied cell of the layer the view can see.
template <class Fn> void forVisibleCells(const Tilemap& map, Vec2 origin, const Rect& view, Fn fn) {
    const Tilemap::Bounds& b = map.cellBounds();
    int x0 = std::max(b.xMin, static_cast<int>(std::floor(view.x - origin.x)) - 1);
    int y0 = std::max(b.yMin, static_cast<int>(std::floor(view.y - origin.y)) - 1);
    int x1 = std::min(b.xMax(), static_cast<int>(std::ceil(view.right() - origin.x)) + 1);
    int y1 = std::min(b.yMax(), static_cast<int>(std::ceil(view.bottom() - origin.y)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::string& name = map.GetTileName(x, y);
            if (!name.empty())
                fn(x, y, name, origin + Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        }
}

} // namespace

namespace {

// What the still part of a layer's picture depends on: the camera's map, the screen, the layer's place
// and its tiles.
uint64_t layerKey(const RenderContext& ctx, Vec2 origin, unsigned version) {
    const Affine2& m = ctx.worldToScreen;
    const float parts[] = {m.a,      m.b,     m.c, m.d, m.tx, m.ty, ctx.worldView.w, ctx.worldView.h,
                           origin.x, origin.y};
    uint64_t h = 0xcbf29ce484222325ull ^ version;
    for (float f : parts) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    return h;
}

} // namespace

bool TilemapRenderer::stillKey(const RenderContext& ctx, uint64_t& key) {
    Tilemap* map = tilemap();
    if (!map) return false;
    key = layerKey(ctx, transform().position2D(), map->version());
    return true;
}

void TilemapRenderer::drawGlow(const RenderContext& ctx) {
    Tilemap* map = tilemap();
    if (!map) return;
    // The halo stands still with the sea: kept as a picture of its own, under every body of the same
    // draw order.
    const Vec2 origin = transform().position2D();
    ctx.renderer.drawCached(2 * creationIndex() + 1, layerKey(ctx, origin, map->version()), [&] {
        Painter p{ctx};
        ShapeStyle halo = p.style(Color::clear(), Color::clear(), 0, 0.4f, 0.5f);
        halo.glow = kSeaGlow;
        forVisibleCells(*map, origin, ctx.worldView, [&](int, int, const std::string& name, Vec2 c) {
            if (name == "Sea") ctx.renderer.drawShapeGlow(ShapeKind::Square, p.at(c, {1.0f, 1.0f}), halo);
        });
    });
}

void TilemapRenderer::lateUpdate() {
    // Before the frame is drawn: the field (further back) must already know where the map is.
    Rect area;
    if (BackdropRenderer* backdrop = siblingBackdrop(area)) backdrop->setHole(area);
}

void TilemapRenderer::draw(const RenderContext& ctx) {
    Tilemap* map = tilemap();
    if (!map) return;
    Painter p{ctx};
    const Vec2 origin = transform().position2D();
    // The still cells change only with the camera or the tiles: one picture, painted when they change
    // and copied every other frame. The sea's waves and the spawners' pulse move, so they go on top.
    if (ctx.drawsStill())
        ctx.renderer.drawCached(2 * creationIndex(), layerKey(ctx, origin, map->version()), [&] {
            forVisibleCells(*map, origin, ctx.worldView, [&](int x, int y, const std::string& name, Vec2 c) {
                uint32_t h = cellHash(x, y);
                if (name == "Ground")
                    drawGround(p, c, h);
                else if (name == "Gold")
                    drawGold(p, c, h);
                else if (name == "Crystal")
                    drawCrystal(p, c, h);
                else if (name == "Hill")
                    drawHill(p, c,
                             {map->GetTileName(x - 1, y) != "Hill", map->GetTileName(x + 1, y) != "Hill",
                              map->GetTileName(x, y + 1) != "Hill", map->GetTileName(x, y - 1) != "Hill"});
                else if (name == "Sea")
                    drawSea(p, c);
                else if (name == "BrokenGround")
                    drawBroken(p, c, h);
                else if (name == "Spawner")
                    drawSpawner(p, c);
            });
        });
    if (!ctx.drawsMoving()) return;
    float t = static_cast<float>(world().time().realTime());
    forVisibleCells(*map, origin, ctx.worldView, [&](int x, int y, const std::string& name, Vec2 c) {
        if (name == "Sea")
            drawSeaWaves(p, c, cellHash(x, y), t);
        else if (name == "Spawner")
            drawSpawnerPulse(p, c, cellHash(x, y), t);
    });
}

} // namespace hs::game
