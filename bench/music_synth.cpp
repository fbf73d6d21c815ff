// The background piece: rendering all three music layers of one loop (as a worker thread does on
// first use), and the game frames of a world with the music player while the clips render (the
// longest frame of the first 60 is the stall a player would notice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/audio/AudioPlayback.h"
#include "platform/desktop/audio/ClipSynth.h"
#include "platform/desktop/audio/MusicSynth.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_FirstFramesWhileTheMusicRenders(benchmark::State& state) {
    for (auto _ : state) {
        rf::World world;
        world.system<rf::AudioPlayback>();  // starts the renders
        world.CreateObject("Audio_Manager").AddComponent<rf::Audio_Manager>();
        double longest = 0.0;
        for (int i = 0; i < 60; ++i) {
            const auto t0 = Clock::now();
            world.StepFrame(1.0f / 60.0f);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        state.counters["longest_frame_ms"] = longest;
        const auto t0 = Clock::now();
        rf::ClipSynth::Get(rf::SynthSound::MusicMenu);  // what is left of the render
        state.counters["render_left_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
}
BENCHMARK(BM_FirstFramesWhileTheMusicRenders)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderMusicLayers(benchmark::State& state) {
    for (auto _ : state) {
        auto layers = rf::MusicSynth::Render();
        benchmark::DoNotOptimize(layers[0].data());
    }
    state.counters["loop_s"] = static_cast<double>(rf::MusicSynth::LoopSamples()) / 44100.0;
}
BENCHMARK(BM_RenderMusicLayers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
