#pragma once
// The 640x480 16-colour drawing surface: palette indices in memory, pure software drawing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "machine/colour.h"
#include "machine/geometry.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// RGB of the sixteen palette colours, never changed.
constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The emulated PC's names that a host's system headers use as well: Xlib's server connection is a
// global `Display`, and a host includes both.
namespace pc {

struct Display {
    std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};  // row by row, one index 0-15 each
    Rect drawn;  // bounds of every pixel drawn since the host last took them
};

}  // namespace pc

// An ImageBlock: width and height words (little-endian), then per row planes 0-3 of ceil(width/8) bytes.
using ImageBlock = std::vector<uint8_t>;

enum class PutMode { Pset, Xor };

// The bounds drawn since the last call, for the host to present; nothing counts as drawn afterwards.
Rect takeDrawnArea(pc::Display& d);

// Colour index at (x, y); 0 off the surface.
uint8_t pixelAt(const pc::Display& d, int x, int y);
// Sets one pixel; off-surface pixels are dropped (every operation below clips the same way).
void setPixel(pc::Display& d, int x, int y, Colour colour);
// Clears the whole surface to black.
void clearDisplay(pc::Display& d);
// A line with both end points; pattern -1 is solid, else bit 15 first from the left end, 0 bits untouched.
void drawLine(pc::Display& d, int x1, int y1, int x2, int y2, Colour colour, int16_t pattern = -1);
// A filled rectangle, both corners inclusive, in any corner order.
void fillBox(pc::Display& d, int x1, int y1, int x2, int y2, Colour colour);
// A circle outline; radius 1 sets the four neighbours of the centre, not the centre.
void drawCircle(pc::Display& d, int cx, int cy, int radius, Colour colour);
// 4-connected fill from (x, y), stopping at pixels of the border colour.
void floodFill(pc::Display& d, int x, int y, Colour fill, Colour border);
// The rectangle (x1, y1)-(x2, y2) as an ImageBlock; off-surface pixels read as 0.
ImageBlock getBlock(const pc::Display& d, int x1, int y1, int x2, int y2);
// Draws a block with its top-left at (x, y); never reads past the buffer, whatever size it claims.
void putBlock(pc::Display& d, int x, int y, std::span<const uint8_t> block, PutMode mode);

// Bytes of one plane row of a block of the given width.
constexpr int blockPlaneBytes(int width) { return (width + 7) / 8; }
// Total bytes of a block of the given size, header included.
constexpr int blockBytes(int width, int height) { return 4 + height * 4 * blockPlaneBytes(width); }
