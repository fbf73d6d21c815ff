// The benchmark battles of bench/battles/ (500, 1,000 and 2,500 a side of eleven foot troops,
// melee and ranged, packed 1.5 m apart, fronts 20 m apart), each run for 40 game seconds.
// Reports game seconds per wall second (start-up apart and included), the process's peak memory,
// the survivors at the end, the share of living units without a target (sampled every game
// second), and prints where the frame's time went, stage by stage, to standard error.
//
//   build/battle_sizes --benchmark_filter='BattleSize/1000'     # one size per process: peak memory
//   RAGFIELD_BENCH_SECONDS=10 build/battle_sizes                 # a shorter stretch
//   RAGFIELD_BENCH_PROFILE=0 build/battle_sizes                  # without the stage timers
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchContent.h"
#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/FrameProfile.h"
#include "platform/World.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

#ifndef RAGFIELD_SOURCE_DIR
#define RAGFIELD_SOURCE_DIR "."
#endif

namespace {

using Clock = std::chrono::steady_clock;

using rf::bench::Content;

double GameSeconds() {
    const char* s = std::getenv("RAGFIELD_BENCH_SECONDS");
    return s ? std::atof(s) : 40.0;
}

// RAGFIELD_BENCH_PROFILE=0 runs without the stage timers, to see what they cost.
bool Profiling() {
    const char* s = std::getenv("RAGFIELD_BENCH_PROFILE");
    return !s || std::string(s) != "0";
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Living units (not flying) and those of them whose nearest-enemy record names no living enemy.
struct TargetCount {
    int living = 0;
    int untargeted = 0;
};
TargetCount CountTargets(const rf::GameController& gc) {
    TargetCount n;
    for (const auto& [name, unit] : gc.bots()) {
        const rf::BotMovement* m = unit ? unit->movement() : nullptr;
        if (!m || m->isDead || m->currentMovementState == rf::MovementState::FLY) continue;
        ++n.living;
        if (!gc.GetNearestTarget(unit)) ++n.untargeted;
    }
    return n;
}

void PrintProfile(int perSide, const rf::FrameProfile& profile, uint64_t frames) {
    const double total = profile.StageSeconds();
    std::fprintf(stderr, "\n%d v %d: %.1f ms per frame over %llu frames\n", perSide, perSide,
                 frames ? 1000.0 * total / static_cast<double>(frames) : 0.0, static_cast<unsigned long long>(frames));
    for (const rf::FrameProfile::Line& line : profile.Lines()) {
        const double share = total > 0 ? 100.0 * line.seconds / total : 0.0;
        if (share < 0.3) continue;
        if (line.detail.empty()) std::fprintf(stderr, "  %5.1f %%  %s\n", share, line.stage.c_str());
        else std::fprintf(stderr, "  %5.1f %%      %s\n", share, line.detail.c_str());
    }
}

void BattleSize(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const std::string path = std::string(RAGFIELD_SOURCE_DIR) + "/bench/battles/mixed-" + std::to_string(perSide) + ".json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const double seconds = GameSeconds();
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto parsed = rf::sim::ParseBattleFile(text.str(), rf::sim::FieldLimits{}, nullptr);
        if (!parsed.value) {
            state.SkipWithError((path + ": " + parsed.error).c_str());
            return;
        }
        rf::sim::SimSession session(Content(), parsed.value->seed, false);
        rf::FrameProfile profile;
        rf::GameController* gc = nullptr;
        if (rf::GameObject* go = session.world().FindWithTag("GameController")) gc = go->GetComponent<rf::GameController>();
        double untargetedShare = 0.0;
        int samples = 0;
        session.onFrame = [&](uint64_t frame) {
            if (frame == 0 && Profiling()) session.world().SetProfile(&profile);
            if (gc && frame > 0 && frame % 60 == 0) {
                TargetCount n = CountTargets(*gc);
                if (n.living > 0) {
                    untargetedShare += static_cast<double>(n.untargeted) / n.living;
                    ++samples;
                }
            }
        };
        auto t1 = Clock::now();
        rf::sim::BattleOutcome out = session.RunBattle(*parsed.value, seconds);
        auto t2 = Clock::now();
        session.world().SetProfile(nullptr);
        const double run = std::chrono::duration<double>(t2 - t1).count();
        const double all = std::chrono::duration<double>(t2 - t0).count();
        state.counters["game_s_per_wall_s"] = run > 0 ? out.seconds / run : 0.0;
        state.counters["with_start_up"] = all > 0 ? out.seconds / all : 0.0;
        state.counters["blue_alive"] = out.blueAlive;
        state.counters["red_alive"] = out.redAlive;
        state.counters["untargeted_share"] = samples ? untargetedShare / samples : 0.0;
        state.counters["peak_MB"] = PeakMegabytes();
        if (Profiling()) PrintProfile(perSide, profile, out.frames);
    }
}

}  // namespace

BENCHMARK(BattleSize)->Arg(500)->Arg(1000)->Arg(2500)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
