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
    Micros now{0};                   // game time since the start
    double midnightSeconds = 36000;  // wall clock at game time 0
    bool quit = false;
};

ClockState& state() {
    static ClockState s;
    return s;
}

// Seconds since midnight; past midnight the count starts again, as the machine's timer did.
double secondsOfDay() {
    return std::fmod(state().midnightSeconds + std::chrono::duration<double>(state().now).count(), 86400.0);
}

constexpr Micros kPassLength = std::chrono::milliseconds(1);

// The slot after the one time t is in.
Micros nextSlot(Micros t) { return (t / kPassLength + 1) * kPassLength; }

}  // namespace

Micros gameMicros() { return state().now; }

void waitUntil(Micros t) {
    ClockState& s = state();
    if (t > s.now) s.now = t;
    host::waitFor(s.now);
    if (s.quit) throw QuitRequest{};
}

// The slot after the one the clock is in: a pass never runs before its slot, and time spent waiting
// elsewhere (a tone, say) moves the schedule on instead of piling passes up.
void nextPass() { waitUntil(nextSlot(state().now)); }

void skipIdlePasses(Micros deadline) {
    ClockState& s = state();
    // Input the machine already holds is the next pass's to see.
    if (s.quit || keyWaiting() || mouseButtonsWaiting()) return;
    const Micros next = nextSlot(s.now);
    const Micros due = host::restUntilInput(next, std::max(deadline, next));
    // The pass that sees input given at `due` is the first slot at or after it; the ones before
    // it found nothing, and only their time passes.
    const Micros seen = due >= next ? nextSlot(due - Micros(1)) : next;
    if (seen > next) s.now = seen - kPassLength;
}

float timerSeconds() { return static_cast<float>(secondsOfDay()); }

int16_t tickCount() {
    nextPass();
    return wrap16(static_cast<int64_t>(std::floor(secondsOfDay() * kTicksPerSecond)));
}

void sleepSeconds(double n) {
    const Micros end = state().now + std::chrono::duration_cast<Micros>(std::chrono::duration<double>(n));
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
