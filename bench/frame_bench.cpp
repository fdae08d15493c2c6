// The work of one present (palette indices to pixels) and of one audio buffer (ToneSynth::render).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/synth.h"

namespace {

void convertSurfaceFrame(benchmark::State& state) {
    auto d = std::make_unique<Display>();
    for (size_t i = 0; i < d->pixels.size(); ++i) d->pixels[i] = static_cast<uint8_t>(i * 7 % 16);
    std::vector<uint32_t> out(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (auto _ : state) {
        sdlhost::convertSurface(*d, out.data(), kScreenWidth * 4);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(convertSurfaceFrame);

// One 1024-frame buffer at 48 kHz while a tone sounds: the audio thread's share of a callback.
void renderToneBuffer(benchmark::State& state) {
    ToneSynth synth(48000);
    std::vector<float> out(1024);
    double scheduledUntil = 0;
    for (auto _ : state) {
        if (synth.position() + 2048 > scheduledUntil) {
            synth.schedule(scheduledUntil, 48000, 440);
            scheduledUntil += 48000;
        }
        synth.render(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(renderToneBuffer);

}  // namespace
