#pragma once
// The built-in fonts with the PC character set shapes (code page 437), made from the VGA console
// fonts at build time: byte r of a glyph is its row r from the top, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

// Codes 0-127: glyph c is the 8 bytes at 8*c.
extern const std::array<uint8_t, 128 * 8> kBuiltinFont8x8;
// Codes 0-255: glyph c is the 14 bytes at 14*c.
extern const std::array<uint8_t, 256 * 14> kBuiltinFont8x14;
