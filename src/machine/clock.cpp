#include "machine/clock.h"

#include <algorithm>
#include <cmath>

#include "machine/failure.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "machine/int16.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"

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

constexpr int64_t kMicrosPerPass = 1000;

// The slot after the one time t is in.
int64_t nextSlot(int64_t t) { return (t / kMicrosPerPass + 1) * kMicrosPerPass; }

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
void nextPass() { waitUntil(nextSlot(state().now)); }

void skipIdlePasses(int64_t deadline) {
    ClockState& s = state();
    // Input the machine already holds is the next pass's to see.
    if (s.quit || keyWaiting() || mouseButtonsWaiting()) return;
    const int64_t next = nextSlot(s.now);
    const int64_t due = host::restUntilInput(next, std::max(deadline, next));
    // The pass that sees input given at `due` is the first slot at or after it; the ones before
    // it found nothing, and only their time passes.
    const int64_t seen = due >= next ? nextSlot(due - 1) : next;
    if (seen > next) s.now = seen - kMicrosPerPass;
}

float timerSeconds() { return static_cast<float>(secondsOfDay()); }

int16_t tickCount() {
    nextPass();
    return wrap16(static_cast<int64_t>(std::floor(secondsOfDay() * kTicksPerSecond)));
}

void sleepSeconds(double n) {
    const int64_t end = state().now + static_cast<int64_t>(n * kMicrosPerSecond);
    while (!keyWaiting() && (n <= 0 || state().now < end)) {
        skipIdlePasses(n <= 0 ? kNoDeadline : end);
        nextPass();
    }
}

void requestQuit() { state().quit = true; }

void resetClock(double secondsSinceMidnightAtStart) {
    state() = ClockState{};
    state().midnightSeconds = secondsSinceMidnightAtStart;
}
