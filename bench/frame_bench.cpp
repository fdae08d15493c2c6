// The work of one present: the surface's palette indices to pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "machine/display.h"
#include "platform/sdl/sdl_internal.h"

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

}  // namespace
