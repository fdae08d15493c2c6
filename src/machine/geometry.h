#pragma once
// Places and rectangles on a pixel grid: the surface's for the game, the window's for a host.

// A pixel, or the pen after a text.
struct Point {
    int x = 0;
    int y = 0;
};

// A rectangle of pixels, both corners inclusive; empty while right < left or bottom < top.
struct Rect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

// The rectangle as the game's drawing takes one: the corners (x, y) and (x + dx, y + dy).
constexpr Rect rectSpanning(int x, int y, int dx, int dy) { return Rect{x, y, x + dx, y + dy}; }
// How far the far corner lies from the near one, across and down: what rectSpanning took.
constexpr int reachX(const Rect& r) { return r.right - r.left; }
constexpr int reachY(const Rect& r) { return r.bottom - r.top; }
// The w by h pixels from (x, y) on, as a window's pixels are counted.
constexpr Rect rectOfSize(int x, int y, int w, int h) { return Rect{x, y, x + w - 1, y + h - 1}; }
// Pixels across and down; 0 or less when empty.
constexpr int width(const Rect& r) { return r.right - r.left + 1; }
constexpr int height(const Rect& r) { return r.bottom - r.top + 1; }
// True when the rectangle holds no pixel.
constexpr bool isEmpty(const Rect& r) { return r.right < r.left || r.bottom < r.top; }
// True when the pixel lies in the rectangle.
constexpr bool contains(const Rect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
