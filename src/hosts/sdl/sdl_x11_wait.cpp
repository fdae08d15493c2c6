// Waiting on the X server's connection; see sdl_x11_wait.h.
#include "hosts/sdl/sdl_x11_wait.h"

#include <algorithm>

#ifdef WUPPIKA_HAVE_X11
#include <poll.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace {

#ifdef WUPPIKA_HAVE_X11
::Display* watched = nullptr;
#endif

}  // namespace

namespace sdlhost {

void watchXConnection(SDL_Window* window) {
#ifdef WUPPIKA_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) watched = info.info.x11.display;
#else
    (void)window;
#endif
}

void forgetXConnection() {
#ifdef WUPPIKA_HAVE_X11
    watched = nullptr;
#endif
}

bool xConnectionWatched() {
#ifdef WUPPIKA_HAVE_X11
    return watched != nullptr;
#else
    return false;
#endif
}

bool waitOnXConnection(int64_t micros, bool flush) {
#ifdef WUPPIKA_HAVE_X11
    if (!watched) return false;
    if (flush) XFlush(watched);
    pollfd connection{ConnectionNumber(watched), POLLIN, 0};
    const int ms = static_cast<int>(std::max<int64_t>((micros + 999) / 1000, 1));
    // A signal ends the wait early (poll is never restarted), which the caller then sees.
    return poll(&connection, 1, ms) > 0;
#else
    (void)micros;
    (void)flush;
    return false;
#endif
}

}  // namespace sdlhost
