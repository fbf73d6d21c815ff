// Rendering the background piece: all three music layers of one loop, as the first music clip
// asked for makes them.
#include <benchmark/benchmark.h>

#include "platform/desktop/audio/MusicSynth.h"

namespace {

void BM_RenderMusicLayers(benchmark::State& state) {
    for (auto _ : state) {
        auto layers = rf::MusicSynth::Render();
        benchmark::DoNotOptimize(layers[0].data());
    }
    state.counters["loop_s"] = static_cast<double>(rf::MusicSynth::LoopSamples()) / 44100.0;
}
BENCHMARK(BM_RenderMusicLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
