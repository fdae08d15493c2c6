#pragma once
// The headless host for tests: virtual clock, scripted input, recorded tones, readable surface.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace pc { struct Display; }

namespace headless {

// Everything back to the start: game time 0, nothing scripted or recorded, all machine state fresh.
void reset();

// Scripted input at absolute game times in milliseconds (applied when the game's clock reaches them).
void moveMouse(int64_t atMs, int x, int y);
void setButtons(int64_t atMs, int buttons);  // 1 left, 2 right, 3 both, 0 none
// Moves there, presses at atMs and releases holdMs later.
void click(int64_t atMs, int x, int y, int buttons = 1, int64_t holdMs = 5);
// One key as pollKey returns it: "5", "\r", or std::string("\0H", 2) for an extended key.
void typeKey(int64_t atMs, const std::string& key);
// Each character of the text as one key, gapMs apart.
void typeText(int64_t atMs, const std::string& text, int64_t gapMs = 10);
// The player closes the window.
void closeWindow(int64_t atMs);
// Calls fn when the game's clock first reaches atMs (to look at the surface or script more input).
void at(int64_t atMs, std::function<void()> fn);
// The same at a game time to the microsecond: the first wait for that time or later (a replay of a
// real host's input, which comes at the time a wait asked for, not on the millisecond).
void atMicros(Micros at, std::function<void()> fn);

// The adapter that adapterInfo reports (default: colour port, 16-line cells).
void setAdapter(uint16_t port, uint16_t cellHeight);
// The wall-clock seconds since midnight at game time 0 (default 36000).
void setStartSeconds(double seconds);
// The local date at game time 0 and the zone's offset from UTC (default 2026-03-02, +01:00); the
// wall time is that date's midnight plus the start seconds plus the game time.
void setStartDate(int year, int month, int day, int utcOffsetMinutes = 60);
// Past this game time the host asks the game to quit and remembers it timed out (default 30 min).
void setTimeLimit(int64_t ms);
bool timedOut();

// Whether the clock jumps over passes that only look for input, as a real host sleeps through
// them (default), or runs every one of them.
void sleepThroughIdlePasses(bool skip);
// The passes run so far (each one a wait for its slot).
int64_t passesRun();

// The game's clock in milliseconds.
int64_t nowMs();
// Every tone given to the host so far, in order.
const std::vector<host::ToneEvent>& tones();
// The game time at which each of them was given (background tones are given ahead of their start).
const std::vector<Micros>& tonesGivenAt();
// The surface of the graphics mode (nullptr before setGraphicsMode).
const pc::Display* surface();
bool windowOpen();
// The mode the program asked its first window to open in.
host::WindowMode firstWindowMode();
// True while the pointer is shown.
bool pointerShown();
// Everything written to the text console, one line each.
const std::vector<std::string>& consoleLines();
// Every failure reported to the player.
const std::vector<std::string>& failures();

}  // namespace headless
