// The benchmark battles of bench/battles/ (500, 1,000 and 2,500 a side of eleven foot troops,
// melee and ranged, packed 1.5 m apart, fronts 20 m apart), each run for 40 game seconds.
// Reports game seconds per wall second (start-up apart and included), the process's peak memory,
// the survivors at the end and the share of living units without a target (sampled every game
// second; the series per side goes to standard error); then runs the battle again with the stage
// timers on and prints where the frame's time went, stage by stage, and the share of living units
// whose target is over a metre farther than their nearest enemy (every pair compared, every game
// second), to standard error.
//
//   build/battle_sizes --benchmark_filter='BattleSize/1000'     # one size per process: peak memory
//   RAGFIELD_BENCH_SECONDS=10 build/battle_sizes                 # a shorter stretch
//   RAGFIELD_BENCH_PROFILE=0 build/battle_sizes                  # no second run with the stage timers
//   RAGFIELD_BENCH_THREADS=1 build/battle_sizes                  # worker threads (default: one per core)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "army/GameContent.h"
#include "battle/GameController.h"
#include "core/MathUtil.h"
#include "platform/FrameProfile.h"
#include "platform/World.h"
#include "platform/jobs/WorkerPool.h"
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

// RAGFIELD_BENCH_PROFILE=0 leaves out the run with the stage timers.
bool Profiling() {
    const char* s = std::getenv("RAGFIELD_BENCH_PROFILE");
    return !s || std::string(s) != "0";
}

// The worker threads every battle uses: RAGFIELD_BENCH_THREADS, else one per core.
int Threads() {
    const char* s = std::getenv("RAGFIELD_BENCH_THREADS");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : rf::WorkerPool::MachineThreads();
}

rf::GameContent& ContentWithWorkers() {
    static rf::WorkerPool workers(Threads());
    rf::GameContent& content = Content();
    content.workers = &workers;
    return content;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Living units (not flying) of each side and those of them whose nearest-enemy record names no
// living enemy.
struct TargetCount {
    int living[2] = {0, 0};      // blue, red
    int untargeted[2] = {0, 0};
};
TargetCount CountTargets(const rf::GameController& gc) {
    TargetCount n;
    for (const auto& [name, unit] : gc.bots()) {
        const rf::BotMovement* m = unit ? unit->movement() : nullptr;
        if (!m || m->isDead || m->currentMovementState == rf::MovementState::FLY) continue;
        const int side = unit->isPlayer ? 0 : 1;
        ++n.living[side];
        if (!gc.GetNearestTarget(unit)) ++n.untargeted[side];
    }
    return n;
}

void PrintProfile(int perSide, const rf::FrameProfile& profile, uint64_t frames) {
    const double total = profile.StageSeconds();
    std::fprintf(stderr, "\n%d v %d: %.1f ms per frame over %llu frames (stage timers on)\n", perSide, perSide,
                 frames ? 1000.0 * total / static_cast<double>(frames) : 0.0, static_cast<unsigned long long>(frames));
    for (const rf::FrameProfile::Line& line : profile.Lines()) {
        const double share = total > 0 ? 100.0 * line.seconds / total : 0.0;
        if (share < 0.3) continue;
        if (line.detail.empty()) std::fprintf(stderr, "  %5.1f %%  %s\n", share, line.stage.c_str());
        else std::fprintf(stderr, "  %5.1f %%      %s\n", share, line.detail.c_str());
    }
}

// Living units (not flying) of each side whose target is more than a metre farther than their
// nearest living enemy (on the ground), found by comparing every pair: the targets left stale.
struct StaleCount {
    int living[2] = {0, 0};
    int stale[2] = {0, 0};
};
StaleCount CountStale(const rf::GameController& gc) {
    StaleCount n;
    auto targetable = [](const rf::BotInfo* unit) {
        const rf::BotMovement* m = unit ? unit->movement() : nullptr;
        return m && !m->isDead && m->currentMovementState != rf::MovementState::FLY;
    };
    for (int side = 0; side < 2; ++side) {
        const auto& own = side == 0 ? gc.player_bots : gc.enemy_bots;
        const auto& enemies = side == 0 ? gc.enemy_bots : gc.player_bots;
        for (const rf::BotInfo* unit : own) {
            if (!targetable(unit)) continue;
            ++n.living[side];
            float nearest = rf::kFloatMax;
            for (const rf::BotInfo* e : enemies)
                if (targetable(e)) nearest = std::min(nearest, rf::GameController::CalculateDistance(*unit, *e));
            const rf::BotInfo* target = gc.GetNearestTarget(unit);
            if (nearest < rf::kFloatMax && (!target || rf::GameController::CalculateDistance(*unit, *target) > nearest + 1.0f))
                ++n.stale[side];
        }
    }
    return n;
}

struct Run {
    rf::sim::BattleOutcome outcome;
    double runSeconds = 0.0, allSeconds = 0.0;
    std::vector<TargetCount> everySecond;
    std::vector<StaleCount> staleEverySecond;  // in the run with the stage timers only
};

// One run of the battle, timed from before the world is built; with a profile, its stages too.
Run RunBattle(const rf::sim::BattleFile& file, double seconds, rf::FrameProfile* profile) {
    Run r;
    auto t0 = Clock::now();
    rf::sim::SimSession session(ContentWithWorkers(), file.seed, false);
    rf::GameController* gc = nullptr;
    if (rf::GameObject* go = session.world().FindWithTag("GameController")) gc = go->GetComponent<rf::GameController>();
    session.onFrame = [&](uint64_t frame) {
        if (frame == 0) session.world().SetProfile(profile);
        if (gc && frame > 0 && frame % 60 == 0) r.everySecond.push_back(CountTargets(*gc));
        // Every pair is compared: too slow for the timed run, outside the stage timers.
        if (gc && profile && frame > 0 && frame % 60 == 0) r.staleEverySecond.push_back(CountStale(*gc));
    };
    auto t1 = Clock::now();
    r.outcome = session.RunBattle(file, seconds);
    auto t2 = Clock::now();
    session.world().SetProfile(nullptr);
    r.runSeconds = std::chrono::duration<double>(t2 - t1).count();
    r.allSeconds = std::chrono::duration<double>(t2 - t0).count();
    return r;
}

void BattleSize(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const std::string path = std::string(RAGFIELD_SOURCE_DIR) + "/bench/battles/mixed-" + std::to_string(perSide) + ".json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = rf::sim::ParseBattleFile(text.str(), rf::sim::FieldLimits{}, nullptr);
    if (!parsed.value) {
        state.SkipWithError((path + ": " + parsed.error).c_str());
        return;
    }
    const double seconds = GameSeconds();
    for (auto _ : state) {
        // The speed is measured without the stage timers, which cost a clock read per callback.
        Run r = RunBattle(*parsed.value, seconds, nullptr);
        const rf::sim::BattleOutcome& out = r.outcome;
        state.counters["game_s_per_wall_s"] = r.runSeconds > 0 ? out.seconds / r.runSeconds : 0.0;
        state.counters["with_start_up"] = r.allSeconds > 0 ? out.seconds / r.allSeconds : 0.0;
        state.counters["blue_alive"] = out.blueAlive;
        state.counters["red_alive"] = out.redAlive;
        state.counters["peak_MB"] = PeakMegabytes();
        state.counters["threads"] = Threads();
        double share = 0.0;
        std::string blue, red;
        for (const TargetCount& n : r.everySecond) {
            const int living = n.living[0] + n.living[1];
            share += living ? static_cast<double>(n.untargeted[0] + n.untargeted[1]) / living : 0.0;
            char b[16], c[16];
            std::snprintf(b, sizeof b, " %.2f", n.living[0] ? static_cast<double>(n.untargeted[0]) / n.living[0] : 0.0);
            std::snprintf(c, sizeof c, " %.2f", n.living[1] ? static_cast<double>(n.untargeted[1]) / n.living[1] : 0.0);
            blue += b;
            red += c;
        }
        state.counters["untargeted_share"] = r.everySecond.empty() ? 0.0 : share / static_cast<double>(r.everySecond.size());
        std::fprintf(stderr, "\n%d v %d: share of living units without a target, every game second\n  blue:%s\n  red: %s\n",
                     perSide, perSide, blue.c_str(), red.c_str());
        if (Profiling()) {
            rf::FrameProfile profile;
            Run p = RunBattle(*parsed.value, seconds, &profile);
            PrintProfile(perSide, profile, p.outcome.frames);
            std::string blueStale, redStale;
            for (const StaleCount& n : p.staleEverySecond) {
                char b[16], c[16];
                std::snprintf(b, sizeof b, " %.2f", n.living[0] ? static_cast<double>(n.stale[0]) / n.living[0] : 0.0);
                std::snprintf(c, sizeof c, " %.2f", n.living[1] ? static_cast<double>(n.stale[1]) / n.living[1] : 0.0);
                blueStale += b;
                redStale += c;
            }
            std::fprintf(stderr,
                         "\n%d v %d: share of living units whose target is over 1 m farther than the nearest enemy, "
                         "every game second\n  blue:%s\n  red: %s\n",
                         perSide, perSide, blueStale.c_str(), redStale.c_str());
        }
    }
}

}  // namespace

BENCHMARK(BattleSize)->Arg(500)->Arg(1000)->Arg(2500)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
