// Queries: circle overlap, ray cast, closest point, against layer masks and after moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "physics_fixture.h"

using namespace hs;
using namespace hs::test;

namespace {
using Queries = PhysicsTest;

Vec2 reflect(Vec2 v, Vec2 n) {
    return v - n * (2 * Vec2::dot(v, n));
}
} // namespace

TEST_F(Queries, OverlapCircleCountsTheEdgeNotTheCentre) {
    // Radius 3 around the origin; each collider's centre lies outside it.
    struct Case {
        const char* what;
        float gap; // distance from the query circle to the collider's nearest point
        bool found;
    };
    const Case cases[] = {
        {"edge just inside", -0.01f, true}, {"edge touching", 0.0f, true}, {"just outside", 0.01f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        World w;
        auto& p = w.system<PhysicsWorld>();
        GameObject& c = w.createObject("circle");
        c.transform().setPosition2D({3.5f + k.gap, 0});
        c.addComponent<CircleCollider2D>().setRadius(0.5f);
        GameObject& b = w.createObject("box");
        // A box turned 45 degrees whose corner points at the origin.
        float cornerDistance = std::sqrt(2.0f) / 2;
        b.transform().setPosition2D({0, 3 + cornerDistance + k.gap});
        b.transform().setRotation(45);
        b.addComponent<BoxCollider2D>().setSize({1, 1});
        std::vector<Collider2D*> out;
        p.overlapCircle({0, 0}, 3, LayerMask::all(), out);
        EXPECT_EQ(out.size(), k.found ? 2u : 0u);
    }
}

TEST_F(Queries, MasksSelectLayersAndResultsComeInCreationOrder) {
    std::vector<Collider2D*> enemies, flyers;
    // Made in an order that differs from any spatial order.
    const Vec2 spots[] = {{2, 1}, {-1, -2}, {0, 2.5f}, {-2, 1}, {1, -1}, {0.2f, 0.1f}};
    for (int i = 0; i < 6; ++i) {
        auto& c = circle(i % 2 ? "EnemyFly" : "Enemy", spots[i], 0.3f, BodyType::Dynamic);
        (i % 2 ? flyers : enemies).push_back(&c);
    }
    circle("Tower", {0, 0}, 0.5f, std::nullopt);
    circle("Enemy", {10, 0}, 0.3f, BodyType::Dynamic); // out of range

    std::vector<Collider2D*> out;
    physics.overlapCircle({0, 0}, 3, LayerMask::get({"Enemy"}), out);
    EXPECT_EQ(out, enemies);
    physics.overlapCircle({0, 0}, 3, LayerMask::get({"Enemy", "EnemyFly"}), out);
    EXPECT_EQ(out.size(), 6u);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), [](auto* a, auto* b) { return a->id() < b->id(); }));
    physics.overlapCircle({0, 0}, 3, LayerMask::get({"Bullet"}), out);
    EXPECT_TRUE(out.empty());

    // A tower that dies moves to another layer; searches see it there after the next step or a sync.
    GameObject& tower = physics.overlapPoint({0, 0}, LayerMask::get({"Tower"}))->gameObject();
    tower.setLayer(layer("DeathTower"));
    physics.syncTransforms();
    EXPECT_EQ(physics.overlapPoint({0, 0}, LayerMask::get({"Tower"})), nullptr);
    EXPECT_NE(physics.overlapPoint({0, 0}, LayerMask::get({"DeathTower"})), nullptr);
}

TEST_F(Queries, QueriesSeeStepsTeleportsAndMovedStaticColliders) {
    auto& enemy = circle("Enemy", {0, 0}, 0.25f, BodyType::Dynamic);
    auto& border = box("Border", {0, -5}, {10, 0.5f});
    const LayerMask enemyMask = LayerMask::get({"Enemy"});
    std::vector<Collider2D*> out;

    body(enemy).setVelocity({5, 0});
    steps(50); // one second: now near x = 5
    EXPECT_EQ(physics.overlapCircle({5, 0}, 0.5f, enemyMask, out), 1);
    EXPECT_EQ(physics.overlapCircle({0, 0}, 0.5f, enemyMask, out), 0);

    body(enemy).setPosition({-7, 3}); // a teleport, seen without a step
    EXPECT_EQ(physics.overlapCircle({-7, 3}, 0.3f, enemyMask, out), 1);
    EXPECT_EQ(physics.overlapCircle({5, 0}, 1, enemyMask, out), 0);

    // Steps that nobody queried after, then a teleport before the first query: only the teleport shows.
    body(enemy).setVelocity({0, 5});
    steps(10);
    body(enemy).setPosition({2, 2});
    EXPECT_EQ(physics.overlapCircle({2, 2}, 0.3f, enemyMask, out), 1);
    EXPECT_EQ(physics.overlapCircle({-7, 4}, 0.5f, enemyMask, out), 0);
    body(enemy).setVelocity({});

    // A border strip moved through its transform (a tween): seen after syncTransforms or the next step.
    border.transform().setPosition2D({0, -3});
    physics.syncTransforms();
    EXPECT_EQ(physics.raycast({0, 0}, {0, -1}, 10, LayerMask::get({"Border"}))->distance, 2.75f);
}

TEST_F(Queries, RayNormalsReflectVelocitiesOffWalls) {
    struct Case {
        const char* what;
        float wallRotation; // degrees; the wall's face normal is its local -x turned by this
        Vec2 velocity;
    };
    const Case cases[] = {
        {"upright wall", 0, {3, 1}},
        {"wall at 30 degrees", 30, {4, 0}},
        {"wall at -60 degrees", -60, {2, -1}},
    };
    const LayerMask bounce = LayerMask::get({"Border", "Hill"});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        World w;
        auto& p = w.system<PhysicsWorld>();
        LayerConfig cfg;
        Diagnostics d;
        loadLayerConfig(std::string(HELIOSTAT_SOURCE_DIR) + "/content/config/layers.json", cfg, d);
        p.setLayers(cfg);
        Vec2 face = Vec2{-1, 0}.rotated(k.wallRotation);
        GameObject& wall = w.createObject("wall");
        wall.setLayer(p.layers().nameToLayer("Border"));
        wall.transform().setPosition2D(face * -5.5f); // face 5 units from the origin
        wall.transform().setRotation(k.wallRotation);
        wall.addComponent<BoxCollider2D>().setSize({1, 20});

        // As a bullet bounces: ray from the bullet towards the closest point of the wall.
        Vec2 bullet{0, 0};
        Vec2 target = p.closestPoint(*wall.getComponent<Collider2D>(), bullet);
        auto hit = p.raycast(bullet, target - bullet, 10, bounce);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 5, 1e-4);
        EXPECT_NEAR(hit->normal.x, face.x, 1e-5);
        EXPECT_NEAR(hit->normal.y, face.y, 1e-5);
        Vec2 out = reflect(k.velocity, hit->normal);
        EXPECT_NEAR(out.length(), k.velocity.length(), 1e-4) << "speed is kept";
        EXPECT_NEAR(Vec2::dot(out, face), -Vec2::dot(k.velocity, face), 1e-4) << "the normal part flips";
        EXPECT_NEAR(Vec2::cross(out, face), Vec2::cross(k.velocity, face), 1e-4) << "the tangent part stays";
    }
}

TEST_F(Queries, RaycastEdgeCases) {
    auto& hill = circle("Hill", {5, 0}, 1, std::nullopt);
    circle("Enemy", {2, 0}, 0.3f, BodyType::Dynamic); // not on the mask: the ray passes it
    const LayerMask mask = LayerMask::get({"Hill", "Border"});

    auto hit = physics.raycast({0, 0}, {2, 0}, 10, mask); // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &hill);
    EXPECT_NEAR(hit->distance, 4, 1e-5);
    EXPECT_NEAR(hit->point.x, 4, 1e-5);
    EXPECT_NEAR(hit->normal.x, -1, 1e-5);

    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 3.9f, mask)) << "too short";
    EXPECT_TRUE(physics.raycast({0, 0}, {1, 0}, 4.0f, mask)) << "reaching the surface is a hit";
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 100, mask)) << "facing away";
    EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 100, mask)) << "no direction";
    EXPECT_TRUE(physics.raycast({0, 0}, {1, 0}, INFINITY, mask));

    auto inside = physics.raycast({5.2f, 0.1f}, {0, 1}, 10, mask);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->distance, 0);
    EXPECT_EQ(inside->normal, Vec2(0, -1));

    // The nearer of two on the mask wins, whatever their order of creation.
    auto& nearHill = circle("Hill", {3, 0}, 0.5f, std::nullopt);
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 10, mask)->collider, &nearHill);
}

TEST_F(Queries, ClosestPointOnCirclesAndTurnedBoxes) {
    auto& c = circle("Hill", {2, 0}, 1, std::nullopt);
    auto& b = box("Border", {0, 5}, {2, 4}, 90); // turned: 4 wide, 2 tall
    EXPECT_NEAR(physics.closestPoint(c, {5, 0}).x, 3, 1e-5);
    EXPECT_EQ(physics.closestPoint(c, {2.3f, 0.2f}), Vec2(2.3f, 0.2f)) << "inside: the point itself";
    Vec2 p = physics.closestPoint(b, {0, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    p = physics.closestPoint(b, {5, 8});
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 6, 1e-5);
}

// The grid must agree with testing every collider, wherever colliders sit, move, span cells or leave.
TEST_F(Queries, GridAgreesWithTestingEveryCollider) {
    Random rng(7);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 400; ++i) {
        Vec2 pos{rng.range(-30.0f, 30.0f), rng.range(-20.0f, 20.0f)};
        const char* layerName = i % 3 ? "Enemy" : "Hill";
        if (i % 5 == 0) {
            all.push_back(&box(layerName, pos, {rng.range(0.2f, 8.0f), rng.range(0.2f, 3.0f)},
                               rng.range(0.0f, 360.0f)));
        } else {
            auto& c = circle(layerName, pos, rng.range(0.1f, 1.5f), BodyType::Dynamic);
            body(c).setVelocity({rng.range(-6.0f, 6.0f), rng.range(-6.0f, 6.0f)});
            all.push_back(&c);
        }
    }
    all.push_back(&box("Border", {0, 0}, {400, 1})); // too big for cells: checked on its own
    // Far off, it widens the cells; it joins for the last cell size only, so the small ones stay small.
    auto& straggler = circle("Enemy", {900, -700}, 0.5f, std::nullopt);
    straggler.gameObject().setActive(false);
    all.push_back(&straggler);
    const LayerMask masks[] = {LayerMask::all(), LayerMask::get({"Enemy"}),
                               LayerMask::get({"Hill", "Border"})};

    int hits = 0, found = 0;
    for (float cell : {0.5f, 1.0f, 4.0f, 2.0f}) {
        physics.setQueryCellSize(cell);
        if (cell == 2.0f) straggler.gameObject().setActive(true);
        for (int round = 0; round < 3; ++round) {
            steps(10);
            // Some leave and come back, as pooled objects do.
            for (size_t i = static_cast<size_t>(round); i < 400; i += 37)
                all[i]->gameObject().setActive(!all[i]->gameObject().activeSelf());
            for (int q = 0; q < 60; ++q) {
                Vec2 c{rng.range(-35.0f, 35.0f), rng.range(-25.0f, 25.0f)};
                float r = rng.range(0.0f, 6.0f);
                LayerMask m = masks[q % 3];
                std::vector<Collider2D*> got, want;
                physics.overlapCircle(c, r, m, got);
                for (auto* k : all)
                    if (k->isAttached() && m.contains(k->layer()) && k->overlapsCircle(c, r))
                        want.push_back(k);
                std::sort(want.begin(), want.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
                ASSERT_EQ(got, want) << "cell " << cell << " query " << q;
                found += static_cast<int>(got.size());

                // The ray's first hit is the nearest surface among all colliders on the mask.
                Vec2 dir = Vec2{1, 0}.rotated(rng.range(0.0f, 360.0f));
                float len = rng.range(1.0f, 40.0f);
                auto hit = physics.raycast(c, dir, len, m);
                float best = INFINITY;
                for (auto* k : all) {
                    if (!k->isAttached() || !m.contains(k->layer())) continue;
                    // First sample along the ray inside the collider, walking only the stretch that
                    // passes through its bounding circle.
                    ColliderShape w = k->worldShape();
                    float br = w.kind == ColliderShape::Circle ? w.radius : w.halfExtents.length();
                    float tc = Vec2::dot(w.center - c, dir);
                    float d2 = (w.center - c).sqrLength() - tc * tc;
                    if (d2 > br * br) continue;
                    float half = std::sqrt(br * br - d2);
                    for (float t = std::max(0.0f, tc - half); t <= std::min(len, tc + half); t += 0.004f)
                        if (k->overlapsPoint(c + dir * t)) {
                            best = std::min(best, t);
                            break;
                        }
                }
                if (best == INFINITY) {
                    EXPECT_FALSE(hit) << "cell " << cell << " ray " << q;
                } else {
                    ASSERT_TRUE(hit) << "cell " << cell << " ray " << q;
                    ++hits;
                    EXPECT_NEAR(hit->distance, best, 0.005f) << "cell " << cell << " ray " << q;
                }
            }
        }
    }
    std::vector<Collider2D*> out;
    EXPECT_EQ(physics.overlapCircle({900.4f, -700}, 0.2f, LayerMask::all(), out), 1);
    EXPECT_EQ(physics.raycast({890, -700}, {1, 0}, 20, LayerMask::all())->collider, &straggler);
    EXPECT_GT(hits, 300) << "the layout gives the rays something to hit";
    EXPECT_GT(found, 1000);
}
