// Profiling battles of the headless runner: N units a side of the melee troops, laid out in the
// profiling battle's columns, stepped in frames of 1/60 s. Reports game seconds simulated per
// wall second over a fixed stretch of the battle (the first seconds include the clash).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "BenchContent.h"
#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/World.h"
#include "tools/sim/SimSession.h"

namespace {

using rf::bench::Content;

void ProfileBattle(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const double gameSeconds = 20.0;
    std::vector<rf::Army> melee;
    for (rf::Army a : {rf::Army::Man, rf::Army::AxeMan, rf::Army::SpearMan, rf::Army::ShieldMan, rf::Army::Gladiator,
                       rf::Army::Pirate, rf::Army::Berseker, rf::Army::Ninja, rf::Army::Knight, rf::Army::Camel})
        if (Content().HasTemplate(a)) melee.push_back(a);
    if (melee.empty()) {
        state.SkipWithError("no melee troop has a template");
        return;
    }
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        rf::sim::SimSession session(Content(), 1, false);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        rf::sim::BattleOutcome out = session.RunProfile(perSide, melee, 0, gameSeconds);
        auto t1 = std::chrono::steady_clock::now();
        simulated += out.seconds;
        wall += std::chrono::duration<double>(t1 - t0).count();
        state.counters["deaths"] = static_cast<double>(out.deaths.size());
    }
    state.counters["units"] = 2.0 * perSide;
    state.counters["game_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
}

}  // namespace

BENCHMARK(ProfileBattle)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
