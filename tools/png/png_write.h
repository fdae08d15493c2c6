#pragma once
// PNG files through libpng, deflated at the strongest level: pictures of the surface and icons.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "common/tool_error.h"

namespace pc { struct Display; }

// A PNG file of palette indices (row by row; only the low four bits count) at four bits a pixel,
// with the sixteen colours as its palette. Throws ToolError when the indices do not fill the size.
std::vector<uint8_t> encodePngPalette16(int width, int height, std::span<const uint8_t> indices);
// A PNG file (8-bit RGBA) of 0xAARRGGBB pixels row by row. Throws ToolError when the pixels do not
// fill the size.
std::vector<uint8_t> encodePngArgb(int width, int height, std::span<const uint32_t> argb);
// Writes the whole 640x480 surface as a palette PNG file; false when the file cannot be written.
bool writeDisplayPng(const pc::Display& d, const std::filesystem::path& path);
