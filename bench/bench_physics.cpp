// Physics cost: one step of a crowd through our layer beside the same world on bare Box2D, and tower
// searches through the query grid beside Box2D's AABB query and a plain scan.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_config.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

using namespace hs;

namespace {

constexpr float kHalfArena = 30; // walled square of 60 x 60 cells
constexpr int kTowers = 200;     // static circles
constexpr int kTargets = 8;      // moving points the crowd steers at
constexpr float kEnemyRadius = 0.25f;
constexpr float kTowerRadius = 0.4f;
constexpr float kMaxSpeed = 2.5f, kAcceleration = 6;
// Shared by the steering and both worlds' steps, so one step adds at most 6 * 0.02 = 0.12 to an
// enemy's speed.
constexpr float kDt = 0.02f;
// 150 steps of 0.02 are 3 simulated seconds.
constexpr int kWarmUpSteps = 150;
// The order must match the names in benchLayers; BareArena::filter also uses these values as bit
// positions.
enum Layer : int { kDefault, kTower, kEnemy, kBorder };

LayerConfig benchLayers() {
    LayerConfig c;
    c.layers = {"Default", "Tower", "Enemy", "Border"};
    c.collisions = {{"Enemy", {"Enemy", "Tower", "Border"}}};
    return c;
}

// One layout for both worlds: towers on a jittered lattice, enemies scattered, targets on a circle.
struct Layout {
    std::vector<Vec2> towers, enemies;
    explicit Layout(int n) {
        // The fixed seed gives the same layout for the same n, so arenas built from it start
        // alike. Towers are drawn before enemies, which keeps them in the same places whatever n
        // is.
        Random rng(12345);
        for (int i = 0; i < kTowers; ++i) {
            // 20 columns 54/19 = 2.84 apart and 10 rows 6 apart. Tower 45 is column 5, row 2: x =
            // -12.79, y = -15 before the jitter. Even with 0.5 of jitter on both sides, neighbours
            // stay at least 1.84 apart, more than the 0.8 two radii need.
            float x = -27 + 54.0f * static_cast<float>(i % 20) / 19,
                  y = -27 + 54.0f * static_cast<float>(i / 20) / 9;
            towers.push_back({x + rng.range(-0.5f, 0.5f), y + rng.range(-0.5f, 0.5f)});
        }
        // Nothing keeps enemies from starting on top of a tower or of each other; the arenas'
        // warm-up steps let the solver push them apart before timing begins.
        for (int i = 0; i < n; ++i)
            enemies.push_back({rng.range(-28.0f, 28.0f), rng.range(-28.0f, 28.0f)});
    }
};

// Targets sit 45 degrees apart and turn 0.004 radians a step. On a radius of 18 that is 3.6 units
// a second, faster than the 2.5 cap, so an enemy cannot keep pace along the circle and the crowd
// stays in motion.
Vec2 targetAt(int k, int stepIndex) {
    float a = 0.004f * static_cast<float>(stepIndex) + static_cast<float>(k) * 2 * kPi / kTargets;
    return {18 * std::cos(a), 18 * std::sin(a)};
}

// The enemies' steering: accelerate towards the target, cap the speed.
Vec2 steer(Vec2 p, Vec2 v, Vec2 target) {
    Vec2 d = (target - p).normalized();
    v += d * (kAcceleration * kDt);
    float s = v.length();
    // Scaling keeps the direction: a velocity of (3, 4) has length 5 and becomes (1.5, 2). The
    // division happens only above the cap, so a zero length never reaches it.
    return s > kMaxSpeed ? v * (kMaxSpeed / s) : v;
}

// Each row is a centre and a full size. The top wall is 1 thick and centred at y = 30.5, so its
// inner face lies at 30; a length of 62 closes the corners.
const Vec2 kWalls[4][2] = {{{0, kHalfArena + 0.5f}, {2 * kHalfArena + 2, 1}},
                           {{0, -kHalfArena - 0.5f}, {2 * kHalfArena + 2, 1}},
                           {{kHalfArena + 0.5f, 0}, {1, 2 * kHalfArena + 2}},
                           {{-kHalfArena - 0.5f, 0}, {1, 2 * kHalfArena + 2}}};

// ---- through our layer ----
struct OurArena {
    // Must stay declared before `physics`, whose initialiser uses it: members are initialised in
    // order of declaration.
    std::unique_ptr<World> world = std::make_unique<World>();
    PhysicsWorld& physics = world->system<PhysicsWorld>();
    std::vector<Rigidbody2D*> bodies;
    int stepIndex = 0;

    explicit OurArena(const Layout& layout) {
        physics.setLayers(benchLayers());
        for (auto& w : kWalls) {
            GameObject& o = world->createObject("Wall");
            o.setLayer(kBorder);
            o.transform().setPosition2D(w[0]);
            // Takes the full size from kWalls, where BareArena has to halve it. Walls and towers
            // get no Rigidbody2D, as the counterpart of Box2D's static bodies.
            o.addComponent<BoxCollider2D>().setSize(w[1]);
        }
        for (Vec2 p : layout.towers) {
            GameObject& o = world->createObject("Tower");
            o.setLayer(kTower);
            o.transform().setPosition2D(p);
            o.addComponent<CircleCollider2D>().setRadius(kTowerRadius);
        }
        for (Vec2 p : layout.enemies) {
            GameObject& o = world->createObject("Enemy");
            o.setLayer(kEnemy);
            o.transform().setPosition2D(p);
            auto& rb = o.addComponent<Rigidbody2D>();
            rb.setFixedRotation(true);
            rb.setLinearDamping(0.5f);
            o.addComponent<CircleCollider2D>().setRadius(kEnemyRadius);
            // Kept in the layout's order, so index i is the same enemy, with the same target, in
            // both arenas. The pointers refer to components of `world` and are of use only while
            // it lives.
            bodies.push_back(&rb);
        }
    }
    // Steers each enemy from its present position and velocity, then advances the world.
    // BareArena::step follows the same order, so equal step counts mean equal target positions.
    void step() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody2D* rb = bodies[i];
            rb->setVelocity(
                steer(rb->position(), rb->velocity(), targetAt(static_cast<int>(i % kTargets), stepIndex)));
        }
        physics.step(kDt);
        ++stepIndex;
    }
};

// ---- the same on bare Box2D ----
struct BareArena {
    // No gravity: only steering, damping and contacts move the enemies.
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;
    int stepIndex = 0;
    bool readContacts;

    // Box2D accepts a pair only if each side's mask holds the other's category. An enemy has
    // category 4 and mask 14, a tower category 2 and mask 4: they collide, while two towers do
    // not, since 2 & 4 is 0. This mirrors the one Enemy row in benchLayers.
    static b2Filter filter(int layer) {
        b2Filter f;
        f.categoryBits = static_cast<uint16>(1u << layer);
        f.maskBits = layer == kEnemy ? static_cast<uint16>((1u << kEnemy) | (1u << kTower) | (1u << kBorder))
                                     : static_cast<uint16>(1u << kEnemy);
        return f;
    }
    BareArena(const Layout& layout, bool contacts, bool continuous) : readContacts(contacts) {
        // Time of impact handling is extra work within the step, so it is a switch that can be
        // measured separately.
        world.SetContinuousPhysics(continuous);
        for (auto& w : kWalls) {
            // A b2BodyDef is static unless told otherwise, which suits the walls and the towers
            // below.
            b2BodyDef bd;
            bd.position.Set(w[0].x, w[0].y);
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape s;
            // SetAsBox wants half extents, hence the division of the full size.
            s.SetAsBox(w[1].x / 2, w[1].y / 2);
            b2FixtureDef fd;
            // The local shape may go out of scope afterwards, because CreateFixture makes its own
            // copy.
            fd.shape = &s;
            fd.filter = filter(kBorder);
            b->CreateFixture(&fd);
        }
        for (Vec2 p : layout.towers) {
            b2BodyDef bd;
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape s;
            s.m_radius = kTowerRadius;
            b2FixtureDef fd;
            fd.shape = &s;
            fd.filter = filter(kTower);
            b->CreateFixture(&fd);
        }
        for (Vec2 p : layout.enemies) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(p.x, p.y);
            bd.fixedRotation = true;
            bd.linearDamping = 0.5f;
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape s;
            s.m_radius = kEnemyRadius;
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = 1;
            fd.filter = filter(kEnemy);
            b->CreateFixture(&fd);
            // Density 1 alone would give a mass of pi * 0.25 * 0.25, about 0.196. This sets it to
            // 1, and has to follow CreateFixture, which recomputes the mass from the density.
            b2MassData md{1, b2Vec2(0, 0), 0};
            b->SetMassData(&md);
            bodies.push_back(b);
        }
    }
    void step() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            b2Body* b = bodies[i];
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            Vec2 nv = steer({p.x, p.y}, {v.x, v.y}, targetAt(static_cast<int>(i % kTargets), stepIndex));
            b->SetLinearVelocity({nv.x, nv.y});
        }
        world.Step(kDt, 8, 3);
        ++stepIndex;
        if (!readContacts) return;
        // What a game needs for collision-stay: every touching pair with its world manifold.
        float sink = 0;
        // The list also holds pairs whose bounding boxes merely overlap, so those not touching are
        // skipped.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // The sum has no meaning of its own; with DoNotOptimize below it keeps the compiler
            // from dropping the manifold reads.
            sink += wm.points[0].x;
        }
        benchmark::DoNotOptimize(sink);
    }
};

// Takes either arena, as both have step(). It runs before the timed loops, keeping the initial
// untangling of overlaps out of the figures.
template <class Arena> void warmUp(Arena& a) {
    for (int i = 0; i < kWarmUpSteps; ++i)
        a.step();
}

void BM_StepOurs(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    OurArena a(layout);
    warmUp(a);
    for (auto _ : state)
        a.step();
}

// range(1): 0 = step only, 1 = also read every touching contact's manifold; range(2): time of impact on.
void BM_StepBare(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    BareArena a(layout, state.range(1) != 0, state.range(2) != 0);
    warmUp(a);
    for (auto _ : state)
        a.step();
}

// Both worlds in one run, steps interleaved so clock drift hits both alike; reports the ratio.
void BM_StepRatio(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    OurArena ours(layout);
    BareArena bare(layout, state.range(1) != 0, false);
    // A third world rather than a second step of `bare`, so that all three have advanced equally
    // far at every iteration.
    BareArena bareStepOnly(layout, false, false);
    warmUp(ours);
    warmUp(bare);
    warmUp(bareStepOnly);
    using Clock = std::chrono::steady_clock;
    double tOurs = 0, tBare = 0, tBareStep = 0;
    for (auto _ : state) {
        // Neighbouring intervals share a time stamp, so each covers exactly one step. The
        // benchmark's own time spans all three; the split is found only in the counters.
        auto t0 = Clock::now();
        ours.step();
        auto t1 = Clock::now();
        bare.step();
        auto t2 = Clock::now();
        bareStepOnly.step();
        auto t3 = Clock::now();
        tOurs += std::chrono::duration<double>(t1 - t0).count();
        tBare += std::chrono::duration<double>(t2 - t1).count();
        tBareStep += std::chrono::duration<double>(t3 - t2).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000 * tOurs / n;
    state.counters["bare_contacts_ms"] = 1000 * tBare / n;
    state.counters["bare_step_ms"] = 1000 * tBareStep / n;
    // Above 1 our layer is the slower one. These are ratios of total times, so the iteration count
    // cancels out.
    state.counters["ratio_vs_contacts"] = tOurs / tBare;
    state.counters["ratio_vs_step"] = tOurs / tBareStep;
}

// ---- tower searches: 200 towers, radius 3 to 5, among 2000 enemies scattered over the arena ----
constexpr int kSearchEnemies = 2000;

// The world both BM_SearchGrid and BM_SearchBox2dAabb search: the same towers, ranges and enemies,
// with only the grid's cell size left to the caller.
struct SearchWorld {
    std::unique_ptr<World> world = std::make_unique<World>();
    PhysicsWorld& physics = world->system<PhysicsWorld>();
    std::vector<Vec2> towers;
    std::vector<float> ranges;
    explicit SearchWorld(float cellSize) {
        physics.setLayers(benchLayers());
        physics.setQueryCellSize(cellSize);
        Layout layout(kSearchEnemies);
        towers = layout.towers;
        for (int i = 0; i < kTowers; ++i) {
            // Ranges cycle through 3, 4 and 5.
            ranges.push_back(3 + static_cast<float>(i % 3));
            GameObject& o = world->createObject("Tower");
            o.setLayer(kTower);
            o.transform().setPosition2D(layout.towers[static_cast<size_t>(i)]);
            o.addComponent<CircleCollider2D>().setRadius(kTowerRadius);
        }
        for (Vec2 p : layout.enemies) {
            GameObject& o = world->createObject("Enemy");
            o.setLayer(kEnemy);
            o.transform().setPosition2D(p);
            o.addComponent<Rigidbody2D>();
            o.addComponent<CircleCollider2D>().setRadius(kEnemyRadius);
        }
        // Searches start from a world stepped once, in which overlapping enemies may have moved
        // slightly. BM_SearchScan uses the raw layout, so its count can differ a little.
        physics.step(kDt);
    }
};

// range(0): grid cell size in hundredths of a unit.
void BM_SearchGrid(benchmark::State& state) {
    SearchWorld s(static_cast<float>(state.range(0)) / 100);
    std::vector<Collider2D*> out;
    const LayerMask enemies = LayerMask::ofLayer(kEnemy);
    size_t found = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < s.towers.size(); ++i)
            found += static_cast<size_t>(s.physics.overlapCircle(s.towers[i], s.ranges[i], enemies, out));
        benchmark::DoNotOptimize(found);
    }
    // `found` grows over every iteration, so it is divided by iterations and towers: 20000 found
    // in 2 iterations is 50 per search.
    state.counters["found_per_search"] =
        static_cast<double>(found) / static_cast<double>(state.iterations()) / kTowers;
}

// Box2D's tree: query the circle's bounds, keep enemies within range; range(0) = 1 also puts them in a
// stable order as ours are (Box2D's own order changes with the tree).
void BM_SearchBox2dAabb(benchmark::State& state) {
    const bool sorted = state.range(0) != 0;
    SearchWorld s(1);
    b2World& w = s.physics.box2d();
    struct Query final : b2QueryCallback {
        b2Vec2 c;
        float r = 0;
        std::vector<b2Fixture*>* out = nullptr;
        // Returning true asks Box2D to go on; false would end the query at the first fixture.
        bool ReportFixture(b2Fixture* f) override {
            if ((f->GetFilterData().categoryBits & (1u << kEnemy)) == 0) return true;
            // The cast relies on the test above: only enemies pass, and SearchWorld gives them
            // circles alone.
            const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            b2Vec2 p = b2Mul(f->GetBody()->GetTransform(), circle->m_p);
            // An enemy counts once its edge is in range: range 3 gives 3.25, compared as 10.5625
            // against the squared distance to avoid a square root.
            float rr = r + circle->m_radius;
            if (b2DistanceSquared(p, c) <= rr * rr) out->push_back(f);
            return true;
        }
    } q;
    std::vector<b2Fixture*> out;
    q.out = &out;
    size_t found = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < s.towers.size(); ++i) {
            // Clearing keeps the capacity, so later searches rarely need to allocate.
            out.clear();
            q.c.Set(s.towers[i].x, s.towers[i].y);
            q.r = s.ranges[i];
            b2AABB box;
            // The enemy's radius need not be added, since the tree tests each fixture's own bounds
            // against this box. Extra hits near the corners fall to the distance test.
            box.lowerBound = q.c - b2Vec2(q.r, q.r);
            box.upperBound = q.c + b2Vec2(q.r, q.r);
            w.QueryAABB(&q, box);
            if (sorted)
                std::sort(out.begin(), out.end(), [](b2Fixture* a, b2Fixture* b) {
                    // Compares the user data value, not the fixture's address.
                    return a->GetUserData().pointer < b->GetUserData().pointer;
                });
            found += out.size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_per_search"] =
        static_cast<double>(found) / static_cast<double>(state.iterations()) / kTowers;
}

// Every enemy for every tower over a packed array of positions (already in a stable order), for scale.
void BM_SearchScan(benchmark::State& state) {
    Layout layout(kSearchEnemies);
    std::vector<float> ranges;
    // The same cycle of ranges as in SearchWorld, which keeps the searches comparable.
    for (int i = 0; i < kTowers; ++i)
        ranges.push_back(3 + static_cast<float>(i % 3));
    std::vector<int> out;
    size_t found = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < layout.towers.size(); ++i) {
            out.clear();
            float rr = (ranges[i] + kEnemyRadius) * (ranges[i] + kEnemyRadius);
            // Visiting by index leaves `out` in ascending order without a sort.
            for (size_t k = 0; k < layout.enemies.size(); ++k)
                if ((layout.enemies[k] - layout.towers[i]).sqrLength() <= rr)
                    out.push_back(static_cast<int>(k));
            found += out.size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_per_search"] =
        static_cast<double>(found) / static_cast<double>(state.iterations()) / kTowers;
}

} // namespace

BENCHMARK(BM_StepOurs)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
// Arguments are enemies, contact reading, time of impact. The three rows at 2000 switch these on
// one after the other, so their differences show what each adds.
BENCHMARK(BM_StepBare)
    ->Args({500, 1, 0})
    ->Args({2000, 0, 0})
    ->Args({2000, 1, 0})
    ->Args({2000, 1, 1})
    ->Args({5000, 1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepRatio)->Args({500, 1})->Args({2000, 1})->Args({5000, 1})->Unit(benchmark::kMillisecond);
// Cell sizes of 0.5, 1, 2 and 4 units.
BENCHMARK(BM_SearchGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBox2dAabb)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
// Registered without an argument, so the function must not call state.range.
BENCHMARK(BM_SearchScan)->Unit(benchmark::kMicrosecond);
