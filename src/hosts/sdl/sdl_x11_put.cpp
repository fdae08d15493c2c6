// The window's pixels put on the X server by the host; see sdl_internal.h.
#include "hosts/sdl/sdl_internal.h"

#include <cstdint>

#ifdef WUPPIKA_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

// Up to this many pixels go through the connection itself, copied as they are sent, so the surface
// is free again at once. Larger updates (a new screen at 4K is 20 MB) go through SDL's shared
// memory, which the server reads later: SDL waits for it before the surface is painted again.
constexpr int64_t kLargestPutPixels = 65536;

#ifdef WUPPIKA_HAVE_X11
struct XWindow {
    ::Display* connection = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;  // describes the surface's pixels, which it does not own
    const void* imagePixels = nullptr;
};

XWindow xw;

void dropImage() {
    if (!xw.image) return;
    xw.image->data = nullptr;
    XDestroyImage(xw.image);
    xw.image = nullptr;
    xw.imagePixels = nullptr;
}

// The image header over the surface's pixels, made again when SDL hands out new ones.
XImage* imageOf(const SDL_Surface* s) {
    if (xw.image && xw.imagePixels == s->pixels && xw.image->width == s->w && xw.image->height == s->h &&
        xw.image->bytes_per_line == s->pitch)
        return xw.image;
    dropImage();
    xw.image = XCreateImage(xw.connection, xw.visual, static_cast<unsigned>(xw.depth), ZPixmap, 0,
                            static_cast<char*>(s->pixels), static_cast<unsigned>(s->w), static_cast<unsigned>(s->h),
                            32, s->pitch);
    if (xw.image && xw.image->bits_per_pixel != 32) dropImage();
    if (xw.image) xw.imagePixels = s->pixels;
    return xw.image;
}
#endif

}  // namespace

namespace sdlhost {

void takeXWindow(SDL_Window* window) {
#ifdef WUPPIKA_HAVE_X11
    forgetXWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return;
    xw.connection = info.info.x11.display;
    xw.window = info.info.x11.window;
    xw.visual = attributes.visual;
    xw.depth = attributes.depth;
    xw.gc = XCreateGC(xw.connection, xw.window, 0, nullptr);
    XSetWindowBackground(xw.connection, xw.window, BlackPixel(xw.connection, XScreenNumberOfScreen(attributes.screen)));
#else
    (void)window;
#endif
}

void forgetXWindow() {
#ifdef WUPPIKA_HAVE_X11
    dropImage();
    if (xw.gc) XFreeGC(xw.connection, xw.gc);
    xw = XWindow{};
#endif
}

bool withdrawXWindow() {
#ifdef WUPPIKA_HAVE_X11
    if (!xw.connection) return false;
    XWithdrawWindow(xw.connection, xw.window, DefaultScreen(xw.connection));
    XFlush(xw.connection);
    return true;
#else
    return false;
#endif
}

bool serverClearsWindow() {
#ifdef WUPPIKA_HAVE_X11
    return xw.connection != nullptr;
#else
    return false;
#endif
}

bool putUnanswered(const SDL_Surface* pixels, const SDL_Rect* rects, int count) {
#ifdef WUPPIKA_HAVE_X11
    if (!xw.connection) return false;
    int64_t area = 0;
    for (int i = 0; i < count; ++i) area += int64_t{rects[i].w} * rects[i].h;
    if (area > kLargestPutPixels) return false;
    XImage* image = imageOf(pixels);
    if (!image) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        XPutImage(xw.connection, xw.window, xw.gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                  static_cast<unsigned>(r.h));
    }
    XFlush(xw.connection);
    return true;
#else
    (void)pixels;
    (void)rects;
    (void)count;
    return false;
#endif
}

}  // namespace sdlhost
