// The window: the surface scaled with black bars and the software pointer, painted straight into
// the window's own pixels; a present paints and sends only the rectangles that changed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <time.h>

#include "machine/console.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/mouse.h"
#include "hosts/common/presentation.h"
#include "platform/host.h"
#include "hosts/common/host_logic.h"
#include "hosts/sdl/sdl_internal.h"

namespace {

constexpr double kDefaultRefreshHz = 60;

using presentation::PointerView;

// What the window shows now: valid once painted whole after the window last changed.
struct Shown {
    bool valid = false;
    PointerView pointer;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Window* withdrawn = nullptr;  // a closed window, unmapped and left for the process's end
    SDL_Surface* target = nullptr;  // the window's own pixels, as SDL last handed them out
    int targetW = 0;
    int targetH = 0;
    SDL_Surface* shadow = nullptr;  // 32-bit pixels, where the window's own are not, blitted over
    presentation::PixelFormat format;
    pc::Display* display = nullptr;
    bool everOpened = false;
    bool repaint = false;  // the whole window is painted at the next present
    bool full = false;     // full screen, or a borderless window at the screen's size
    bool managed = true;   // a window manager runs
    Shown shown;
    Point pointer{kScreenWidth / 2, kScreenHeight / 2};  // where the driver puts the pointer at its reset
    double periodMicros = 1e6 / kDefaultRefreshHz;
    int64_t presentIndex = -1;  // the refresh period of the last paced present
    bool firstFrameTraced = false;
};

Window win;

constexpr const char* kNoScreen = "Kein Bildschirm gefunden";

// Without a display SDL falls back to drivers that show nothing; the game would then run unseen
// until killed. They are used only where SDL_VIDEODRIVER names them.
bool invisibleDriverUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

// SDL's own text is UTF-8, the game's messages code page 437.
[[noreturn]] void failWindow() { fail("Kein Grafikfenster: " + utf8ToCp437(SDL_GetError())); }

void dropTarget() {
    if (win.shadow) SDL_FreeSurface(win.shadow);
    win.shadow = nullptr;
    win.target = nullptr;
    win.shown = Shown{};
}

// The window's pixels are painted directly where they are 32-bit with 8-bit channels (X11's usual
// visuals); any other format gets a 32-bit shadow that SDL converts from, rectangle by rectangle.
void takeTarget(SDL_Surface* s) {
    dropTarget();
    win.target = s;
    win.targetW = s->w;
    win.targetH = s->h;
    const SDL_PixelFormat& f = *s->format;
    const bool direct = f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
    if (direct) {
        win.format = presentation::PixelFormat{f.Rshift, f.Gshift, f.Bshift, f.Amask};
        return;
    }
    win.shadow = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!win.shadow) failWindow();
    win.format = presentation::PixelFormat{16, 8, 0, 0};
}

// The frame around the window: the window manager's own once it has told it (SDL then counts
// positions from the window inside it), else room for one.
hostlogic::Frame windowFrame() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (win.window && SDL_GetWindowBordersSize(win.window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
        return hostlogic::Frame{left + right, top + bottom, left, top};
    return hostlogic::kFrameAllowance;
}

// The windowed place: the window and its frame within the usable area (which leaves out panels
// and docks, not the frame).
SDL_Rect windowedPlace() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 2 * kScreenWidth, 2 * kScreenHeight};
    const Rect b = hostlogic::windowedPlace(rectOfSize(usable.x, usable.y, usable.w, usable.h), windowFrame());
    return SDL_Rect{b.left, b.top, width(b), height(b)};
}

SDL_Point desktopSize() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return SDL_Point{mode.w, mode.h};
    const SDL_Rect place = windowedPlace();
    return SDL_Point{place.w, place.h};
}

void updateRefresh() {
    SDL_DisplayMode mode{};
    const int index = win.window ? SDL_GetWindowDisplayIndex(win.window) : -1;
    double hz = kDefaultRefreshHz;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate >= 24) hz = mode.refresh_rate;
    win.periodMicros = 1e6 / hz;
}

PointerView pointerNow() {
    return PointerView{win.display && mousePointerShown(), win.pointer};
}

// Where a window manager runs, full screen is its own; without one, a borderless window covering
// the screen looks the same and needs nobody's answer.
void enterFullScreen() {
    const SDL_Point size = desktopSize();
    if (win.managed) {
        // Sized to the screen first, as a manager that is slow to answer leaves it.
        SDL_SetWindowPosition(win.window, 0, 0);
        SDL_SetWindowSize(win.window, size.x, size.y);
        SDL_SetWindowFullscreen(win.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowBordered(win.window, SDL_FALSE);
        SDL_SetWindowPosition(win.window, 0, 0);
        SDL_SetWindowSize(win.window, size.x, size.y);
    }
    win.full = true;
}

void leaveFullScreen() {
    if (win.managed)
        SDL_SetWindowFullscreen(win.window, 0);
    else
        SDL_SetWindowBordered(win.window, SDL_TRUE);
    const SDL_Rect place = windowedPlace();
    SDL_SetWindowSize(win.window, place.w, place.h);
    SDL_SetWindowPosition(win.window, place.x, place.y);
    win.full = false;
}

void traceFirstFrame() {
    if (!sdlhost::tracing() || win.firstFrameTraced) return;
    win.firstFrameTraced = true;
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::fprintf(stderr, "wuppika: first frame after %.1f ms at %lld.%09ld (%s, %dx%d, %.0f Hz)\n",
                 std::chrono::duration<double, std::milli>(sdlhost::realMicros()).count(), static_cast<long long>(wall.tv_sec), wall.tv_nsec,
                 win.managed ? "managed" : "no window manager", win.targetW, win.targetH, 1e6 / win.periodMicros);
}

}  // namespace

namespace sdlhost {

bool windowEverOpened() { return win.everOpened; }

bool windowLeftToTheEnd() { return win.withdrawn != nullptr; }

void setPointer(int x, int y) {
    win.pointer = ::Point{x, y};
}

void surfacePointOf(int windowX, int windowY, int& x, int& y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (win.window) {
        SDL_GetWindowSize(win.window, &ww, &wh);
        SDL_GetWindowSizeInPixels(win.window, &ow, &oh);
    }
    const Point p = hostlogic::surfacePoint(windowX, windowY, ww, wh, ow, oh);
    x = p.x;
    y = p.y;
}

void handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            win.repaint = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            updateRefresh();
            win.repaint = true;
            break;
        default:
            break;
    }
}

void toggleFullscreen() {
    if (!win.window) return;
    if (win.full)
        leaveFullScreen();
    else
        enterFullScreen();
    updateRefresh();
    win.repaint = true;
}

bool repaintPending() { return win.window && win.repaint; }

}  // namespace sdlhost

namespace {

bool presentWanted() {
    if (!win.window || !win.display) return false;
    if (SDL_GetWindowFlags(win.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return false;
    if (win.repaint || !win.shown.valid || !isEmpty(win.display->drawn)) return true;
    const PointerView now = pointerNow();
    const PointerView& was = win.shown.pointer;
    return now.shown != was.shown || (now.shown && (now.at.x != was.at.x || now.at.y != was.at.y));
}

// A whole repaint paints the picture alone where the server keeps the bars black itself: at 4K
// that is 60% of the pixels, and the first picture comes sooner.
std::vector<Rect> boxesToPaint(const PointerView& now) {
    const Rect drawn = takeDrawnArea(*win.display);
    if (win.shown.valid && !win.repaint)
        return presentation::changedBoxes(win.targetW, win.targetH, drawn, win.shown.pointer, now);
    if (sdlhost::serverClearsWindow()) return {presentation::fitSurface(win.targetW, win.targetH)};
    return {rectOfSize(0, 0, win.targetW, win.targetH)};
}

// Paints what changed into the window's pixels; the rectangles to send (none when nothing changed).
std::vector<SDL_Rect> paintChanges(SDL_Surface* s) {
    // A resized window gets new pixels, which may even lie at the old address.
    if (s != win.target || s->w != win.targetW || s->h != win.targetH) takeTarget(s);
    const PointerView now = pointerNow();
    const std::vector<Rect> boxes = boxesToPaint(now);
    SDL_Surface* canvas = win.shadow ? win.shadow : s;
    std::vector<SDL_Rect> rects;
    if (!boxes.empty()) {
        // The drawn area is taken: a window that cannot be painted now is painted whole next time.
        if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) {
            win.repaint = true;
            return rects;
        }
        for (const Rect& b : boxes)
            presentation::paintWindow(*win.display, now, win.targetW, win.targetH, b, static_cast<uint32_t*>(canvas->pixels),
                                      canvas->pitch, win.format);
        if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
        for (const Rect& b : boxes) rects.push_back(SDL_Rect{b.left, b.top, width(b), height(b)});
    }
    win.shown = Shown{true, now};
    win.repaint = false;
    return rects;
}

// Sends painted rectangles to the screen: small ones unanswered, others through SDL, which waits
// for the server (and meanwhile reads the events that came).
void send(SDL_Surface* s, std::vector<SDL_Rect>& rects) {
    if (rects.empty()) return;
    if (win.shadow) {
        for (SDL_Rect& r : rects) SDL_BlitSurface(win.shadow, &r, s, &r);
    } else if (sdlhost::putUnanswered(s, rects.data(), static_cast<int>(rects.size()))) {
        return;
    }
    sdlhost::serverTalked();
    SDL_UpdateWindowSurfaceRects(win.window, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace

namespace sdlhost {

void present() {
    if (!win.window || !win.display) return;
    SDL_Surface* s = SDL_GetWindowSurface(win.window);
    if (!s) return;
    std::vector<SDL_Rect> rects = paintChanges(s);
    send(s, rects);
    traceFirstFrame();
}

void presentIfDue(Micros now) {
    if (!presentWanted()) return;
    const int64_t index = hostlogic::refreshIndex(now, win.periodMicros);
    if (index <= win.presentIndex) return;
    win.presentIndex = index;
    present();
}

Micros nextPresentAt(Micros now) {
    if (!presentWanted()) return Micros::max();
    return std::max(now, refreshAfterLastPresent());
}

double refreshPeriodMicros() { return win.periodMicros; }

Micros refreshAfterLastPresent() { return hostlogic::refreshPeriodStart(win.presentIndex + 1, win.periodMicros); }

}  // namespace sdlhost

namespace host {

void openWindow(pc::Display& d) {
    win.display = &d;
    if (win.window) {
        win.repaint = true;
        sdlhost::present();
        return;
    }
    if (win.withdrawn) SDL_DestroyWindow(win.withdrawn);
    win.withdrawn = nullptr;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(kNoScreen);
    if (invisibleDriverUnasked()) fail(kNoScreen);
    sdlhost::endWhenDisplayLost();
    // These drivers hand out the window's own pixels; the others only through SDL's texture
    // framebuffer, which SDL picks when the hint is not set.
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* own : {"x11", "offscreen", "dummy"})
        if (driver && SDL_strcasecmp(driver, own) == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool fullscreen = sdlhost::firstWindowMode() == host::WindowMode::Fullscreen;
    win.managed = !fullscreen || sdlhost::windowManagerRuns();
    // Full screen starts at the screen's size, which is right also where no window manager
    // resizes the window; leaving full screen sets the windowed size.
    SDL_Rect place;
    if (fullscreen) {
        const SDL_Point screen = desktopSize();
        const int at = win.managed ? SDL_WINDOWPOS_CENTERED : 0;
        place = SDL_Rect{at, at, screen.x, screen.y};
    } else {
        place = windowedPlace();
    }
    // Hidden until its first picture is painted: the window maps with the picture ready to send.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= win.managed ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS;
    win.window = SDL_CreateWindow("Mathe-WUPPIKA", place.x, place.y, place.w, place.h, flags);
    if (!win.window) failWindow();
    sdlhost::setWindowIcon(win.window);
    win.full = fullscreen;
    SDL_SetWindowMinimumSize(win.window, kScreenWidth / 2, kScreenHeight / 2);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    win.everOpened = true;
    win.shown = Shown{};
    sdlhost::takeXWindow(win.window);
    SDL_Surface* s = SDL_GetWindowSurface(win.window);
    if (!s) failWindow();
    std::vector<SDL_Rect> first = paintChanges(s);
    SDL_ShowWindow(win.window);
    updateRefresh();
    sdlhost::watchXConnection(win.window);
    // A window manager may have given the window another size meanwhile: then it is painted anew.
    if (SDL_GetWindowSurface(win.window) == s) send(s, first);
    traceFirstFrame();
    sdlhost::ensureAudio();
}

// Where the host talks to X itself the window is only unmapped, at once: the X server removes it
// with the connection when the process ends. SDL's own teardown (full screen left through the
// window manager, a 4K picture's shared memory freed) takes 30 ms and more.
void closeWindow() {
    dropTarget();
    sdlhost::forgetXConnection();
    if (win.window) {
        if (sdlhost::withdrawXWindow())
            win.withdrawn = win.window;
        else
            SDL_DestroyWindow(win.window);
        SDL_ShowCursor(SDL_ENABLE);
    }
    sdlhost::forgetXWindow();
    win.window = nullptr;
    win.display = nullptr;
    win.full = false;
    win.periodMicros = 1e6 / kDefaultRefreshHz;
}

bool windowOpen() { return win.window != nullptr; }

}  // namespace host
