#pragma once
// Bitmap text on the surface: built-in 8x8 and 8x14 fonts and the loaded 8x16 FontTable.
#include <array>
#include <cstdint>
#include <string_view>

struct Display;

// The 8x16 lettering font: 12,802 bytes, zero-filled; glyph c is the 16 bytes at 16*c.
struct FontTable {
    std::array<uint8_t, 12802> bytes{};
};

// Makes the built-in 8x8 and 8x14 fonts available.
void initFonts();
// Sets the program-wide font reference, once at start-up (only the first 4,096 bytes are read).
void setFontReference(const FontTable& font);
// The glyph row r of code c from the font reference (0 before one is set).
uint8_t fontTableRow(int code, int row);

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
