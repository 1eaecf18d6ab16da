// Frame cost of many tweens and routines (pooled enemies pulse and flash, towers run attack sequences).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/routine/routine_system.h"
#include "engine/tween/tween.h"

namespace hs {
namespace {

struct Body : Component {
    Color color;
};

// n objects, each with an endless yoyo scale pulse and a colour tween through a setter.
void BM_TweenFrame(benchmark::State& state) {
    World world;
    world.system<TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.createObject("enemy");
        Body& b = o.addComponent<Body>();
        tweenLocalScale(o.transform(), Vec3(1.2f, 1.2f, 1), 0.3f).setLoops(-1, LoopType::Yoyo);
        tweenColor(
            &b, [&b] { return b.color; }, [&b](Color c) { b.color = c; }, Color(1, 0, 0, 1), 0.5f)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::OutCubic);
    }
    world.frame(1 / 60.0f);
    for (auto _ : state)
        world.frame(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Arg(5000);

// Hits on random enemies each frame: stop the flash and start a new one, as damage feedback does.
void BM_TweenKillAndRestart(benchmark::State& state) {
    World world;
    world.system<TweenSystem>();
    const int n = 2000;
    std::vector<Body*> bodies;
    for (int i = 0; i < n; ++i) {
        Body& b = world.createObject("enemy").addComponent<Body>();
        bodies.push_back(&b);
        tweenColor(
            &b, [&b] { return b.color; }, [&b](Color c) { b.color = c; }, Color(1, 0, 0, 1), 0.15f)
            .setLoops(2, LoopType::Yoyo);
    }
    size_t next = 0;
    for (auto _ : state) {
        for (int hit = 0; hit < 100; ++hit) {
            Body* b = bodies[next++ % bodies.size()];
            killTweensOf(b);
            tweenColor(
                b, [b] { return b->color; }, [b](Color c) { b->color = c; }, Color(1, 0, 0, 1), 0.15f)
                .setLoops(2, LoopType::Yoyo);
        }
        world.frame(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenKillAndRestart);

Routine volley(int& shots) {
    for (;;) {
        ++shots;
        co_await waitForSeconds(0.1);
    }
}

// n routines waiting game seconds, as towers' attack sequences do.
void BM_RoutineFrame(benchmark::State& state) {
    World world;
    world.system<RoutineSystem>();
    const int n = static_cast<int>(state.range(0));
    int shots = 0;
    for (int i = 0; i < n; ++i)
        startRoutine(world.createObject("tower").addComponent<Body>(), volley(shots));
    for (auto _ : state)
        world.frame(1 / 60.0f);
    benchmark::DoNotOptimize(shots);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineFrame)->Arg(1000)->Arg(5000);

} // namespace
} // namespace hs
