#include "machine/clock.h"

#include <cmath>

#include "machine/failure.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "machine/int16.h"
#include "machine/keyboard.h"

namespace {

struct ClockState {
    int64_t now = 0;                 // game microseconds since the start
    double midnightSeconds = 36000;  // wall clock at game time 0
    bool quit = false;
};

ClockState& state() {
    static ClockState s;
    return s;
}

// Seconds since midnight; past midnight the count starts again, as the machine's timer did.
double secondsOfDay() {
    return std::fmod(state().midnightSeconds + static_cast<double>(state().now) / kMicrosPerSecond, 86400.0);
}

}  // namespace

int64_t gameMicros() { return state().now; }

void waitUntil(int64_t t) {
    ClockState& s = state();
    if (t > s.now) s.now = t;
    host::waitFor(s.now);
    if (s.quit) throw QuitRequest{};
}

// The slot after the one the clock is in: a pass never runs before its slot, and time spent waiting
// elsewhere (a tone, say) moves the schedule on instead of piling passes up.
void nextPass() { waitUntil((state().now / 1000 + 1) * 1000); }

float timerSeconds() { return static_cast<float>(secondsOfDay()); }

int16_t tickCount() {
    nextPass();
    return wrap16(static_cast<int64_t>(std::floor(secondsOfDay() * kTicksPerSecond)));
}

void sleepSeconds(double n) {
    const int64_t end = state().now + static_cast<int64_t>(n * kMicrosPerSecond);
    while (!keyWaiting() && (n <= 0 || state().now < end)) nextPass();
}

void requestQuit() { state().quit = true; }

void resetClock(double secondsSinceMidnightAtStart) {
    state() = ClockState{};
    state().midnightSeconds = secondsSinceMidnightAtStart;
}
