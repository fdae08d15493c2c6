// Pacing: game time t is real time t after the start. A pass that is due runs at once; one that
// lies ahead sleeps to the refresh boundary at or after it, so a waiting screen wakes only at the
// refresh rate and its passes then run back to back, at most one refresh late.
#include <cstdint>
#include <limits>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/sdl/host_logic.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int64_t kPumpIntervalMicros = 1000;  // while behind, SDL's queue is looked at this often

struct Pacing {
    int64_t lastPump = std::numeric_limits<int64_t>::min() / 2;
    int64_t lastPresentIndex = -1;
};

Pacing pacing;

// At most one present per refresh period, and only when something on screen would change.
void presentIfDue(int64_t now) {
    if (!sdlhost::presentWanted()) return;
    const int64_t index = sdlhost::refreshIndex(now, sdlhost::refreshPeriodMicros());
    if (index <= pacing.lastPresentIndex) return;
    pacing.lastPresentIndex = index;
    sdlhost::present();
}

}  // namespace

namespace host {

void waitFor(int64_t t) {
    int64_t now = sdlhost::realMicros();
    if (t > now) {
        sdlhost::sleepUntil(sdlhost::refreshBoundaryAtOrAfter(t, sdlhost::refreshPeriodMicros()));
        now = sdlhost::realMicros();
        pacing.lastPump = now;
    } else if (now - pacing.lastPump >= kPumpIntervalMicros) {
        sdlhost::pumpEvents();
        pacing.lastPump = now;
    }
    if (sdlhost::quitSignalled()) requestQuit();
    sdlhost::deliverUntil(t);
    presentIfDue(now);
}

}  // namespace host
