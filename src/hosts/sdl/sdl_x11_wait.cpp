// Waiting on the X server's connection; see sdl_internal.h.
#include "hosts/sdl/sdl_internal.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "hosts/common/quit_signals.h"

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
    return sleepOn(ConnectionNumber(watched), micros);
#else
    (void)micros;
    (void)flush;
    return false;
#endif
}

bool sleepOn(int descriptor, int64_t micros) {
    const int64_t wait = std::max<int64_t>(micros, 1);
#ifdef WUPPIKA_HAVE_X11
    std::array<pollfd, 2> fds{{{descriptor, POLLIN, 0}, {quitsignals::wakeDescriptor(), POLLIN, 0}}};
    const timespec timeout{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
    // A signal ends the wait early (through its pipe, or poll is cut short), which the caller then sees.
    return ppoll(fds.data(), fds.size(), &timeout, nullptr) > 0 && (fds[0].revents & POLLIN) != 0;
#else
    // Without a descriptor to wait on, a quit is seen after this long at the most.
    constexpr int64_t kLongestDelayMicros = 100000;
    (void)descriptor;
    SDL_Delay(static_cast<Uint32>((std::min(wait, kLongestDelayMicros) + 999) / 1000));
    return false;
#endif
}

}  // namespace sdlhost
