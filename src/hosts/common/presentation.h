#pragma once
// The monitor of the emulated PC, for any host with a window: where the surface sits in it, the
// pointer drawn on it, which window rectangles a change touches, and those rectangles painted in
// the window's own 32-bit pixel format. Repainting only what changed gives a full repaint's window.
#include <array>
#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace presentation {

// The pointer as the window draws it: its hot spot on a surface pixel, or not drawn at all.
struct PointerView {
    bool shown = false;
    Point at;
};

// Where the 8-bit red, green and blue sit in a 32-bit window pixel, and the bits always set.
struct PixelFormat {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t alwaysSet = 0xFF000000u;
};

// The pointer in surface pixels, hot spot at the tip: X outline, . fill, blank clear.
constexpr std::array<const char*, 17> kPointerShape = {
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
constexpr int kPointerWidth = 11;
constexpr int kPointerHeight = static_cast<int>(kPointerShape.size());

// The surface's place in a window of outW x outH pixels (see fitSurface in presentation.cpp).
Rect fitSurface(int outW, int outH);
// True when the box is a whole multiple of the surface, so plain nearest scaling is exact.
bool integerScaled(const Rect& b);
// The window pixels the pointer covers, cut at the surface's box; empty while it is not drawn.
Rect pointerBox(const Rect& surfaceBox, const PointerView& p);
// The window pixels whose colour depends on the surface rectangle r.
Rect windowBoxOf(const Rect& surfaceBox, const Rect& r);
// The window rectangles to paint again after the surface drew 'drawn' and the pointer went from
// 'before' to 'now'; none when nothing changed.
std::vector<Rect> changedBoxes(int outW, int outH, const Rect& drawn, const PointerView& before,
                              const PointerView& now);
// Paints the window rectangle r (cut to the window): black bars, the surface scaled into its box,
// the pointer on top. Pixel (x, y) of the window is at byte y * pitchBytes + 4 * x of pixels.
void paintWindow(const pc::Display& d, const PointerView& pointer, int outW, int outH, const Rect& r, uint32_t* pixels,
                 int pitchBytes, const PixelFormat& format);

}  // namespace presentation
