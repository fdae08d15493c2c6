#pragma once
// What the files of the SDL host share among themselves; outside src/hosts/sdl only the
// benchmarks include it, to time its pieces.
#include <SDL.h>

#include <cstdint>

#include "platform/game_time.h"
#include "platform/host.h"

namespace pc { struct Display; }

namespace sdlhost {

// --- sdl_host.cpp: the real clock and the signals
// Real time since the start instant, which is game time 0.
Micros realMicros();
// The real time of an SDL event stamp, never later than now.
Micros realMicrosOfStamp(uint32_t sdlTicks);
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
void presentIfDue(Micros now);
// When a present that is wanted but has to wait for the next refresh period can be made; never
// when none is wanted.
Micros nextPresentAt(Micros now);
// The start of the refresh period after the one of the last paced present.
Micros refreshAfterLastPresent();
// The display's refresh period in microseconds (60 Hz without a window or a known rate).
double refreshPeriodMicros();

// --- sdl_window_manager.cpp: whether a window manager runs
// True unless the screen is known to run without a window manager (then full screen is a
// borderless window at the screen's size). Call after the video subsystem has started.
bool windowManagerRuns();

// --- sdl_display_lost.cpp: the end when the display connection breaks
// From now on a broken X connection ends the process at once with status 1 and a line on stderr.
// Call after the video subsystem has started.
void endWhenDisplayLost();

// --- sdl_x11_put.cpp: what the host asks of the X server for its window itself
// SDL's own update waits for the server's answer after every put, a round trip for each present; a
// small change (the pointer's move, a typed digit) is sent as it is and never waited for. The
// window's background is black, so the server itself clears the bars wherever the window is mapped
// or exposed. A closing window is only unmapped, without SDL's waits.
// Takes the window's connection and visual and gives it a black background, where SDL runs on
// X11; call before the window is shown, so that its first mapping is already cleared.
void takeXWindow(SDL_Window* window);
// Lets go of them (the window closes).
void forgetXWindow();
// Unmaps the window without waiting for anyone; false where SDL does not run on X11.
bool withdrawXWindow();
// True when the server clears the window to black where it is exposed.
bool serverClearsWindow();
// Puts the rectangles of SDL's window surface (painted in the window's own format) on the window
// and sends them without waiting; false when they are too large for that or the window is not on
// X11, and SDL's update has to do it.
bool putUnanswered(const SDL_Surface* pixels, const SDL_Rect* rects, int count);

// --- sdl_x11_wait.cpp: waiting for input on the X server's connection itself
// SDL's own wait looks at the connection several times on every wake, costing more than the wake,
// and wakes every few milliseconds; the host waits here instead and asks SDL only when something
// came.
// Waits on the window's X connection from now on, where SDL runs on X11.
void watchXConnection(SDL_Window* window);
// Stops waiting on it (the window closes).
void forgetXConnection();
// True while the window's X connection is watched.
bool xConnectionWatched();
// Sleeps until the connection has something to read, a signal arrives, or `wait` passes; true
// when it has something. With `flush`, the requests Xlib holds back are sent first (which also
// reads the connection, so it is asked for only after the host or SDL talked to the server).
bool waitOnXConnection(Micros wait, bool flush);
// Sleeps until the descriptor (-1: none) has something to read, a signal arrives, or `wait`
// passes; true when the descriptor has something.
bool sleepOn(int descriptor, Micros wait);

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
void sleepUntil(Micros deadline, Micros t);
// Sleeps the same until a key, a button or a request to quit is queued (returns its stamp), a
// signal arrives (returns now) or the deadline (returns it); every pointer move reaches the game.
Micros sleepUntilInput(Micros deadline);
// Hands the game the input stamped at or before game time t.
void deliverUntil(Micros t);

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
