#pragma once
// Windows icon files (.ico) holding one icon in several sizes.
#include <cstdint>
#include <span>
#include <vector>

#include "common/tool_error.h"

struct IcoImage {
    int size = 0;                // width and height in pixels, 1 to 256
    std::vector<uint32_t> argb;  // size x size 0xAARRGGBB pixels, row by row from the top
};

// The .ico file of the images in their order: each below 256 pixels as a 32-bit bitmap with its
// transparency mask (what every Windows version reads), the 256-pixel one as PNG (as Windows keeps
// its large icons). Throws ToolError for no image, a size out of range or pixels that do not fit it.
std::vector<uint8_t> encodeIco(std::span<const IcoImage> images);
