#include "ui/text.h"

#include "machine/display.h"
#include "ui/builtin_fonts.h"
#include "ui/pen_walk.h"

namespace {

// The 8 pixels of one glyph row from column x on; 0 bits leave the surface alone.
void drawRowMask(pc::Display& d, int x, int y, uint8_t bits, Colour colour) {
    for (int j = 0; j < 8; ++j)
        if (bits & (0x80 >> j)) setPixel(d, x + j, y, colour);
}

// One built-in glyph with each row drawn `repeat` times below itself.
void drawBuiltinGlyph(pc::Display& d, const uint8_t* rows, int height, int repeat, int x, int y, Colour colour) {
    for (int r = 0; r < height; ++r)
        for (int k = 0; k < repeat; ++k) drawRowMask(d, x, y + repeat * r + k, rows[r], colour);
}

// The rows of an 8x8 glyph; the font has no codes above 127.
const uint8_t* glyph8x8(uint8_t code) { return code < 128 ? &kBuiltinFont8x8[code * 8] : nullptr; }

// The rows of an 8x14 glyph.
const uint8_t* glyph8x14(uint8_t code) { return &kBuiltinFont8x14[code * 14]; }

template <typename Advance>
Point drawBuiltinText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dy, Colour colour,
                      const uint8_t* (*glyph)(uint8_t), int height, int repeat, Advance advance) {
    return walkPen(
        text, x, y, dy,
        [&](uint8_t code, int px, int py) {
            if (const uint8_t* rows = glyph(code)) drawBuiltinGlyph(d, rows, height, repeat, px, py, colour);
        },
        advance);
}

}  // namespace

const std::array<uint8_t, 256> sideTrim = [] {
    constexpr uint8_t printable[96] = {
        2, 1, 1, 1, 1, 1, 0, 2, 2, 2, 1, 2, 3, 1, 2, 1,  // 0x20
        0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 0,  // 0x30
        0, 0, 1, 1, 0, 1, 0, 0, 0, 2, 1, 1, 1, 0, 0, 0,  // 0x40
        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0,  // 0x50
        2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 0, 1, 1,  // 0x60
        1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0,  // 0x70
    };
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 96; ++i) table[0x20 + i] = printable[i];
    return table;
}();

Point drawText8x8(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour) {
    return drawBuiltinText(d, text, x, y, dy, colour, glyph8x8, 8, 1, fixedStep(dx));
}

Point drawText8x16(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour) {
    return drawBuiltinText(d, text, x, y, dy, colour, glyph8x8, 8, 2, fixedStep(dx));
}

Point drawText8x28(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour) {
    return drawBuiltinText(d, text, x, y, dy, colour, glyph8x14, 14, 2, fixedStep(dx));
}

Point drawTextProportional(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy,
                           Colour colour) {
    return drawBuiltinText(d, text, x, y, dy, colour, glyph8x8, 8, 1, [dx](uint8_t code, int next) {
        return dx - sideTrim[code] - (next < 0 ? 0 : sideTrim[next]);
    });
}

Point drawFontText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour) {
    // The glyph sits one column right of the cell and loses its top row, so a cell's first column
    // and first row stay free whatever the font holds.
    return walkPen(
        text, x, y, dy,
        [&](uint8_t code, int px, int py) {
            for (int r = 1; r < 16; ++r) drawRowMask(d, px + 1, py + r, fontTableRow(code, r), colour);
        },
        fixedStep(dx));
}

uint16_t doubleBits(int16_t rowByte) {
    const auto b = static_cast<uint8_t>(rowByte & 0xFF);
    uint16_t pattern = 0;
    for (int k = 0; k < 8; ++k)
        if (b & (1 << k)) pattern |= static_cast<uint16_t>(3u << (2 * k));
    return pattern;
}
