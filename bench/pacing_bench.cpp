// Pacing of the real host without a window: nextPass() for 10 s of game time (or argv[1] seconds).
// Reports passes a second, CPU time as a share of one core, wakeups a second (voluntary context
// switches of every thread) and how far the passes ran behind real time.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/host.h"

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
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::start();
    resetClock(host::secondsSinceMidnight());
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = cpuSeconds();
    const long switchesBegin = voluntarySwitches();
    const int64_t gameBegin = gameMicros();
    long passes = 0;
    double lagSum = 0;
    double lagMax = 0;
    const auto end = static_cast<int64_t>(seconds * 1e6);
    try {
        while (gameMicros() < end) {
            nextPass();
            ++passes;
            const double real =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            const double lag = real - static_cast<double>(gameMicros() - gameBegin);
            lagSum += lag;
            lagMax = std::max(lagMax, lag);
        }
    } catch (const QuitRequest&) {
        std::printf("pacing: ended early by a signal\n");
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double cpu = cpuSeconds() - cpuBegin;
    const long switches = voluntarySwitches() - switchesBegin;
    std::printf("pacing: %.1f s real for %.1f s game\n", elapsed, seconds);
    std::printf("passes/s   %.1f\n", passes / elapsed);
    std::printf("cpu %%      %.2f of one core\n", 100 * cpu / elapsed);
    std::printf("wakeups/s  %.1f\n", switches / elapsed);
    std::printf("lag ms     mean %.2f, max %.2f (real time past the pass's slot)\n", lagSum / std::max(passes, 1L) / 1000,
                lagMax / 1000);
    return 0;
}
