// The work of one present: a whole window repainted, against an icon's rectangle and a pointer step
// painted alone, at 1920x1080 and 3840x2160.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "machine/display.h"
#include "hosts/common/presentation.h"

namespace {

using presentation::PointerView;

// One display and one window buffer of 32-bit pixels, built before the timed loop starts, so
// allocating and filling them stays out of the measurement.
struct Scene {
    std::unique_ptr<pc::Display> display = std::make_unique<pc::Display>();
    std::vector<uint32_t> window;
    int w;
    int h;
    Scene(int width, int height) : window(static_cast<size_t>(width) * height), w(width), h(height) {
        // 7 and 16 share no factor, so every run of sixteen pixels holds all sixteen values (0, 7,
        // 14, 5 and so on), none above 15.
        for (size_t i = 0; i < display->pixels.size(); ++i) display->pixels[i] = static_cast<uint8_t>(i * 7 % 16);
    }
    // The row length goes in as bytes: w * 4 is 7680 for a window 1920 pixels wide.
    void paint(const std::vector<Rect>& boxes, const PointerView& p) {
        for (const Rect& b : boxes)
            presentation::paintWindow(*display, p, w, h, b, window.data(), w * 4, presentation::PixelFormat{});
    }
};

void wholeWindow(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const PointerView p{true, {100, 100}};
    for (auto _ : state) {
        scene.paint({rectOfSize(0, 0, scene.w, scene.h)}, p);
        // Makes the compiler treat memory as read here, so it cannot drop painting whose result
        // nothing else uses.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(wholeWindow)->Args({1920, 1080})->Args({3840, 2160})->Args({1366, 768});

void iconRectangle(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const PointerView p{true, {100, 100}};
    // Worked out once, ahead of the loop, with the same pointer view as before and after: only the
    // painting is timed.
    const auto boxes = presentation::changedBoxes(scene.w, scene.h, Rect{200, 100, 258, 184}, p, p);
    for (auto _ : state) {
        scene.paint(boxes, p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(iconRectangle)->Args({1920, 1080})->Args({3840, 2160})->Args({1366, 768});

void pointerStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int x = 100;
    for (auto _ : state) {
        const PointerView before{true, Point{static_cast<int16_t>(x), 100}};
        // x runs 100, 103 and so on to 502, then returns to 100, so one step in 135 is a long
        // jump. The boxes differ from pass to pass and are therefore computed inside the timed
        // loop.
        x = x >= 500 ? 100 : x + 3;
        const PointerView now{true, Point{static_cast<int16_t>(x), 100}};
        scene.paint(presentation::changedBoxes(scene.w, scene.h, Rect{}, before, now), now);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(pointerStep)->Args({1920, 1080})->Args({3840, 2160})->Args({1366, 768});

}  // namespace
