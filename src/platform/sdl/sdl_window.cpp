// The window: the surface scaled with black bars, the software pointer, presents only on change.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "machine/display.h"
#include "machine/failure.h"
#include "platform/host.h"
#include "machine/mouse.h"
#include "platform/sdl/host_logic.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int kWindowedWidth = 1280;
constexpr int kWindowedHeight = 960;
constexpr int kTitleBarAllowance = 48;  // usable bounds include the space the window's frame takes
constexpr double kDefaultRefreshHz = 60;

// The pointer in surface pixels, hot spot at the tip: X outline, . fill.
constexpr std::array<const char*, 17> kArrow = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX",
};
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = static_cast<int>(kArrow.size());

struct Shown {
    bool valid = false;
    uint32_t revision = 0;
    bool pointer = false;
    int x = 0;
    int y = 0;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* surface = nullptr;
    SDL_Texture* arrow = nullptr;
    SDL_Texture* stage = nullptr;  // the surface at a whole multiple, for sharp non-integer scaling
    int stageScale = 0;
    const Display* display = nullptr;
    bool everOpened = false;
    bool uploaded = false;
    uint32_t uploadedRevision = 0;
    bool repaint = false;
    Shown shown;
    int pointerX = kScreenWidth / 2;  // where the driver puts the pointer at its reset
    int pointerY = kScreenHeight / 2;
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

[[noreturn]] void failWindow() { fail(std::string("Kein Grafikfenster: ") + SDL_GetError()); }

void destroyTextures() {
    if (win.surface) SDL_DestroyTexture(win.surface);
    if (win.arrow) SDL_DestroyTexture(win.arrow);
    if (win.stage) SDL_DestroyTexture(win.stage);
    win.surface = nullptr;
    win.arrow = nullptr;
    win.stage = nullptr;
    win.stageScale = 0;
    win.uploaded = false;
}

void fillArrow() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(win.arrow, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kArrowHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const std::string_view line = kArrow[y];
        for (int x = 0; x < kArrowWidth; ++x) {
            const char c = x < static_cast<int>(line.size()) ? line[x] : ' ';
            row[x] = c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0x00000000u;
        }
    }
    SDL_UnlockTexture(win.arrow);
}

void createTextures() {
    destroyTextures();
    win.surface = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
    win.arrow = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kArrowWidth, kArrowHeight);
    if (!win.surface || !win.arrow) failWindow();
    SDL_SetTextureScaleMode(win.surface, SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(win.arrow, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(win.arrow, SDL_BLENDMODE_BLEND);
    fillArrow();
}

void upload() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(win.surface, nullptr, &pixels, &pitch) != 0) return;
    sdlhost::convertSurface(*win.display, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(win.surface);
    win.uploaded = true;
    win.uploadedRevision = win.display->revision;
}

// The windowed size: 1280x960 where it fits, else the largest integer scale that does, so
// pixels stay even.
SDL_Point windowedSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return SDL_Point{kWindowedWidth, kWindowedHeight};
    const sdlhost::Box b = sdlhost::fitSurface(std::min(usable.w, kWindowedWidth),
                                               std::min(usable.h - kTitleBarAllowance, kWindowedHeight));
    if (b.w <= 0) return SDL_Point{kScreenWidth, kScreenHeight};
    return SDL_Point{b.w, b.h};
}

// Where the machine has no graphics processor to render with, OpenGL would be a software
// rasteriser that takes longer to start and to draw than SDL's own software renderer. A renderer
// named in SDL_RENDER_DRIVER is tried whatever the machine has.
bool accelerationAvailable() {
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return SDL_strcasecmp(driver, "software") != 0;
#ifdef __linux__
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (node.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

SDL_Point desktopSize() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return windowedSize();
    return SDL_Point{mode.w, mode.h};
}

void updateRefresh() {
    SDL_DisplayMode mode{};
    const int index = win.window ? SDL_GetWindowDisplayIndex(win.window) : -1;
    double hz = kDefaultRefreshHz;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate >= 24) hz = mode.refresh_rate;
    win.periodMicros = 1e6 / hz;
}

bool pointerDrawn() { return win.display && mousePointerShown(); }

// The surface at a whole multiple no smaller than the box, to be smoothed down to it: every
// surface pixel stays a crisp block with at most one soft edge, instead of blocks of uneven width.
SDL_Texture* stageFor(const sdlhost::Box& b) {
    if (!SDL_RenderTargetSupported(win.renderer)) return nullptr;
    const int scale = (b.w + kScreenWidth - 1) / kScreenWidth;
    if (win.stage && win.stageScale == scale) return win.stage;
    if (win.stage) SDL_DestroyTexture(win.stage);
    win.stage = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  scale * kScreenWidth, scale * kScreenHeight);
    win.stageScale = win.stage ? scale : 0;
    if (win.stage) SDL_SetTextureScaleMode(win.stage, SDL_ScaleModeLinear);
    return win.stage;
}

void drawSurface(const sdlhost::Box& b) {
    const SDL_Rect dst{b.x, b.y, b.w, b.h};
    SDL_Texture* stage = sdlhost::integerScaled(b) ? nullptr : stageFor(b);
    if (stage && SDL_SetRenderTarget(win.renderer, stage) == 0) {
        SDL_RenderCopy(win.renderer, win.surface, nullptr, nullptr);
        SDL_SetRenderTarget(win.renderer, nullptr);
        SDL_RenderCopy(win.renderer, stage, nullptr, &dst);
        return;
    }
    SDL_RenderCopy(win.renderer, win.surface, nullptr, &dst);
}

}  // namespace

namespace sdlhost {

bool windowEverOpened() { return win.everOpened; }

void setPointer(int x, int y) {
    win.pointerX = x;
    win.pointerY = y;
}

void surfacePointOf(int windowX, int windowY, int& x, int& y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (win.window) SDL_GetWindowSize(win.window, &ww, &wh);
    if (win.renderer) SDL_GetRendererOutputSize(win.renderer, &ow, &oh);
    const Point p = surfacePoint(windowX, windowY, ww, wh, ow, oh);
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

void handleRenderReset(bool deviceLost) {
    if (!win.renderer) return;
    if (deviceLost) createTextures();
    win.uploaded = false;
    win.repaint = true;
}

void toggleFullscreen() {
    if (!win.window) return;
    const bool full = (SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        // Sized to the screen first: where no window manager runs, nobody else resizes it.
        const SDL_Point size = desktopSize();
        SDL_SetWindowPosition(win.window, 0, 0);
        SDL_SetWindowSize(win.window, size.x, size.y);
    }
    SDL_SetWindowFullscreen(win.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        const SDL_Point size = windowedSize();
        SDL_SetWindowSize(win.window, size.x, size.y);
        SDL_SetWindowPosition(win.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    updateRefresh();
    win.repaint = true;
}

bool repaintPending() { return win.window && win.repaint; }

}  // namespace sdlhost

namespace {

bool presentWanted() {
    if (!win.window || !win.display) return false;
    if (SDL_GetWindowFlags(win.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return false;
    if (win.repaint || !win.shown.valid || win.display->revision != win.shown.revision) return true;
    const bool pointer = pointerDrawn();
    return pointer != win.shown.pointer || (pointer && (win.pointerX != win.shown.x || win.pointerY != win.shown.y));
}

}  // namespace

namespace sdlhost {

void present() {
    if (!win.renderer || !win.display) return;
    if (!win.uploaded || win.display->revision != win.uploadedRevision) upload();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(win.renderer, &ow, &oh);
    const Box b = fitSurface(ow, oh);
    const SDL_Rect dst{b.x, b.y, b.w, b.h};
    SDL_RenderSetClipRect(win.renderer, nullptr);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    drawSurface(b);
    const bool pointer = pointerDrawn();
    if (pointer) {
        // The pointer is scaled with the surface and cut at its edge, as on the screen it imitates.
        const double scale = static_cast<double>(b.w) / kScreenWidth;
        const SDL_Rect at{b.x + static_cast<int>(std::lround(win.pointerX * scale)),
                          b.y + static_cast<int>(std::lround(win.pointerY * scale)),
                          static_cast<int>(std::lround(kArrowWidth * scale)),
                          static_cast<int>(std::lround(kArrowHeight * scale))};
        SDL_RenderSetClipRect(win.renderer, &dst);
        SDL_RenderCopy(win.renderer, win.arrow, nullptr, &at);
        SDL_RenderSetClipRect(win.renderer, nullptr);
    }
    SDL_RenderPresent(win.renderer);
    win.shown = Shown{true, win.display->revision, pointer, win.pointerX, win.pointerY};
    win.repaint = false;
    if (tracing() && !win.firstFrameTraced) {
        win.firstFrameTraced = true;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(win.renderer, &info);
        std::fprintf(stderr, "wuppika: first frame after %.1f ms (renderer %s, %dx%d, %.0f Hz)\n",
                     realMicros() / 1000.0, info.name ? info.name : "?", ow, oh, 1e6 / win.periodMicros);
    }
}

void presentIfDue(int64_t now) {
    if (!presentWanted()) return;
    const int64_t index = refreshIndex(now, win.periodMicros);
    if (index <= win.presentIndex) return;
    win.presentIndex = index;
    present();
}

int64_t nextPresentAt(int64_t now) {
    if (!presentWanted()) return std::numeric_limits<int64_t>::max();
    return std::max(now, refreshPeriodStart(win.presentIndex + 1, win.periodMicros));
}

double refreshPeriodMicros() { return win.periodMicros; }

void convertSurface(const Display& d, uint32_t* out, int pitchBytes) {
    std::array<uint32_t, 16> argb{};
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | kPalette[i];
    for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(y) * pitchBytes);
        const uint8_t* src = d.pixels.data() + static_cast<ptrdiff_t>(y) * kScreenWidth;
        for (int x = 0; x < kScreenWidth; ++x) row[x] = argb[src[x] & 15];
    }
}

}  // namespace sdlhost

namespace host {

void openWindow(Display& d) {
    win.display = &d;
    if (win.window) {
        win.repaint = true;
        sdlhost::present();
        return;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(kNoScreen);
    if (invisibleDriverUnasked()) fail(kNoScreen);
    const char* windowed = std::getenv("WUPPIKA_WINDOWED");
    const bool fullscreen = !(windowed && std::string(windowed) == "1");
    // Full screen starts at the screen's size, which is right also where no window manager
    // resizes the window; leaving full screen sets the windowed size.
    const SDL_Point size = fullscreen ? desktopSize() : windowedSize();
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const bool accelerated = accelerationAvailable();
    // Made for OpenGL at once where it will be used: the accelerated renderer would otherwise make
    // the window anew, which shows as a flash.
    if (accelerated)
        win.window = SDL_CreateWindow("Mathe-WUPPIKA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      flags | SDL_WINDOW_OPENGL);
    if (!win.window)
        win.window = SDL_CreateWindow("Mathe-WUPPIKA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!win.window) failWindow();
    if (accelerated) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) failWindow();
    createTextures();
    SDL_SetWindowMinimumSize(win.window, kScreenWidth / 2, kScreenHeight / 2);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    updateRefresh();
    win.everOpened = true;
    win.shown = Shown{};
    sdlhost::present();
    sdlhost::ensureAudio();
}

void closeWindow() {
    destroyTextures();
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) {
        SDL_DestroyWindow(win.window);
        SDL_ShowCursor(SDL_ENABLE);
    }
    win.renderer = nullptr;
    win.window = nullptr;
    win.display = nullptr;
    win.shown = Shown{};
    win.periodMicros = 1e6 / kDefaultRefreshHz;
}

bool windowOpen() { return win.window != nullptr; }

}  // namespace host
