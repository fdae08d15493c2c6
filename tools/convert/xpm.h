#pragma once
// Source pictures in XPM (version 3, C syntax, one character per pixel, palette colours only).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/tool_error.h"

struct XpmImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // palette indices 0-15, row by row from the top
};

// Reads the picture from the text; every colour must be one of the sixteen palette colours as #RRGGBB
// (either case). Throws ToolError "NAME:LINE: what" on any fault.
XpmImage parseXpm(std::string_view text, const std::string& name);
// Reads the picture file.
XpmImage readXpm(const std::filesystem::path& path);
// Colour index of the pixel at (x, y).
inline uint8_t xpmPixel(const XpmImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}
