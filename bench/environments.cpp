// What the battlefield designs cost: the main scene's start-up on the plain ground, with one
// design built at once (a battle world) and with all six loaded in the background (the main
// world, stepped until the sixth is in), and the demo battle's run time on the plain ground and
// on a design. Run once and compare the ratios: the machine is shared.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchContent.h"
#include "army/Level_Manager.h"
#include "platform/WholeFile.h"
#include "screens/MainScene.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"

namespace {

using rf::bench::Content;

// 0: plain ground, 1: the forest built at once, 2: all six in the background.
rf::MainSceneSettings Scene(int64_t mode) {
    rf::MainSceneSettings scene;
    if (mode == 1) scene.environments.battleDesign = rf::LevelDesign::Forest;
    if (mode == 2) scene.environments.loadAll = true;
    return scene;
}

void MainSceneStart(benchmark::State& state) {
    double frames = 0.0;
    for (auto _ : state) {
        rf::sim::SimSession session(Content(), 1, false, nullptr, Scene(state.range(0)));
        if (state.range(0) == 2)
            while (session.levelManager().loadedEnvironments < 6 && session.frames() < 600) session.StepFrame();
        frames = static_cast<double>(session.frames());
    }
    state.counters["load_frames"] = frames;
}

void DemoBattle(benchmark::State& state) {
    std::string text;
    rf::ReadWholeFile(std::string(RAGFIELD_SOURCE_DIR) + "/data/demo-battle.json", text);
    auto file = rf::sim::ParseBattleFile(text, rf::sim::FieldLimits{}, nullptr);
    if (!file.value) {
        state.SkipWithError(file.error.c_str());
        return;
    }
    for (auto _ : state) {
        rf::sim::SimSession session(Content(), file.value->seed, false, nullptr, Scene(state.range(0)));
        benchmark::DoNotOptimize(session.RunBattle(*file.value, 600.0));
    }
}

}  // namespace

BENCHMARK(MainSceneStart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DemoBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
