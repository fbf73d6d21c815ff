// A mixed battle of 1,000 units (every regular troop type with a template, ranged and melee, in the
// profiling battle's columns), stepped in frames of 1/60 s until the battle ends or 60 game seconds
// pass. Reports game seconds per wall second and the peak number of ragdolls awake at once (the
// dead lie as ragdolls; each must fall asleep once still).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "BenchContent.h"
#include "army/GameContent.h"
#include "platform/World.h"
#include "tools/sim/SimSession.h"
#include "units/BotRagdollDeath.h"

namespace {

using rf::bench::Content;

// Ragdolls awake now, over every unit's ragdoll components.
int AwakeRagdolls(const std::vector<rf::BotRagdollDeath*>& ragdolls) {
    int awake = 0;
    for (auto* r : ragdolls) awake += r->thisRagdoll.IsAwake() ? 1 : 0;
    return awake;
}

void MixedBattle(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    std::vector<rf::Army> troops;
    for (rf::Army a : rf::kAllArmies)
        if (!rf::IsBoss(a) && Content().HasTemplate(a)) troops.push_back(a);
    double simulated = 0.0, wall = 0.0;
    int peakAwake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rf::sim::SimSession session(Content(), 1, false);
        std::vector<rf::BotRagdollDeath*> ragdolls;
        // Sampled every 15 frames; the list is gathered once the armies stand on the field.
        session.onFrame = [&](uint64_t frame) {
            if (frame == 1)
                if (rf::GameObject* parent = session.world().Find("Troops Parent")) parent->GetComponentsInChildren(ragdolls, true);
            if (frame % 15 == 0) peakAwake = std::max(peakAwake, AwakeRagdolls(ragdolls));
        };
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        rf::sim::BattleOutcome out = session.RunProfile(perSide, troops, 0, 60.0);
        auto t1 = std::chrono::steady_clock::now();
        simulated += out.seconds;
        wall += std::chrono::duration<double>(t1 - t0).count();
        state.counters["deaths"] = static_cast<double>(out.deaths.size());
    }
    state.counters["units"] = 2.0 * perSide;
    state.counters["troop_types"] = static_cast<double>(troops.size());
    state.counters["game_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
    state.counters["peak_awake_ragdolls"] = peakAwake;
}

}  // namespace

BENCHMARK(MixedBattle)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
