#pragma once
// Icons as compressed PNG files, through libpng.
#include <cstdint>
#include <span>
#include <vector>

#include "tool_error.h"

// A PNG file (8-bit RGBA, deflate at its strongest) of size x size 0xAARRGGBB pixels; throws
// ToolError when libpng fails.
std::vector<uint8_t> encodeIconPng(int size, std::span<const uint32_t> argb);
