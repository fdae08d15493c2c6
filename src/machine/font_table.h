#pragma once
// The loaded 8x16 lettering font and the program-wide reference to it, which the machine keeps as
// a PC keeps its pointer to the graphics characters.
#include <array>
#include <cstdint>
#include <string>

// The 8x16 lettering font: 12,802 bytes, zero-filled; glyph c is the 16 bytes at 16*c.
struct FontTable {
    std::array<uint8_t, 12802> bytes{};
};

// The bytes of the 256 glyphs, all a font file must hold.
inline constexpr size_t kFontGlyphBytes = 256 * 16;

// Loads the font file into the table; one without all 256 glyphs ends the program with
// "Lesefehler: NAME (zu kurz: ...)", so the game never runs with letters that cannot be seen.
void loadFontTable(const std::string& name, FontTable& font);
// Sets the program-wide font reference, once at start-up (only the first 4,096 bytes are read).
void setFontReference(const FontTable& font);
// The glyph row r of code c from the font reference (0 before one is set).
uint8_t fontTableRow(int code, int row);
// Back to the start: no font reference.
void resetFontReference();
