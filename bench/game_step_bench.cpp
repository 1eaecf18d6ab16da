// Whole-game benchmarks: a real level (its map, managers, standing and sun towers) topped up to N live
// enemies, each game tick timed against a bare Box2D world holding the same bodies in the same run; and
// every chapter-1 level played headless by the greedy bot, in game seconds per real second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_spawn_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/sun_tower.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace {

using namespace hs;
using namespace hs::tools;
using Clock = std::chrono::steady_clock;

// Bytes the heap holds for the program now (malloc and new alike, Box2D's blocks included).
double heapKb() {
    struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

double residentKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Box2D's own filter, counting the pairs it turns away. Each one costs Box2D a walk over a body's whole
// contact list before the filter is asked (bodies whose layers never collide, overlapping all the same).
struct CountingFilter : b2ContactFilter {
    long rejected = 0;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        bool r = b2ContactFilter::ShouldCollide(a, b);
        rejected += !r;
        return r;
    }
};

// A copy of the game's Box2D bodies (type, shapes, filters) with nothing of the game around it. Before
// each of its steps it takes the game's positions and velocities, so it solves the same crowd.
class BareCopy {
  public:
    explicit BareCopy(b2World& game) : game_(game), bare_(b2Vec2(0, 0)) {
        bare_.SetContinuousPhysics(false);
        bare_.SetContactFilter(&filter_);
    }

    void sync() {
        std::map<const b2Body*, Copy> kept;
        for (b2Body* g = game_.GetBodyList(); g; g = g->GetNext()) {
            // A body freed and another made at the same address is a new body: compare what it is made of.
            std::vector<uintptr_t> sig = signature(*g);
            auto it = copies_.find(g);
            Copy c;
            if (it != copies_.end() && it->second.sig == sig) {
                c = it->second;
                copies_.erase(it);
            } else {
                c = Copy{copy(*g), std::move(sig)};
            }
            b2Body* b = c.body;
            b->SetTransform(g->GetPosition(), g->GetAngle());
            b->SetLinearVelocity(g->GetLinearVelocity());
            b->SetAngularVelocity(g->GetAngularVelocity());
            b->SetAwake(g->IsAwake());
            kept[g] = std::move(c);
        }
        for (auto& [g, c] : copies_)
            bare_.DestroyBody(c.body);
        copies_ = std::move(kept);
    }
    void step() { bare_.Step(hs::Time::kFixedDeltaTime, 8, 3); }
    const b2Profile& profile() const { return bare_.GetProfile(); }
    long rejectedPairs() const { return filter_.rejected; }
    int contactCount() const { return bare_.GetContactCount(); }

  private:
    b2Body* copy(const b2Body& g) {
        b2BodyDef def;
        def.type = g.GetType();
        def.position = g.GetPosition();
        def.angle = g.GetAngle();
        def.fixedRotation = g.IsFixedRotation();
        def.linearDamping = g.GetLinearDamping();
        b2Body* b = bare_.CreateBody(&def);
        for (const b2Fixture* f = g.GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            b->CreateFixture(&fd);
        }
        return b;
    }

    struct Copy {
        b2Body* body = nullptr;
        std::vector<uintptr_t> sig;
    };
    static std::vector<uintptr_t> signature(b2Body& g) {
        std::vector<uintptr_t> sig{static_cast<uintptr_t>(g.GetType()), g.GetUserData().pointer};
        for (b2Fixture* f = g.GetFixtureList(); f; f = f->GetNext()) {
            const b2Filter& fl = f->GetFilterData();
            float r = f->GetShape()->m_radius;
            uint32_t rb;
            std::memcpy(&rb, &r, sizeof rb);
            sig.insert(sig.end(), {f->GetUserData().pointer, static_cast<uintptr_t>(f->GetType()), rb,
                                   static_cast<uintptr_t>(fl.categoryBits) << 16 | fl.maskBits,
                                   static_cast<uintptr_t>(f->IsSensor())});
        }
        return sig;
    }

    b2World& game_;
    CountingFilter filter_;
    b2World bare_;
    std::map<const b2Body*, Copy> copies_;
};

int touchingContacts(b2World& w) {
    int n = 0;
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

const game::LevelDataGroup_SO* levelOne(GameSession& session) {
    return session.findLevelGroup("Level 1-1");
}

// Keeps the level going whatever the crowd does to the sun towers.
void holdSunTowers(World& world) {
    for (auto* sun : world.findObjectsOfType<game::SunTower>())
        if (sun->Health() < 1000000) sun->Health(100000000);
}

int liveEnemies(World& world) {
    int n = 0;
    for (auto* e : world.findObjectsOfType<game::Enemy>())
        n += !e->isDestroyed();
    return n;
}

void topUp(int target, int live) {
    auto* spawns = game::LevelSpawnManager::Instance();
    if (!spawns || spawns->levelSpawnpointList.empty()) return;
    float rate = spawns->DayRate();
    // The kinds of the level's waves, or the plain ones before the first wave is drawn.
    static const std::vector<TemplateRef> plain{TemplateRef{"enemies/NormalCircal"},
                                                TemplateRef{"enemies/NormalSquare"},
                                                TemplateRef{"enemies/SmallTriangle"}};
    const auto& kinds = spawns->enemySpawnList.empty() ? plain : spawns->enemySpawnList;
    const auto& points = spawns->levelSpawnpointList;
    // A few at a time, as waves release them, however large the crowd: a whole crowd dropped on a
    // spawnpoint at once would touch itself everywhere (every new body overlapping every other is a
    // pair Box2D checks against whole contact lists), and the contacts of that one moment would stay in
    // Box2D's pools for good.
    const int batch = 20 * static_cast<int>(points.size());
    for (int i = live; i < target && i < live + batch; ++i) {
        auto* from = points[static_cast<size_t>(i) % points.size()];
        if (from) from->SpawnEnemy(kinds[static_cast<size_t>(i) % kinds.size()], rate);
    }
}

// The heap in use with the crowd settled, by N, and the live count it held.
std::map<int, std::pair<double, int>> g_heapByN;

// Game: one tick of the whole game (world.frame at 1x, which runs one 0.02 s tick) with N live enemies.
void BM_GameStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CountingFilter gameFilter; // outlives the session's Box2D world
    GameSession session;
    Diagnostics diag;
    GameSetupOptions options;
    options.scratchDataDir = true;
    options.seed = 3;
    if (!session.start(options, diag) || !levelOne(session)) {
        state.SkipWithError("the game did not start");
        return;
    }
    World& world = session.world();
    LevelRun run(session);
    std::string error;
    if (!run.load(*levelOne(session), 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.start();
    auto* physics = world.getSystem<PhysicsWorld>();
    if (!physics) {
        state.SkipWithError("no physics");
        return;
    }
    // Settle: fill up and let the crowd reach the sun tower before anything is timed.
    // A second bare copy lives through the settle beside the game, so its memory has the same history
    // of bodies and contacts coming and going as the game's (the fresh copy below starts compact).
    // Its memory is the bare world's, not the game's: the heap per enemy is read in the cases without it.
    const bool withAged = state.range(1) != 0;
    BareCopy aged(physics->box2d());
    // Until the crowd is whole, then long enough for the last ones to reach the pile.
    for (int i = 0, full = -1; full < 0 || i < std::max(1500, full + 750); ++i) {
        holdSunTowers(world);
        if (i % 10 == 0) {
            const int live = liveEnemies(world);
            if (live >= n && full < 0) full = i;
            topUp(n, live);
        }
        world.frame(Time::kFixedDeltaTime);
        if (withAged) {
            aged.sync();
            aged.step();
        }
    }
    // The heap with the crowd in place, before the bare copy and the samples take their share.
    const double heap = heapKb();
    const int settled = liveEnemies(world);
    if (!withAged) g_heapByN[n] = {heap, settled};
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["bodies"] = physics->bodyCount();
    BareCopy bare(physics->box2d());
    physics->box2d().SetContactFilter(&gameFilter);
    std::vector<double> game, base, agedBase;
    // Box2D's own split of the game's step and of the bare one, summed over the samples.
    double gameSolve = 0, gameCollide = 0, gameToi = 0, gameStep = 0, bareSolve = 0, bareCollide = 0;
    double gameBroad = 0, bareBroad = 0;
    double contacts = 0, gameContacts = 0, bareContacts = 0;
    PhysicsWorld::StepProfile parts;
    int samples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        holdSunTowers(world);
        int live = liveEnemies(world);
        if (live < n) topUp(n, live);
        state.ResumeTiming();
        auto t0 = Clock::now();
        world.frame(Time::kFixedDeltaTime);
        auto t1 = Clock::now();
        state.PauseTiming();
        const b2Profile& gp = physics->box2d().GetProfile();
        gameStep += gp.step;
        gameSolve += gp.solve;
        gameCollide += gp.collide;
        gameToi += gp.solveTOI;
        gameBroad += gp.broadphase;
        const auto& part = physics->lastStepProfile();
        parts.pull += part.pull;
        parts.box2d += part.box2d;
        parts.push += part.push;
        parts.collect += part.collect;
        parts.deliver += part.deliver;
        gameContacts += physics->box2d().GetContactCount();
        bare.sync();
        auto t2 = Clock::now();
        bare.step();
        auto t3 = Clock::now();
        bareSolve += bare.profile().solve;
        bareCollide += bare.profile().collide;
        bareBroad += bare.profile().broadphase;
        bareContacts += bare.contactCount();
        if (withAged) {
            aged.sync();
            auto t4 = Clock::now();
            aged.step();
            agedBase.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t4).count());
        }
        game.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        base.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        contacts += touchingContacts(physics->box2d());
        ++samples;
        state.ResumeTiming();
    }
    const int live = liveEnemies(world);
    const double p50 = percentile(game, 0.5), bareP50 = percentile(base, 0.5);
    state.counters["live"] = live;
    state.counters["game_p50_ms"] = p50;
    state.counters["game_p99_ms"] = percentile(game, 0.99);
    state.counters["p99_vs_p50"] = p50 > 0 ? percentile(game, 0.99) / p50 : 0;
    state.counters["bare_p50_ms"] = bareP50;
    state.counters["ratio_vs_bare"] = bareP50 > 0 ? p50 / bareP50 : 0;
    if (withAged) {
        const double agedP50 = percentile(agedBase, 0.5);
        state.counters["aged_bare_p50_ms"] = agedP50;
        state.counters["ratio_vs_aged_bare"] = agedP50 > 0 ? p50 / agedP50 : 0;
    }
    if (samples) {
        state.counters["game_b2step_ms"] = gameStep / samples;
        state.counters["game_b2solve_ms"] = gameSolve / samples;
        state.counters["game_b2collide_ms"] = gameCollide / samples;
        state.counters["game_b2toi_ms"] = gameToi / samples;
        state.counters["bare_b2solve_ms"] = bareSolve / samples;
        state.counters["bare_b2collide_ms"] = bareCollide / samples;
        state.counters["game_pairs"] = gameContacts / samples;
        state.counters["game_rejected_pairs"] = static_cast<double>(gameFilter.rejected) / samples;
        state.counters["bare_rejected_pairs"] = static_cast<double>(bare.rejectedPairs()) / samples;
        state.counters["game_b2broadphase_ms"] = gameBroad / samples;
        state.counters["bare_b2broadphase_ms"] = bareBroad / samples;
        state.counters["bare_pairs"] = bareContacts / samples;
        state.counters["phys_pull_ms"] = parts.pull * 1e3 / samples;
        state.counters["phys_box2d_ms"] = parts.box2d * 1e3 / samples;
        state.counters["phys_push_ms"] = parts.push * 1e3 / samples;
        state.counters["phys_collect_ms"] = parts.collect * 1e3 / samples;
        state.counters["phys_deliver_ms"] = parts.deliver * 1e3 / samples;
    }
    state.counters["contacts_per_enemy"] = samples && live ? contacts / samples / live : 0;
    state.counters["rss_kb"] = residentKb();
    if (withAged) return;
    state.counters["heap_kb"] = heap;
    if (n != 250 && g_heapByN.count(250) && settled > g_heapByN[250].second)
        state.counters["kb_per_enemy_vs_250"] =
            (heap - g_heapByN[250].first) / (settled - g_heapByN[250].second);
}
BENCHMARK(BM_GameStep)
    ->Name("BM_GameStep/Game")
    ->ArgNames({"N", "aged"})
    ->Args({250, 0})
    ->Args({1000, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
// The largest crowd takes fewer samples: its settle alone is a few thousand ticks.
BENCHMARK(BM_GameStep)
    ->Name("BM_GameStep/Game")
    ->ArgNames({"N", "aged"})
    ->Args({5000, 1})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

// Game: a chapter-1 level (its main challenge) played headless by the greedy bot, in game seconds per
// real second. N is the level's place in the chapter: 1-1 to 1-8, then 1-A, 1-B and 1-S.
const char* const kChapterOne[] = {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6",
                                   "1-7", "1-8", "1-A", "1-B", "1-S"};

void BM_GameBotLevel(benchmark::State& state) {
    const std::string name = std::string("Level ") + kChapterOne[state.range(0) - 1];
    state.SetLabel(name);
    double gameSeconds = 0, realSeconds = 0;
    int won = 0, runs = 0;
    for (auto _ : state) {
        GameSession session;
        Diagnostics diag;
        GameSetupOptions o;
        o.scratchDataDir = true;
        o.seed = 7;
        if (!session.start(o, diag) || !session.findLevelGroup(name)) {
            state.SkipWithError("the game or the level did not start");
            return;
        }
        BotOptions bot;
        bot.group = session.findLevelGroup(name);
        bot.challenge = 0;
        bot.maxGameSeconds = 1500;
        auto t0 = Clock::now();
        BotResult r = runGreedyBot(session, bot);
        realSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += r.gameSeconds;
        won += r.victory;
        ++runs;
    }
    state.counters["game_s"] = runs ? gameSeconds / runs : 0;
    state.counters["won"] = won;
    state.counters["game_s_per_real_s"] = realSeconds > 0 ? gameSeconds / realSeconds : 0;
}
BENCHMARK(BM_GameBotLevel)
    ->Name("BM_GameBot/Level1")
    ->ArgName("N")
    ->DenseRange(1, static_cast<int>(std::size(kChapterOne)))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
