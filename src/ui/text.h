#pragma once
// Bitmap text on the surface: built-in 8x8 and 8x14 fonts and the loaded 8x16 FontTable.
#include <array>
#include <cstdint>
#include <string_view>

#include "machine/font_table.h"

struct Display;

// The text operations: x and y come back as the pen position after the last character.
void drawText8x8(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);
void drawText8x16(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);
void drawText8x28(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);
void drawTextProportional(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                          int16_t colour);
void drawFontText(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);

// A glyph row byte stretched to 16 bits, each bit doubled (0x81 gives 0xC003).
uint16_t doubleBits(int16_t rowByte);
// Blank columns removed on each side of a character by the proportional text.
extern const std::array<uint8_t, 256> sideTrim;
