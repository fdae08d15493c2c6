// Pacing in the page: game time t is real time t after the start. A pass that is due runs at once;
// one that lies ahead waits for the next display refresh (an ASYNCIFY sleep on
// requestAnimationFrame), so the page stays responsive, a waiting screen wakes only at the refresh
// rate and its passes then run back to back.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "machine/clock.h"
#include "platform/host.h"
#include "platform/web/web_internal.h"

namespace {

// A frame that comes later than this after it was asked for means the page was away (hidden tab,
// suspended machine, a debugger stop): that time does not count as game time.
constexpr int64_t kAwayMicros = 250000;
// Passes that are behind run back to back, but the page gets a refresh at least this often.
constexpr int64_t kLongestRunMicros = 100000;

struct Pacing {
    double originMillis = 0;  // the page clock at game time 0
    int64_t away = 0;         // real microseconds the page was away, left out of real time
    int64_t lastWake = 0;     // real time of the last return from a frame wait
};

Pacing pacing;

// Resolves at the next display refresh; a hidden page has none, so it rests until it is shown.
EM_ASYNC_JS(void, page_next_frame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });

int64_t pageMicros() { return static_cast<int64_t>((emscripten_get_now() - pacing.originMillis) * 1000.0); }

// One refresh's rest: input arrives meanwhile (its handlers run while the game sleeps).
void restOneFrame() {
    webhost::feedAudio();
    const int64_t asked = pageMicros();
    page_next_frame();
    const int64_t gap = pageMicros() - asked;
    if (gap > kAwayMicros) pacing.away += gap - kAwayMicros;
    pacing.lastWake = webhost::realMicros();
    webhost::feedAudio();
}

}  // namespace

namespace webhost {

void startClock() { pacing.originMillis = emscripten_get_now(); }

double pageOriginMillis() { return pacing.originMillis + static_cast<double>(pacing.away) / 1000.0; }

int64_t realMicros() { return pageMicros() - pacing.away; }

int64_t realMicrosOfStamp(double eventMillis) {
    const auto at = static_cast<int64_t>((eventMillis - pacing.originMillis) * 1000.0) - pacing.away;
    return std::min(at, realMicros());
}

}  // namespace webhost

namespace host {

void waitFor(int64_t t) {
    int64_t now = webhost::realMicros();
    if (t > now || now - pacing.lastWake > kLongestRunMicros) {
        do {
            webhost::deliverMovesUntil(std::min(now, t), t);
            webhost::present(t);
            restOneFrame();
            now = webhost::realMicros();
        } while (t > now);
    }
    webhost::deliverUntil(t);
}

}  // namespace host
