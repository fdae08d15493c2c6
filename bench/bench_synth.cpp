// The synth's cost per audio block: it must stay far below the block's own duration.
#include <benchmark/benchmark.h>

#include <vector>

#include "hosts/common/synth.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;

// One second of sound in audio-callback blocks, with a tone of the given frequency throughout.
void renderSecondOfTone(benchmark::State& state) {
    std::vector<float> out(kBlock);
    const auto hz = static_cast<double>(state.range(0));
    for (auto _ : state) {
        ToneSynth synth(kRate);
        synth.play(0, kRate, hz);
        for (int done = 0; done < kRate; done += kBlock) synth.render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(renderSecondOfTone)->Arg(37)->Arg(1000)->Arg(8000);

// A second of short tones back to back, as the falling effects give them, scheduled block by block.
void renderShortTones(benchmark::State& state) {
    std::vector<float> out(kBlock);
    for (auto _ : state) {
        ToneSynth synth(kRate);
        for (int done = 0; done < kRate; done += kBlock) {
            synth.play(done, kBlock / 2.0, 3600 - done / 20.0);
            synth.play(done + kBlock / 2.0, kBlock / 2.0, 2000 - done / 40.0);
            synth.render(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(renderShortTones);

}  // namespace

BENCHMARK_MAIN();
