#pragma once
// The PC character set (code page 437) as Unicode code points.
#include <array>

// Code point of each code 0-255: the picture characters below 32 and at 127, box drawing and
// accented letters above 127; code 0 is U+0000, which has no shape.
extern const std::array<char32_t, 256> kCp437ToUnicode;
