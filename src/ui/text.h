#pragma once
// Bitmap text on the surface: built-in 8x8 and 8x14 fonts and the loaded 8x16 FontTable.
#include <array>
#include <cstdint>
#include <string_view>

#include "machine/display.h"
#include "machine/font_table.h"

namespace pc { struct Display; }

// The text operations start the pen at (x, y) and return it after the last character.
Point drawText8x8(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour);
Point drawText8x16(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour);
Point drawText8x28(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour);
Point drawTextProportional(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy,
                           Colour colour);
Point drawFontText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour);

// A glyph row byte stretched to 16 bits, each bit doubled (0x81 gives 0xC003).
uint16_t doubleBits(int16_t rowByte);
// Blank columns removed on each side of a character by the proportional text.
extern const std::array<uint8_t, 256> sideTrim;
