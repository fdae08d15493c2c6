#pragma once
// Game time and pacing: every pass of a polling loop owns a 1 ms slot of a drift-free schedule.
#include <cstdint>

#include "platform/game_time.h"

constexpr double kTicksPerSecond = 18.2065;
constexpr int64_t kMicrosPerSecond = 1000000;

// Game time since the start; the clock the game sees.
Micros gameMicros();
// One pass of a polling loop: waits for the next 1 ms slot, whose time becomes the game's clock.
void nextPass();
// Waits until game time t, keeping the window responsive; throws QuitRequest once quitting is asked.
void waitUntil(Micros t);
constexpr Micros kNoDeadline = Micros::max();
// For a loop whose passes until a key, a button or game time `deadline` only look for them: the
// host sleeps through those passes and the clock moves on to the last of them, so that the next
// pass is the one that sees the input, at the time it would have anyway.
void skipIdlePasses(Micros deadline = kNoDeadline);
// Seconds since midnight at the current game time.
float timerSeconds();
// Low 16 bits of the tick counter (18.2065 ticks a second); each read is one pass of a waiting loop.
int16_t tickCount();
// Returns after n seconds or at a key press, which stays waiting; n = 0 waits for a key only.
void sleepSeconds(double n);

// Back to the start: game time 0, no quit asked; the wall-clock seconds since midnight at time 0.
void resetClock(double secondsSinceMidnightAtStart);
