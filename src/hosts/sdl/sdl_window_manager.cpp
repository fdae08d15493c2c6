// Whether a window manager runs. Without one, SDL's full screen waits for an answer that never
// comes (100 ms on entering and again on leaving), so the host shows a borderless window at the
// screen's size instead, which looks the same there.
#include "hosts/sdl/sdl_internal.h"

#include <SDL.h>

#include <cstring>

#ifdef WUPPIKA_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

#ifdef WUPPIKA_HAVE_X11
bool redirectRefused = false;

int noteRefusal(::Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) redirectRefused = true;
    return 0;
}

// Only one client may redirect the root window's children, and every window manager does: if our
// own short-lived connection may, nobody manages windows on this screen.
bool x11WindowManagerRuns() {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return true;
    redirectRefused = false;
    XErrorHandler previous = XSetErrorHandler(noteRefusal);
    XSelectInput(x, DefaultRootWindow(x), SubstructureRedirectMask);
    XSync(x, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return redirectRefused;
}
#endif

}  // namespace

namespace sdlhost {

bool windowManagerRuns() {
#ifdef WUPPIKA_HAVE_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) return x11WindowManagerRuns();
#endif
    // Elsewhere the system itself places windows (Wayland, Windows, macOS).
    return true;
}

}  // namespace sdlhost
