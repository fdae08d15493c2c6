// Looks at the X screen from outside, as a viewer would: when the first picture appears, what the
// screen shows, and a covering window that makes every window below paint itself anew.
//   xprobe wait-picture START_NS [TIMEOUT_S]   prints the ms from START_NS (CLOCK_REALTIME) until
//                                              the black screen first shows anything, and until
//                                              the first window was mapped on it (or "none")
//   xprobe look                                a signature of what the screen shows: the share of
//                                              lit samples in per cent and a hash of them
//   xprobe wait-still MS [TIMEOUT_S]           waits until the screen shows something and has not
//                                              changed for MS ms; prints its signature
//   xprobe wait-change SIGNATURE START_NS S    prints the ms from START_NS until the screen's
//                                              signature is another, or "none" after S seconds
//   xprobe shot FILE.ppm                       the whole screen as a binary PPM
//   xprobe pixel X Y                           the colour of one screen pixel as RRGGBB
//   xprobe expose                              maps a window over the whole screen and removes it
//   xprobe close WINDOW                        asks the window to close as a window manager does
//                                              (WM_DELETE_WINDOW) and prints when, in ns
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Rows spread over the screen, read one pixel high, so a poll costs little even at 4K.
bool anythingShown(Display* x, Window root, int w, int h) {
    constexpr int kRows = 48;
    for (int i = 0; i < kRows; ++i) {
        const int y = (2 * i + 1) * h / (2 * kRows);
        XImage* row = XGetImage(x, root, 0, y, static_cast<unsigned>(w), 1, AllPlanes, ZPixmap);
        if (!row) continue;
        bool shown = false;
        for (int px = 0; px < w && !shown; ++px) shown = (XGetPixel(row, px, 0) & 0xFFFFFF) != 0;
        XDestroyImage(row);
        if (shown) return true;
    }
    return false;
}

// The first map of a window on the root, as the events tell it; -1 while none came.
int64_t noteMap(Display* x, int64_t mappedNs) {
    while (XPending(x) > 0) {
        XEvent e;
        XNextEvent(x, &e);
        if (e.type == MapNotify && mappedNs < 0) mappedNs = nowNs();
    }
    return mappedNs;
}

int waitPicture(Display* x, int64_t startNs, double timeoutSeconds) {
    const Window root = DefaultRootWindow(x);
    const int w = DisplayWidth(x, DefaultScreen(x)), h = DisplayHeight(x, DefaultScreen(x));
    XSelectInput(x, root, SubstructureNotifyMask);
    const int64_t deadline = startNs + static_cast<int64_t>(timeoutSeconds * 1e9);
    int64_t mappedNs = -1;
    while (nowNs() < deadline) {
        mappedNs = noteMap(x, mappedNs);
        if (anythingShown(x, root, w, h)) {
            const int64_t shownNs = nowNs();
            mappedNs = noteMap(x, mappedNs);
            if (mappedNs < 0 || mappedNs > shownNs) mappedNs = shownNs;
            std::printf("%.1f %.1f\n", (shownNs - startNs) / 1e6, (mappedNs - startNs) / 1e6);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("none none\n");
    return 1;
}

struct Signature {
    int litPercent = 0;
    uint64_t hash = 0;
};

bool same(const Signature& a, const Signature& b) { return a.litPercent == b.litPercent && a.hash == b.hash; }

// Samples on a grid of 64 x 48 points.
Signature signatureOf(Display* x) {
    const Window root = DefaultRootWindow(x);
    const int w = DisplayWidth(x, DefaultScreen(x)), h = DisplayHeight(x, DefaultScreen(x));
    Signature s{0, 1469598103934665603ull};
    int lit = 0;
    constexpr int kColumns = 64, kRows = 48;
    for (int i = 0; i < kRows; ++i) {
        const int y = (2 * i + 1) * h / (2 * kRows);
        XImage* row = XGetImage(x, root, 0, y, static_cast<unsigned>(w), 1, AllPlanes, ZPixmap);
        if (!row) continue;
        for (int j = 0; j < kColumns; ++j) {
            const unsigned long p = XGetPixel(row, (2 * j + 1) * w / (2 * kColumns), 0) & 0xFFFFFF;
            lit += p != 0;
            s.hash = (s.hash ^ p) * 1099511628211ull;
        }
        XDestroyImage(row);
    }
    s.litPercent = lit * 100 / (kColumns * kRows);
    return s;
}

void print(const Signature& s) {
    std::printf("%d %016llx\n", s.litPercent, static_cast<unsigned long long>(s.hash));
}

int look(Display* x) {
    print(signatureOf(x));
    return 0;
}

int waitStill(Display* x, int64_t stillMs, double timeoutSeconds) {
    const int64_t deadline = nowNs() + static_cast<int64_t>(timeoutSeconds * 1e9);
    Signature last = signatureOf(x);
    int64_t since = nowNs();
    while (nowNs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const Signature now = signatureOf(x);
        if (!same(now, last) || now.litPercent == 0) {
            last = now;
            since = nowNs();
        } else if (nowNs() - since >= stillMs * 1000000) {
            print(now);
            return 0;
        }
    }
    std::printf("none\n");
    return 1;
}

int waitChange(Display* x, const char* signature, int64_t startNs, double timeoutSeconds) {
    Signature was{};
    unsigned long long hash = 0;
    if (std::sscanf(signature, "%d %llx", &was.litPercent, &hash) != 2) return 2;
    was.hash = hash;
    const int64_t deadline = nowNs() + static_cast<int64_t>(timeoutSeconds * 1e9);
    while (nowNs() < deadline) {
        if (!same(signatureOf(x), was)) {
            std::printf("%.1f\n", (nowNs() - startNs) / 1e6);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("none\n");
    return 1;
}

int shot(Display* x, const char* file) {
    const Window root = DefaultRootWindow(x);
    const int w = DisplayWidth(x, DefaultScreen(x)), h = DisplayHeight(x, DefaultScreen(x));
    XImage* image = XGetImage(x, root, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return 1;
    FILE* out = std::fopen(file, "wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y) {
        for (int px = 0; px < w; ++px) {
            const unsigned long p = XGetPixel(image, px, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    XDestroyImage(image);
    return std::fclose(out) == 0 ? 0 : 1;
}

int pixel(Display* x, int px, int py) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 1;
    std::printf("%06lx\n", XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return 0;
}

// Override-redirect, so it needs no window manager; its own black background is painted over by
// the windows below when it goes.
int expose(Display* x) {
    const Window root = DefaultRootWindow(x);
    const int w = DisplayWidth(x, DefaultScreen(x)), h = DisplayHeight(x, DefaultScreen(x));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    const Window cover = XCreateWindow(x, root, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                       &attributes);
    XMapRaised(x, cover);
    XSync(x, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XDestroyWindow(x, cover);
    XSync(x, False);
    return 0;
}

int close(Display* x, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const int64_t sent = nowNs();
    XSendEvent(x, w, False, NoEventMask, &e);
    XSync(x, False);
    std::printf("%lld\n", static_cast<long long>(sent));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: xprobe wait-picture START_NS [TIMEOUT_S] | look | wait-still MS [TIMEOUT_S] |\n"
                     "       wait-change SIGNATURE START_NS S | shot FILE.ppm | pixel X Y | expose | close WINDOW\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "xprobe: no X display\n");
        return 2;
    }
    const std::string command = argv[1];
    int status = 2;
    if (command == "wait-picture" && argc >= 3)
        status = waitPicture(x, std::strtoll(argv[2], nullptr, 10), argc >= 4 ? std::atof(argv[3]) : 10.0);
    else if (command == "shot" && argc >= 3)
        status = shot(x, argv[2]);
    else if (command == "pixel" && argc >= 4)
        status = pixel(x, std::atoi(argv[2]), std::atoi(argv[3]));
    else if (command == "expose")
        status = expose(x);
    else if (command == "look")
        status = look(x);
    else if (command == "wait-still" && argc >= 3)
        status = waitStill(x, std::strtoll(argv[2], nullptr, 10), argc >= 4 ? std::atof(argv[3]) : 30.0);
    else if (command == "wait-change" && argc >= 5)
        status = waitChange(x, argv[2], std::strtoll(argv[3], nullptr, 10), std::atof(argv[4]));
    else if (command == "close" && argc >= 3)
        status = close(x, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    XCloseDisplay(x);
    return status;
}
