// Pacing: game time t is real time t after the start. A pass that is due runs at once; one that
// lies ahead sleeps to the refresh boundary at or after it, so a running screen wakes only at the
// refresh rate and its passes then run back to back, at most one refresh late. A screen waiting
// for input alone sleeps until it comes.
#include <chrono>

#include "platform/host.h"
#include "platform/host_input.h"
#include "hosts/common/host_logic.h"
#include "hosts/sdl/sdl_internal.h"

namespace {

constexpr Micros kPumpInterval = std::chrono::milliseconds(1);  // while behind, SDL's queue is looked at this often

Micros lastPump = Micros::min() / 2;
bool afterRest = false;  // the next pass sees the input that ended a rest

}  // namespace

namespace host {

void waitFor(Micros t) {
    Micros now = sdlhost::realMicros();
    if (t > now) {
        // The pass that sees the input a rest waited for runs on its slot, not a refresh later.
        const Micros wake = afterRest ? t : hostlogic::refreshBoundaryAtOrAfter(t, sdlhost::refreshPeriodMicros());
        sdlhost::sleepUntil(wake, t);
        now = sdlhost::realMicros();
        lastPump = now;
    } else if (now - lastPump >= kPumpInterval) {
        sdlhost::pumpEvents();
        lastPump = now;
    }
    afterRest = false;
    if (sdlhost::quitSignalled()) requestQuit();
    sdlhost::deliverUntil(t);
    sdlhost::presentIfDue(now);
    sdlhost::restQuietAudio();
}

Micros restUntilInput(Micros, Micros deadline) {
    const Micros due = sdlhost::sleepUntilInput(deadline);
    lastPump = sdlhost::realMicros();
    afterRest = true;
    return due;
}

}  // namespace host
