#pragma once
// The arithmetic the desktop and browser hosts share, which needs no host library: where a window
// point lies on the surface, typed text as keys, the refresh grid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/display.h"
#include "hosts/common/presentation.h"
#include "machine/user_folders.h"
#include "platform/game_time.h"

namespace hostlogic {

// A window point (in the window's own units) as a surface pixel, clamped to the surface; the window
// may count fewer units than its output has pixels (high DPI).
inline Point surfacePoint(double wx, double wy, int windowW, int windowH, int outW, int outH) {
    const Rect b = presentation::fitSurface(outW, outH);
    if (windowW <= 0 || windowH <= 0 || isEmpty(b)) return Point{};
    const double px = (wx + 0.5) * outW / windowW;
    const double py = (wy + 0.5) * outH / windowH;
    const auto x = static_cast<int>(std::floor((px - b.left) * kScreenWidth / width(b)));
    const auto y = static_cast<int>(std::floor((py - b.top) * kScreenHeight / height(b)));
    return Point{std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

// The code page 437 key of a typed character; 0 for characters the game cannot take.
inline char cp437Key(char32_t c) {
    if (c >= 32 && c <= 126) return static_cast<char>(c);
    switch (c) {
        case U'\u00E4': return '\x84';
        case U'\u00F6': return '\x94';
        case U'\u00FC': return '\x81';
        case U'\u00C4': return '\x8E';
        case U'\u00D6': return '\x99';
        case U'\u00DC': return '\x9A';
        case U'\u00DF': return '\xE1';
        default: return 0;
    }
}

// The keys of UTF-8 text as typed, one code page 437 byte each; malformed bytes and foreign
// characters are left out.
inline std::string textKeys(std::string_view utf8) {
    std::string keys;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size()) {
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool wellFormed = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            wellFormed = wellFormed && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            ++i;
            continue;
        }
        if (const char key = cp437Key(c)) keys += key;
        i += extra + 1;
    }
    return keys;
}

// Index of the refresh period that time t lies in, on a grid starting at time 0.
inline int64_t refreshIndex(Micros t, double periodMicros) {
    return static_cast<int64_t>(std::floor(static_cast<double>(t.count()) / periodMicros));
}

// The first microsecond of refresh period k: the boundaries are where refreshIndex steps.
inline Micros refreshPeriodStart(int64_t k, double periodMicros) {
    Micros b(static_cast<int64_t>(std::ceil(static_cast<double>(k) * periodMicros)));
    while (b > Micros(0) && refreshIndex(b - Micros(1), periodMicros) >= k) --b;
    while (refreshIndex(b, periodMicros) < k) ++b;
    return b;
}

// The first refresh boundary at or after time t.
inline Micros refreshBoundaryAtOrAfter(Micros t, double periodMicros) {
    const int64_t k = refreshIndex(t, periodMicros);
    const Micros start = refreshPeriodStart(k, periodMicros);
    return start == t ? t : refreshPeriodStart(k + 1, periodMicros);
}

// The window manager's frame around a window, in the window's units.
struct Frame {
    int w = 0;     // the left and right borders together
    int h = 0;     // the title bar and the bottom border together
    int left = 0;  // where the window lies in its frame, as the host's window positions count it
    int top = 0;
};
// Room for a usual frame while the real one is not known; a position is then the frame's own.
inline constexpr Frame kFrameAllowance{16, 48, 0, 0};

// The windowed size: at most twice the surface, within the usable area less the frame, so that the
// window and its frame fit on the screen; the surface itself where even that does not fit.
inline Point windowedSize(int usableW, int usableH, Frame frame) {
    constexpr int kLargestScale = 2;
    const Rect b = presentation::fitSurface(std::min(usableW - frame.w, kLargestScale * kScreenWidth),
                                            std::min(usableH - frame.h, kLargestScale * kScreenHeight));
    if (width(b) <= 0) return Point{kScreenWidth, kScreenHeight};
    return Point{width(b), height(b)};
}

// The windowed place: that size, with the window and its frame centred in the usable area (a
// window too large for it at the area's top left).
inline Rect windowedPlace(const Rect& usable, const Frame& frame) {
    const Point size = windowedSize(width(usable), height(usable), frame);
    const int x = std::max(usable.left + (width(usable) - size.x - frame.w) / 2, usable.left) + frame.left;
    const int y = std::max(usable.top + (height(usable) - size.y - frame.h) / 2, usable.top) + frame.top;
    return rectOfSize(x, y, size.x, size.y);
}

// Where Xlib may keep its compiled compose table: wuppika/compose in $XDG_CACHE_HOME when that is
// an absolute path, else in .cache of the home folder; empty without a home folder.
inline std::string composeCacheFolder(std::string_view cacheHome, std::string_view home) {
    const std::filesystem::path cache = userBaseFolder(cacheHome, home, ".cache");
    return cache.empty() ? std::string() : (cache / "wuppika" / "compose").string();
}

}  // namespace hostlogic
