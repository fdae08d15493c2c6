// The web host's start, the time of day, and the text side of the seam: the page shows what a
// console would.
#include <emscripten.h>

#include <string>

#include "machine/clock.h"
#include "machine/console.h"
#include "platform/host.h"
#include "hosts/common/wall_clock.h"
#include "hosts/web/web_internal.h"

namespace {

// Seconds since midnight at the start: the page's "seed" parameter where given (so that a test
// plays a known game), else the local time of day.
EM_JS(double, page_start_seconds, (), {
    const seed = new URLSearchParams(location.search).get("seed");
    if (seed !== null && seed !== "" && isFinite(Number(seed))) return Number(seed);
    const d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});

EM_JS(void, page_console, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, page_failure, (const char* message), { Module.showFailure(UTF8ToString(message)); });
EM_JS(void, page_window, (int open), { Module.showScreen(open !== 0); });

struct Page {
    double startSeconds = 0;
    const pc::Display* display = nullptr;
};

Page page;

}  // namespace

namespace host {

// The page's canvas is the window, whichever mode is asked for.
void start(WindowMode) {
    page.startSeconds = page_start_seconds();
    webhost::startClock();
    webhost::installInput();
}

double secondsSinceMidnight() { return page.startSeconds; }
WallTime wallTime() { return wallclock::localWallTime(); }

void writeConsole(std::string_view line) { page_console(std::string(line).c_str()); }

// A browser draws on a colour screen with 16-line cells: the game starts without its warning.
AdapterInfo adapterInfo() { return AdapterInfo{0x3D4, 16}; }

void reportFailure(std::string_view message) { page_failure(cp437ToUtf8(message).c_str()); }

void openWindow(pc::Display& d) {
    page.display = &d;
    webhost::attachSurface(&d);
    page_window(1);
    webhost::fitCanvas();
    webhost::present(gameMicros());
}

void closeWindow() {
    if (!page.display) return;
    page.display = nullptr;
    webhost::attachSurface(nullptr);
    page_window(0);
}

bool windowOpen() { return page.display != nullptr; }

}  // namespace host
