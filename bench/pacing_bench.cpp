// Pacing of the real host: nextPass() for 10 s of game time (or argv[1] seconds), without a window
// or, given --window (under a display: sh tests/scripts/xvfb.sh 640x480 pacing_bench --window),
// with one showing an unchanging surface. Reports passes a second, CPU time as a share of one core,
// wakeups a second (voluntary context switches of every thread) and how far the passes ran behind
// real time.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "platform/host.h"
#include "hosts/sdl/sdl_internal.h"

namespace {

long voluntarySwitches() {
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
        }
    }
    return total;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--window")
            window = true;
        else
            seconds = std::atof(argv[i]);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::start(windowModeOf(WindowChoice::AsConfigured, std::getenv("WUPPIKA_WINDOWED")));
    resetClock(host::secondsSinceMidnight());
    const auto display = std::make_unique<pc::Display>();
    if (window) host::openWindow(*display);
    long passes = 0;
    double lagSum = 0;
    double lagMax = 0;
    std::chrono::steady_clock::time_point begin;
    double cpuBegin = 0;
    long switchesBegin = 0;
    try {
        // Opening the window took real time that the game clock has not yet seen: catch up first.
        waitUntil(sdlhost::realMicros());
        begin = std::chrono::steady_clock::now();
        cpuBegin = cpuSeconds();
        switchesBegin = voluntarySwitches();
        const Micros end = gameMicros() + Micros(static_cast<int64_t>(seconds * 1e6));
        while (gameMicros() < end) {
            nextPass();
            ++passes;
            const auto lag = static_cast<double>((sdlhost::realMicros() - gameMicros()).count());
            lagSum += lag;
            lagMax = std::max(lagMax, lag);
        }
    } catch (const QuitRequest&) {
        std::printf("pacing: ended early by a signal\n");
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double cpu = cpuSeconds() - cpuBegin;
    const long switches = voluntarySwitches() - switchesBegin;
    if (window) host::closeWindow();
    std::printf("pacing %s: %.1f s real for %.1f s game\n", window ? "with a window" : "without a window", elapsed,
                seconds);
    std::printf("passes/s   %.1f\n", passes / elapsed);
    std::printf("cpu %%      %.2f of one core\n", 100 * cpu / elapsed);
    std::printf("wakeups/s  %.1f\n", switches / elapsed);
    std::printf("lag ms     mean %.2f, max %.2f (real time past the pass's slot)\n", lagSum / std::max(passes, 1L) / 1000,
                lagMax / 1000);
    return 0;
}
