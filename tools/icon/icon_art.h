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
