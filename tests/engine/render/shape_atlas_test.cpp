// The shape atlas draws what the tessellated path draws: the same shapes, outlines, soft edges and
// halos (no clipped glow, no seams), with small shapes as one quad each; big, skewed or hard-edged
// shapes stay tessellated; a full atlas starts again once a frame instead of drawing over itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "canvas.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_atlas.h"
#include "engine/render/sprite_renderer.h"

namespace hs {
namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

// Draws one shape on navy, once per path.
Picture draw(bool atlas, ShapeKind kind, const ShapeStyle& style, float size, float degrees) {
    test::Canvas c(160, 160);
    Renderer& r = c.renderer();
    r.setShapeAtlas(atlas);
    r.clear(Color::fromRgba(0x0A1226FF));
    r.drawShape(kind, Rect{80 - size / 2, 80 - size / 2, size, size}, style, degrees);
    Picture p;
    p.px = r.readPixels(&p.w, &p.h);
    if (atlas) {
        EXPECT_GT(r.stats().atlasQuads, 0) << shapeName(kind);
    }
    return p;
}

struct Difference {
    int largest = 0;   // channel
    double mean = 0;   // per channel
    int litBeyond = 0; // pixels the halo lights in one picture that are dark in the other
};

Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    double sum = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int s = 8; s < 32; s += 8) {
            int x = static_cast<int>((a.px[i] >> s) & 255u), y = static_cast<int>((b.px[i] >> s) & 255u);
            d.largest = std::max(d.largest, std::abs(x - y));
            sum += std::abs(x - y);
            if ((x > 60) != (y > 60) && std::abs(x - y) > 40) ++d.litBeyond;
        }
    d.mean = sum / static_cast<double>(a.px.size() * 3);
    return d;
}

TEST(ShapeAtlas, DrawsWhatTheTessellatedPathDraws) {
    ShapeStyle enemy; // an opaque body with a bright outline and a halo
    enemy.fill = Color::fromRgba(0xD42A5EFF);
    enemy.outline = Color::fromRgba(0xFF9CCBFF);
    enemy.outlineWidth = 4;
    enemy.glowRadius = 10;
    enemy.glowIntensity = 0.9f;
    ShapeStyle ring = enemy; // see-through: lit inside too
    ring.fill = Color::clear();
    ShapeStyle ghost = enemy; // a half-transparent fill under the outline: two masks
    ghost.fill = Color::fromRgba(0x3A6BFF80);
    ShapeStyle plain;
    plain.fill = Color::fromRgba(0x8FD8FFFF);
    struct Case {
        ShapeKind kind;
        const ShapeStyle& style;
        float size, degrees;
    } cases[] = {
        {ShapeKind::Circle, enemy, 40, 0},   {ShapeKind::Square, enemy, 36, 30},
        {ShapeKind::Hexagon, ring, 50, 10},  {ShapeKind::Triangle, enemy, 44, 77},
        {ShapeKind::Diamond, ghost, 30, 45}, {ShapeKind::Star, plain, 24, 12},
        {ShapeKind::Ring, enemy, 60, 0},     {ShapeKind::Square, plain, 8, 0},
    };
    for (const Case& c : cases) {
        Picture tess = draw(false, c.kind, c.style, c.size, c.degrees);
        Picture quad = draw(true, c.kind, c.style, c.size, c.degrees);
        Difference d = compare(tess, quad);
        std::string what = std::string(shapeName(c.kind)) + " " + std::to_string(int(c.size)) + " px";
        // Half a pixel of placement and a bucket's turn move edges a little; nothing more.
        EXPECT_LT(d.mean, 1.5) << what;
        EXPECT_LT(d.litBeyond, static_cast<int>(c.size * 2.5f)) << what << ": an edge or the halo moved";
    }
}

TEST(ShapeAtlas, HaloReachesAsFarAsTessellated) {
    ShapeStyle s;
    s.fill = Color::fromRgba(0x101010FF);
    s.glow = Color::fromRgba(0x40FF40FF);
    s.glowRadius = 14;
    for (bool atlas : {false, true}) {
        test::Canvas c(160, 160);
        c.renderer().setShapeAtlas(atlas);
        c.renderer().clear(Color::black());
        c.renderer().drawShape(ShapeKind::Circle, Rect{60, 60, 40, 40}, s);
        // Light well out in the halo, nothing past its reach.
        EXPECT_GT(c.at(80, 60 - 6).g, 25) << "atlas " << atlas;
        EXPECT_GT(c.at(80 + 20 + 6, 80).g, 25) << "atlas " << atlas;
        EXPECT_LT(c.at(80, 60 - 15).g, 4) << "atlas " << atlas;
    }
}

TEST(ShapeAtlas, OneCellServesEveryTurnOfTheShapesSymmetryAndEverySpriteOfABucket) {
    test::Canvas c(400, 200);
    Renderer& r = c.renderer();
    ShapeStyle s;
    s.fill = Color::white();
    s.glowRadius = 4;
    for (int i = 0; i < 8; ++i) {
        r.drawShape(ShapeKind::Square, Rect{10.0f + 40 * i, 20, 20, 20}, s, 90.0f * static_cast<float>(i));
        r.drawShape(ShapeKind::Circle, Rect{10.0f + 40 * i, 100, 20.2f, 20.2f}, s,
                    13.0f * static_cast<float>(i));
    }
    r.flush();
    ASSERT_NE(r.atlas(), nullptr);
    ASSERT_NE(r.maskAtlas(), nullptr);
    EXPECT_EQ(r.atlas()->cellCount(), 2u) << "square and circle, each a body";
    EXPECT_EQ(r.maskAtlas()->cellCount(), 2u) << "square and circle, each a halo";
    EXPECT_EQ(r.stats().atlasQuads, 32);
}

TEST(ShapeAtlas, BigSkewedAndHardEdgedShapesStayTessellated) {
    ShapeAtlas::Placement at;
    EXPECT_TRUE(ShapeAtlas::place(ShapeKind::Square, Affine2::trs({50, 50}, 20, {40, -40}), 8, at));
    EXPECT_TRUE(at.mirrored);
    EXPECT_FALSE(ShapeAtlas::place(ShapeKind::Square, Affine2::trs({0, 0}, 0, {240, 240}), 10, at))
        << "past kMaxShapePixels with its halo";
    EXPECT_FALSE(ShapeAtlas::place(ShapeKind::Square, Affine2{30, 0, 15, 30, 0, 0}, 0, at)) << "skewed";
    EXPECT_FALSE(ShapeAtlas::place(ShapeKind::Square, Affine2::trs({0, 0}, 0, {0.5f, 20}), 0, at))
        << "too thin";

    test::Canvas c(400, 400);
    Renderer& r = c.renderer();
    ShapeStyle s;
    r.drawShape(ShapeKind::Circle, Rect{0, 0, 300, 300}, s);
    r.setAntialias(false); // exact pixel tests keep the triangles' hard edges
    r.drawShape(ShapeKind::Circle, Rect{10, 10, 20, 20}, s);
    r.flush();
    EXPECT_EQ(r.stats().atlasQuads, 0);
}

TEST(ShapeAtlas, AFullAtlasStartsAgainOnceAFrameAndTessellatesTheRest) {
    test::Canvas c(1280, 720);
    Renderer& r = c.renderer();
    ShapeStyle s;
    s.fill = Color::white();
    // Every size from 20 to 159 px, each turned to many buckets: far more than the pages hold.
    int drawn = 0;
    for (int size = 20; size < 160; ++size)
        for (int turn = 0; turn < 24; ++turn, ++drawn)
            r.drawShape(ShapeKind::Triangle, Rect{600, 300, float(size), float(size)}, s,
                        15.0f * float(turn));
    r.flush();
    EXPECT_GT(r.stats().atlasQuads, 0);
    EXPECT_LT(r.stats().atlasQuads, drawn) << "the frame's rest went tessellated";
    EXPECT_GT(r.stats().triangles, 2 * r.stats().atlasQuads);
    r.beginFrame();
    r.resetStats();
    r.drawShape(ShapeKind::Triangle, Rect{10, 10, 30, 30}, s);
    r.flush();
    EXPECT_EQ(r.stats().atlasQuads, 1) << "a new frame may start the atlas again";
}

// A glowing sprite of the world pass, drawn with the tessellated path or from the atlas.
struct WorldSprite {
    test::Canvas canvas{200, 200};
    World world;
    RenderSystem& rs = world.addSystem<RenderSystem>(&canvas.renderer());
    SpriteRenderer* sprite = nullptr;
    WorldSprite(bool atlas, Color ground, ShapeKind kind, float degrees) {
        rs.setAutoPresent(false);
        canvas.renderer().setShapeAtlas(atlas);
        auto& cam = world.createObject("Camera").addComponent<Camera>();
        cam.setOrthographicSize(5); // 20 px a unit
        cam.setBackground(ground);
        auto& go = world.createObject("Enemy");
        go.transform().setLocalRotation(degrees);
        sprite = &go.addComponent<SpriteRenderer>();
        sprite->setShape(kind);
        sprite->setSize({2, 2});
        sprite->setColor(Color::fromRgba(0xD42A5EFF));
        sprite->setOutline(0.2f, Color::fromRgba(0xB46BFFFF));
        sprite->setGlow(0.6f, 0.9f);
    }
    Picture frame() {
        world.frame(1 / 60.0f);
        Picture p;
        p.px = canvas.renderer().readPixels(&p.w, &p.h);
        return p;
    }
};

TEST(ShapeAtlas, AGlowingSpriteOfTheWorldIsOneQuadHoldingBodyAndHalo) {
    struct Case {
        ShapeKind kind;
        float degrees;
    } cases[] = {
        {ShapeKind::Circle, 0}, {ShapeKind::Square, 20}, {ShapeKind::Triangle, 65}, {ShapeKind::Diamond, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(shapeName(c.kind));
        for (uint32_t ground : {0x0A1226FFu, 0x000000FFu}) {
            WorldSprite tess(false, Color::fromRgba(ground), c.kind, c.degrees);
            WorldSprite quad(true, Color::fromRgba(ground), c.kind, c.degrees);
            Picture a = tess.frame(), b = quad.frame();
            const RenderStats& st = quad.canvas.renderer().stats();
            EXPECT_EQ(st.atlasQuads, 1) << "body and halo in one cell";
            Difference d = compare(a, b);
            EXPECT_LT(d.mean, 1.5);
            EXPECT_LT(d.litBeyond, 100) << "an edge or the halo moved";
            // On black the normal blend of the cell adds the light of the additive halo: as much in all.
            if (ground == 0x000000FFu) {
                double la = 0, lb = 0;
                for (size_t i = 0; i < a.px.size(); ++i)
                    for (int sh = 8; sh < 32; sh += 8) {
                        la += static_cast<double>((a.px[i] >> sh) & 255u);
                        lb += static_cast<double>((b.px[i] >> sh) & 255u);
                    }
                EXPECT_NEAR(lb / la, 1.0, 0.04);
            }
        }
    }
}

TEST(ShapeAtlas, ABigTurningSpriteIsOneUprightCellDrawnAsATurnedQuad) {
    // 204 px with its halo: past the size whose every turn would be a cell of its own.
    for (float degrees : {37.0f, 81.0f, 200.0f}) {
        SCOPED_TRACE(degrees);
        WorldSprite tess(false, Color::black(), ShapeKind::Triangle, degrees);
        WorldSprite quad(true, Color::black(), ShapeKind::Triangle, degrees);
        for (WorldSprite* w : {&tess, &quad}) {
            w->sprite->setSize({9, 9});
            w->sprite->setOutline(0.3f, Color::fromRgba(0xB46BFFFF));
        }
        Picture a = tess.frame(), b = quad.frame();
        EXPECT_EQ(quad.canvas.renderer().stats().atlasQuads, 1);
        Difference d = compare(a, b);
        EXPECT_LT(d.mean, 2.0);
        EXPECT_LT(d.litBeyond, 250) << "the quad turned the other way, or the halo clipped";
        // What a wrong turn would show, for scale: five degrees off.
        WorldSprite off(false, Color::black(), ShapeKind::Triangle, degrees + 5);
        off.sprite->setSize({9, 9});
        off.sprite->setOutline(0.3f, Color::fromRgba(0xB46BFFFF));
        EXPECT_GT(compare(off.frame(), b).litBeyond, 1000);
        ASSERT_NE(quad.canvas.renderer().atlas(), nullptr);
        // Another turn of the same shape finds the same cell.
        quad.sprite->gameObject().transform().setLocalRotation(degrees + 11);
        quad.frame();
        EXPECT_EQ(quad.canvas.renderer().atlas()->cellCount(), 1u);
    }
}

TEST(ShapeAtlas, ASpriteWhoseColourChangesEveryFrameKeepsTheAdditiveHaloOnceTheBakesAreSpent) {
    WorldSprite quad(true, Color::black(), ShapeKind::Square, 0);
    // Many sprites, each in a colour of its own: more new cells than a frame may bake.
    for (int i = 0; i < 200; ++i) {
        auto& go = quad.world.createObject("Other");
        go.transform().setPosition2D({-4.0f + 0.04f * float(i), 3});
        auto& s = go.addComponent<SpriteRenderer>();
        s.setSize({0.5f, 0.5f});
        s.setColor(Color{0.2f + 0.004f * float(i), 0.3f, 0.5f, 1});
        s.setGlow(0.2f, 1);
    }
    quad.frame();
    const RenderStats& st = quad.canvas.renderer().stats();
    EXPECT_GT(st.atlasQuads, 201) << "the later sprites: a halo quad and a body";
    // The first sprite's halo is there all the same.
    test::Rgba halo = quad.canvas.at(100 - 20 - 6, 100);
    EXPECT_GT(halo.b, 40);
}

} // namespace
} // namespace hs
