// The real host's start, its clock and signals, and the text side of the seam.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/console.h"
#include "platform/host.h"
#include "hosts/common/wall_clock.h"
#include "hosts/common/quit_signals.h"
#include "hosts/sdl/sdl_internal.h"

namespace {

struct StartInstant {
    Uint64 counter = 0;
    Uint64 frequency = 1;
    double midnightSeconds = 0;
    bool trace = false;
    host::WindowMode firstWindow = host::WindowMode::Fullscreen;
};

StartInstant startInstant;

// The window goes first, so the screen is free at once. A window only unmapped is left with SDL's
// video to the process's end: with its connection the X server lets go of everything the game had
// there. Elsewhere SDL's video is shut down, as the system expects.
void shutDown() {
    host::closeWindow();
    sdlhost::endAudio();
    if (!sdlhost::windowLeftToTheEnd()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace sdlhost {

Micros realMicros() {
    const Uint64 elapsed = SDL_GetPerformanceCounter() - startInstant.counter;
    const Uint64 f = startInstant.frequency;
    return Micros(static_cast<int64_t>(elapsed / f) * 1000000 + static_cast<int64_t>((elapsed % f) * 1000000 / f));
}

// Event stamps are whole milliseconds of SDL's tick clock; their age is taken against that clock's
// now, which keeps them right across its 49-day wrap.
Micros realMicrosOfStamp(uint32_t sdlTicks) {
    const uint32_t ageMs = SDL_GetTicks() - sdlTicks;
    const Micros now = realMicros();
    return ageMs > 0x80000000u ? now : now - std::chrono::milliseconds(ageMs);
}

bool quitSignalled() { return quitsignals::arrived(); }

bool tracing() { return startInstant.trace; }

host::WindowMode firstWindowMode() { return startInstant.firstWindow; }

}  // namespace sdlhost

namespace host {

void start(WindowMode firstWindow) {
    startInstant.firstWindow = firstWindow;
    // The host answers SIGTERM, SIGINT and SIGHUP itself, also while no window is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The window's class (X11) and app_id (Wayland) are the desktop ID, so that docks show the
    // window under its menu entry and icon.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", WUPPIKA_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", WUPPIKA_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Mathe-WUPPIKA");
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    startInstant.counter = SDL_GetPerformanceCounter();
    startInstant.frequency = SDL_GetPerformanceFrequency();
    startInstant.midnightSeconds = wallclock::secondsSinceMidnight();
    const char* trace = std::getenv("WUPPIKA_TRACE");
    startInstant.trace = trace && std::string(trace) == "1";
    quitsignals::install();
    std::atexit(shutDown);
    // Video and audio start now, so that the window's first frame comes at once; either may be
    // missing (no display, no sound card), which only the window or the sound will notice.
    sdlhost::cacheComposeTable();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}

double secondsSinceMidnight() { return startInstant.midnightSeconds; }
WallTime wallTime() { return wallclock::localWallTime(); }

void writeConsole(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

AdapterInfo adapterInfo() { return AdapterInfo{0x3D4, 16}; }

void reportFailure(std::string_view message) {
    if (!sdlhost::windowEverOpened() && !sdlhost::failureBoxWithoutWindow()) return;
    // The box runs its own event loop until OK; a quit signal meanwhile ends the game at once, with
    // the status the box would have led to.
    sdlhost::prepareFailureBox();
    // Nothing sounds any more; on a signal the process ends from inside the box.
    sdlhost::endAudio();
    quitsignals::endProcessOnSignal(1);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mathe-WUPPIKA", cp437ToUtf8(message).c_str(), nullptr);
}

}  // namespace host
