#pragma once
// The seam to the machine: window and presentation, events, audio output, wall-clock time.
// Three hosts fill it, chosen at link time: SDL2 for the desktop, web for the browser, headless for
// the tests.
#include <cstdint>
#include <string_view>

#include "platform/game_time.h"

namespace pc { struct Display; }

// The display adapter as the BIOS data area describes it.
struct AdapterInfo {
    uint16_t crtPort = 0x3D4;  // 0x3B4 monochrome, 0x3D4 colour
    uint16_t cellHeight = 16;  // character cell height in lines
};

namespace host {

// One tone on the game's timeline; silent tones are the rests of music.
struct ToneEvent {
    Micros start{0};
    Micros length{0};
    int frequency = 0;
    bool silent = false;
};

// A local date and time of the wall clock, with the local zone's offset from UTC.
struct WallTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetMinutes = 0;
};

// How the first window opens: over the whole screen or as a window (Alt+Enter switches later).
enum class WindowMode { Fullscreen, Windowed };

// Once at program start: clocks, signal handlers, whatever the host needs before the first window,
// and the mode that window opens in.
void start(WindowMode firstWindow);
// Wall-clock seconds since midnight, read once at start.
double secondsSinceMidnight();
// The wall clock's local date and time now (the time stamps of the learning record).
WallTime wallTime();
// The graphics mode: a window presenting the surface (the host reads its pixels, never writes
// them, and takes its drawn area to present only what changed).
void openWindow(pc::Display& d);
// Closes the window, if one is open.
void closeWindow();
// True while a window is open.
bool windowOpen();
// Returns once game time t is due; delivers the input stamped up to t and presents as needed.
void waitFor(Micros t);
// The passes from game time `from` on only look for a key, a button or a request to quit: sleeps
// until such input is due or game time `deadline` (Micros::max(): never) comes, and returns the game
// time of that input (or the deadline).
// The input stays queued for the passes, which waitFor delivers; pointer moves wake
// nothing, the host hands them on and shows them meanwhile. May return earlier than that (a
// host without such a sleep returns the time now): the passes then simply run.
Micros restUntilInput(Micros from, Micros deadline);
// Plays a tone at its place on the timeline.
void playTone(const ToneEvent& t);
// Text console output of one line, already UTF-8.
void writeConsole(std::string_view line);
// The display adapter's port and cell height.
AdapterInfo adapterInfo();
// Shows a failure to the player after the window has closed, or before any window where nobody
// reads standard error (the message is also on stderr).
void reportFailure(std::string_view message);

}  // namespace host
