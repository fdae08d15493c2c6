// Pacing in the page: game time t is real time t after the start. A pass that is due runs at once;
// one that lies ahead rests (an ASYNCIFY sleep on a timer) until the display refresh at or after
// it, so the page stays responsive, a running screen wakes only at the refresh rate and its passes
// then run back to back; a screen waiting for input alone rests without any timer until it comes.
// A timer, not an animation frame: a page that asks for every frame keeps the browser drawing
// frames, which costs more than the game while nothing changes.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/host.h"
#include "hosts/common/host_logic.h"
#include "hosts/web/web_internal.h"

namespace {

using namespace std::chrono_literals;

// A rest that ends this much later than asked means the page was away (a suspended machine, a
// debugger stop): that time does not count as game time, as a hidden page's does not.
constexpr Micros kAway = 250ms;
// Passes that are behind run back to back, but the page gets its turn at least this often.
constexpr Micros kLongestRun = 100ms;
// The refresh grid the rests keep to; the browser shows a drawn canvas at its next refresh.
constexpr double kRefreshMicros = 1e6 / 60;

struct Pacing {
    double originMillis = 0;  // the page clock at game time 0
    Micros away{0};           // how long the page was away, left out of real time
    Micros lastWake{0};       // real time of the last return from a rest
};

Pacing pacing;

// Rests for the time given; a hidden page rests until it is shown again.
EM_ASYNC_JS(void, page_rest, (double millis), {
    if (document.hidden) {
        await new Promise(resolve => {
            const shown = () => {
                if (document.hidden) return;
                document.removeEventListener("visibilitychange", shown);
                resolve();
            };
            document.addEventListener("visibilitychange", shown);
        });
        return;
    }
    await new Promise(resolve => setTimeout(resolve, millis));
});

// Rests until an input event has been handled (a task later, when every handler has queued what
// it took), the page is hidden or shown, or `millis` pass (never, when negative): no timer runs
// while the game waits for input alone. A moving pointer ends the rest too, but only once it has
// lasted a second, so that its moves are handed on instead of piling up in the queue.
EM_ASYNC_JS(void, page_await_input, (double millis), {
    await new Promise(resolve => {
        const kinds = ["keydown", "mousedown", "mouseup", "pointerdown", "touchstart", "touchend", "touchcancel"];
        const moves = ["mousemove", "touchmove"];
        const since = performance.now();
        let timer = 0;
        const done = () => {
            clearTimeout(timer);
            for (const kind of kinds) window.removeEventListener(kind, came, true);
            for (const kind of moves) window.removeEventListener(kind, moved, true);
            document.removeEventListener("visibilitychange", done);
            resolve();
        };
        const came = () => setTimeout(done, 0);
        const moved = () => { if (performance.now() - since >= 1000) came(); };
        for (const kind of kinds) window.addEventListener(kind, came, true);
        for (const kind of moves) window.addEventListener(kind, moved, true);
        document.addEventListener("visibilitychange", done);
        if (millis >= 0) timer = setTimeout(done, millis);
    });
});

EM_JS(int, page_hidden, (), { return document.hidden ? 1 : 0; });

Micros pageMicros() { return Micros(static_cast<int64_t>((emscripten_get_now() - pacing.originMillis) * 1000.0)); }

// Rests until real time `until`; input arrives meanwhile (its handlers run while the game sleeps).
void restUntil(Micros until) {
    webhost::feedAudio();
    const Micros asked = std::max(0us, until - webhost::realMicros());
    const Micros from = pageMicros();
    page_rest(std::chrono::duration<double, std::milli>(asked).count());
    const Micros late = pageMicros() - from - asked;
    if (late > kAway) pacing.away += late;
    pacing.lastWake = webhost::realMicros();
    webhost::feedAudio();
}

}  // namespace

namespace webhost {

void startClock() { pacing.originMillis = emscripten_get_now(); }

Micros realMicros() { return pageMicros() - pacing.away; }

Micros realMicrosOfStamp(double eventMillis) {
    const Micros at = Micros(static_cast<int64_t>((eventMillis - pacing.originMillis) * 1000.0)) - pacing.away;
    return std::min(at, realMicros());
}

}  // namespace webhost

namespace host {

// The surface cannot change while the game rests, so one present before the rest is enough; the
// pointer is the browser's own and follows the mouse by itself. While a tone sounds the rest ends
// at the next refresh, so the stream is rendered on in time.
void waitFor(Micros t) {
    Micros now = webhost::realMicros();
    if (t > now || now - pacing.lastWake > kLongestRun) {
        do {
            webhost::present(t);
            Micros wake = hostlogic::refreshBoundaryAtOrAfter(t, kRefreshMicros);
            if (webhost::audioSounding()) wake = std::min(wake, hostlogic::refreshBoundaryAtOrAfter(now + 1us, kRefreshMicros));
            restUntil(wake);
            now = webhost::realMicros();
        } while (t > now);
    }
    webhost::keepAudioFed();
    webhost::deliverUntil(t);
}

// The picture cannot change while the game rests, and the pointer is the browser's own: one present
// before the rest is enough, of the picture the pass at `from` starts with. While a tone sounds the
// rest goes on refresh by refresh, so the stream is rendered on in time; a hidden page rests until
// it is shown, its time left out as in waitFor.
Micros restUntilInput(Micros from, Micros deadline) {
    for (;;) {
        const Micros now = webhost::realMicros();
        if (const std::optional<Micros> at = webhost::firstAwaitedInputAt()) return *at;
        if (now >= deadline) return deadline;
        // Stamped before any input still to come, they are the passes' to see anyway.
        webhost::deliverMovesUntil(now);
        webhost::present(from);
        if (webhost::audioSounding() || page_hidden()) {
            restUntil(std::min(deadline, hostlogic::refreshBoundaryAtOrAfter(now + 1us, kRefreshMicros)));
            continue;
        }
        const bool endless = deadline == Micros::max();
        page_await_input(endless ? -1.0 : std::chrono::duration<double, std::milli>(deadline - now).count());
        pacing.lastWake = webhost::realMicros();
    }
}

}  // namespace host
