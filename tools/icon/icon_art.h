#pragma once
// The program's icon: a square cut from one of the game's pictures, its background cleared, enlarged
// in whole pixels and shown in the game's palette.
#include <cstdint>
#include <vector>

#include "common/tool_error.h"
#include "convert/xpm.h"

inline constexpr uint8_t kClearPixel = 0xFF;

struct IconArt {
    int side = 0;
    std::vector<uint8_t> pixels;  // palette indices row by row, kClearPixel where the icon is see-through
};

// The side x side square at (x, y) of the picture; the pixels of the background colour that reach
// the square's edge become clear. Throws ToolError when the square leaves the picture.
IconArt cutIcon(const XpmImage& image, int x, int y, int side, uint8_t background);
// The icon on a size x size square as 0xAARRGGBB pixels: enlarged by the largest whole factor that
// fits, centred, clear around it. Throws ToolError when the art is larger than the square.
std::vector<uint32_t> iconArgb(const IconArt& art, int size);
// The same on a square filled with `background` (0xAARRGGBB), the art enlarged to fit the centred
// `area` x `area` square only: for icons a system cuts to a circle or a rounded square, which need
// their art inside a safe zone and no clear pixel. Throws ToolError when the art is larger than area.
std::vector<uint32_t> iconArgbOn(const IconArt& art, int size, int area, uint32_t background);
