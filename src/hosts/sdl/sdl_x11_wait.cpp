// Waiting on the X server's connection; see sdl_internal.h.
#include "hosts/sdl/sdl_internal.h"

#include <algorithm>
#include <array>
#include <chrono>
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

bool waitOnXConnection(Micros wait, bool flush) {
#ifdef WUPPIKA_HAVE_X11
    if (!watched) return false;
    if (flush) XFlush(watched);
    return sleepOn(ConnectionNumber(watched), wait);
#else
    (void)wait;
    (void)flush;
    return false;
#endif
}

bool sleepOn(int descriptor, Micros wait) {
    wait = std::max(wait, Micros(1));
#ifdef WUPPIKA_HAVE_X11
    std::array<pollfd, 2> fds{{{descriptor, POLLIN, 0}, {quitsignals::wakeDescriptor(), POLLIN, 0}}};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    const timespec timeout{static_cast<time_t>(seconds.count()), static_cast<long>((wait - seconds).count()) * 1000};
    // A signal ends the wait early (through its pipe, or poll is cut short), which the caller then sees.
    return ppoll(fds.data(), fds.size(), &timeout, nullptr) > 0 && (fds[0].revents & POLLIN) != 0;
#else
    // Without a descriptor to wait on, a quit is seen after this long at the most.
    constexpr Micros kLongestDelay = std::chrono::milliseconds(100);
    (void)descriptor;
    SDL_Delay(static_cast<Uint32>(std::chrono::ceil<std::chrono::milliseconds>(std::min(wait, kLongestDelay)).count()));
    return false;
#endif
}

}  // namespace sdlhost
