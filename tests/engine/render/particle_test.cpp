// Particles: pooled, seeded, in game time; effect records report bad data with file and pointer.
#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/trail_renderer.h"

namespace hs {
namespace {

// Steps emitters and a trail through short stretches of time and checks how many particles or
// points are left, where they are, and which colour they take. Some tests call simulate on the
// emitter directly, others let World::frame drive it, which brings in the time scale. The effect
// record is also tested alone, for its diagnostics and its colour blending.
ParticleEffect burstEffect() {
    ParticleEffect e;
    e.loop = false;
    e.duration = 1;
    e.rate = 0;
    // Each entry is a time and a count. Together they ask for 60 particles, more than the pool of
    // 40 below.
    e.bursts = {{0, 30}, {0.5f, 30}};
    e.maxParticles = 40;
    // Equal ends make every particle live exactly 2 seconds, so the counts can be worked out; the
    // speed keeps a real range for the seed to act on.
    e.lifetime = {2, 2};
    e.speed = {1, 3};
    return e;
}

ParticleEmitter& makeEmitter(World& world, const ParticleEffect& e, uint64_t seed) {
    auto& em = world.createObject("Emitter").addComponent<ParticleEmitter>();
    em.setEffect(e);
    em.setSeed(seed);
    // Comes last, because play already fires the burst at 0 and needs the effect and the seed by
    // then.
    em.play();
    return em;
}

TEST(Particles, BurstsFillThePoolAndNoMore) {
    World world;
    auto& em = makeEmitter(world, burstEffect(), 1);
    EXPECT_EQ(em.particleCount(), 30); // the burst at 0 fires on play
    em.simulate(0.6f);
    EXPECT_EQ(em.particleCount(), 40); // second burst cut to the pool size
    em.simulate(0.6f);
    EXPECT_FALSE(em.isPlaying()); // one cycle, no loop
    // The clock is now at 2.2 s: the 30 particles born at 0 have passed their 2 s.
    em.simulate(1.0f);
    EXPECT_EQ(em.particleCount(), 10); // the second burst, born at 0.6 s, lives 2 s
    // At 2.7 s the last ten, due to end at 2.6 s, are gone too.
    em.simulate(0.5f);
    EXPECT_EQ(em.particleCount(), 0);
    EXPECT_FALSE(em.isAlive());
}

TEST(Particles, ContinuousRateAccumulatesAcrossSmallSteps) {
    World world;
    ParticleEffect e;
    e.rate = 50;
    e.lifetime = {10, 10};
    e.maxParticles = 1000;
    auto& em = makeEmitter(world, e, 2);
    // Each step is worth 50 / 60, or about 0.83 of a particle. The fraction must carry over to the
    // next step, or whole numbers alone would miss the 50 expected after one second. The long
    // lifetime and the large pool keep other limits out of it.
    for (int i = 0; i < 60; ++i)
        em.simulate(1 / 60.0f);
    EXPECT_NEAR(em.particleCount(), 50, 1);
}

TEST(Particles, SameSeedSameParticlesAndGameTimePauseFreezesThem) {
    auto run = [](uint64_t seed, float timeScale) {
        World world;
        world.time().setTimeScale(timeScale);
        ParticleEffect e = burstEffect();
        e.gravity = {0, -9};
        auto& em = makeEmitter(world, e, seed);
        for (int i = 0; i < 20; ++i)
            world.frame(1 / 60.0f);
        Rect b;
        // The bounds serve as a fingerprint of all the positions. After 20 frames, a third of a
        // second, only the first burst has fired.
        em.worldBounds(b);
        return b;
    };
    Rect a = run(7, 1), b = run(7, 1), c = run(8, 1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    Rect paused = run(7, 0);
    EXPECT_EQ(paused, (Rect{})); // nothing simulated: bounds never computed
}

TEST(Particles, EffectRecordReportsBadFieldsWithPointers) {
    Json j = Json::parse(R"({"lifetime": [2, 1], "shape": "Blob", "colorOverLife": [], "blend": "Glow"})");
    ParticleEffect e;
    Diagnostics diag;
    readRecord(j, e, diag, "render/particles/bad.json");
    // Adds to the same Diagnostics as readRecord, so the text below holds the findings of both:
    // two unknown names, a range whose low end is above its high end, and an empty colour list.
    e.validate(diag, "render/particles/bad.json");
    std::string all = diag.toString();
    EXPECT_NE(all.find("/shape"), std::string::npos) << all;
    EXPECT_NE(all.find("Blob"), std::string::npos);
    EXPECT_NE(all.find("/blend"), std::string::npos);
    EXPECT_NE(all.find("/lifetime"), std::string::npos);
    EXPECT_NE(all.find("/colorOverLife"), std::string::npos);
    EXPECT_NE(all.find("render/particles/bad.json"), std::string::npos);
}

TEST(Particles, ColourOverLifeBlendsEvenlySpacedKeys) {
    ParticleEffect e;
    e.colorOverLife = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 0}};
    EXPECT_EQ(e.colorAt(0), (Color{1, 0, 0, 1}));
    // Three keys sit at 0, 0.5 and 1, so 0.25 is halfway between red and green.
    EXPECT_EQ(e.colorAt(0.25f), (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_EQ(e.colorAt(1), (Color{0, 0, 1, 0}));
    // Past the end the last key holds.
    EXPECT_EQ(e.colorAt(2), (Color{0, 0, 1, 0}));
}

TEST(Trail, PointsExpireAfterTheTrailTime) {
    World world;
    auto& go = world.createObject("Bullet");
    auto& trail = go.addComponent<TrailRenderer>();
    trail.setTime(0.1f);
    trail.setMinVertexDistance(0.05f);
    for (int i = 0; i < 5; ++i) {
        // Steps of 0.1 are above the minimum distance of 0.05, so each frame adds a point.
        go.transform().setPosition2D({i * 0.1f, 0});
        world.frame(0.02f);
    }
    EXPECT_EQ(trail.pointCount(), 5);
    world.frame(0.02f); // standing still adds nothing
    // The first point is now about 0.1 s old, just at the limit, and still counts.
    EXPECT_EQ(trail.pointCount(), 5);
    for (int i = 0; i < 10; ++i)
        world.frame(0.02f);
    // Another 0.2 s without movement outlives even the newest point.
    EXPECT_EQ(trail.pointCount(), 0);
}

} // namespace
} // namespace hs
