#pragma once
// What the files of the SDL host share among themselves; outside src/hosts/sdl only the
// benchmarks include it, to time its pieces.
#include <SDL.h>

#include <cstdint>

#include "platform/host.h"

struct Display;

namespace sdlhost {

// --- sdl_host.cpp: the real clock and the signals
// Real microseconds since the start instant, which is game time 0.
int64_t realMicros();
// The real time of an SDL event stamp, never later than now.
int64_t realMicrosOfStamp(uint32_t sdlTicks);
// True once SIGTERM, SIGINT or SIGHUP has arrived.
bool quitSignalled();
// True when WUPPIKA_TRACE=1 asks for timing lines on stderr.
bool tracing();
// The mode the program asked the first window to open in.
host::WindowMode firstWindowMode();

// --- sdl_failure_box.cpp: the box a failure is shown in
// True when a failure before any window is shown in a box too (a program without a terminal);
// otherwise the terminal shows it on standard error.
bool failureBoxWithoutWindow();
// Readies the box about to be shown, so that it goes when the game ends, also at once on a signal.
void prepareFailureBox();

// --- sdl_compose_cache.cpp: a start without Xlib's compose parse
// Gives Xlib a folder in the user's cache for its compiled compose table; call before video starts.
void cacheComposeTable();

// --- sdl_window.cpp: the window and its presentation
// True once a window was opened in this run.
bool windowEverOpened();
// True when a closed window was only unmapped, and is left for the process's end.
bool windowLeftToTheEnd();
// The pointer position the game was last given, drawn as the software pointer.
void setPointer(int x, int y);
// A window point as a surface pixel through the current scaling.
void surfacePointOf(int windowX, int windowY, int& x, int& y);
// Reacts to a window event at once (repaint, new size, another display).
void handleWindowEvent(const SDL_WindowEvent& e);
// Alt+Enter: full screen to window and back.
void toggleFullscreen();
// True when the window needs repainting now (exposed, resized, toggled).
bool repaintPending();
// Shows what changed of the surface and the pointer now (all of it after the window changed).
void present();
// Presents if the picture on screen differs from the surface and pointer as they stand, at most
// once in each refresh period.
void presentIfDue(int64_t now);
// When a present that is wanted but has to wait for the next refresh period can be made; never
// when none is wanted.
int64_t nextPresentAt(int64_t now);
// The start of the refresh period after the one of the last paced present.
int64_t refreshAfterLastPresent();
// The display's refresh period in microseconds (60 Hz without a window or a known rate).
double refreshPeriodMicros();

// --- sdl_icon.cpp: the window icon
// Gives the window the icon made at build time from the game's own picture (the cat's head).
void setWindowIcon(SDL_Window* window);

// --- sdl_events.cpp: input, stamped and queued until the game's time reaches it
// Takes every pending SDL event (true when there was one); repaints at once when a window event
// asks for it.
bool pumpEvents();
// Notes that the window talked to its display server, which may have left events read but not taken.
void serverTalked();
// Sleeps until real time reaches the deadline (or a signal arrives), taking events as they come.
// The game waits for time t meanwhile: pointer moves stamped before t reach it at once, so the
// pointer follows the mouse through a long wait, as a mouse driver's does.
void sleepUntil(int64_t deadline, int64_t t);
// Sleeps the same until a key, a button or a request to quit is queued (returns its stamp), a
// signal arrives (returns now) or the deadline (returns it); every pointer move reaches the game.
int64_t sleepUntilInput(int64_t deadline);
// Hands the game the input stamped at or before game time t.
void deliverUntil(int64_t t);

// --- sdl_audio.cpp: the tone stream
// Opens the audio device on first use; without one the game stays silent.
void ensureAudio();
// Once nothing has sounded for a while, rests the device (and SDL's audio thread) until the next tone.
void restQuietAudio();
// True while the device runs, not resting.
bool audioAwake();
// Ends the sound for good as the game ends: no callback runs afterwards, while the statics it reads
// are destroyed; the device is closed where the platform needs it (below), else only held.
void endAudio();

// --- sdl_audio_end.cpp: the sound at the process's end, per platform
// True where the audio device must be closed before the process ends.
bool audioClosedAtTheEnd();

}  // namespace sdlhost
