#pragma once
// Waiting for input on the X server's connection itself. SDL's own wait looks at the connection
// several times on every wake, costing more than the wake, and wakes every few milliseconds; the
// host waits here instead and asks SDL only when something came.
#include <SDL.h>

#include <cstdint>

namespace sdlhost {

// Waits on the window's X connection from now on, where SDL runs on X11.
void watchXConnection(SDL_Window* window);
// Stops waiting on it (the window closes).
void forgetXConnection();
// True while the window's X connection is watched.
bool xConnectionWatched();
// Sleeps until the connection has something to read, a signal arrives, or `micros` pass; true
// when it has something. With `flush`, the requests Xlib holds back are sent first (which also
// reads the connection, so it is asked for only after the host or SDL talked to the server).
bool waitOnXConnection(int64_t micros, bool flush);
// Sleeps until the descriptor (-1: none) has something to read, a signal arrives, or `micros`
// pass; true when the descriptor has something.
bool sleepOn(int descriptor, int64_t micros);

}  // namespace sdlhost
