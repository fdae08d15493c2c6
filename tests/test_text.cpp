/*
 * Checks the text drawing pixel by pixel and by the pen position it returns. The drawing functions
 * share one signature, so a table of function pointers can run them through the same cases.
 * Expected pixels are worked out from the font tables themselves, or by drawing single glyphs at
 * known places and comparing whole surfaces. The last tests cover the font table that drawFontText
 * reads, which is state outside the display and is forgotten on a host reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/console.h"
#include "machine/display.h"
#include "hosts/headless/headless.h"
#include "screen_fixtures.h"
#include "ui/builtin_fonts.h"
#include "ui/text.h"

namespace {

using TextOp = Point (*)(pc::Display&, std::string_view, int16_t, int16_t, int16_t, int16_t, Colour);

// Not 0, so a pixel wrongly painted black shows up, and none of the text colours used here, so a
// lit pixel cannot pass for background.
constexpr int kBackground = 5;

// Column 0 is the leftmost pixel and the highest bit. The column must be 0 to 7, so callers test
// the range first.
bool bitSet(uint8_t row, int column) { return (row & (0x80 >> column)) != 0; }

// For example 0x5A is 01011010, and doubling each bit gives 00110011 11001100, which is 0x33CC.
TEST(DoubleBits, EveryBitBecomesTwo) {
    const struct {
        int16_t in;
        uint16_t out;
    } cases[] = {{0x81, 0xC003}, {0xFF, 0xFFFF}, {0, 0},           {0x80, 0xC000},
                 {0x01, 0x0003}, {0x5A, 0x33CC}, {0x1281, 0xC003}, {-1, 0xFFFF}};  // the high byte is ignored
    for (const auto& c : cases) EXPECT_EQ(doubleBits(c.in), c.out) << c.in;
}

TEST(SideTrim, NarrowCharactersLoseMoreColumns) {
    for (const char c : std::string(" '()+.1:;I`il")) EXPECT_EQ(sideTrim[static_cast<uint8_t>(c)], 2) << c;
    EXPECT_EQ(sideTrim[','], 3);
    for (const char c : std::string("MWmw&0@")) EXPECT_EQ(sideTrim[static_cast<uint8_t>(c)], 0) << c;
    for (const int code : {0, 0x10, 0x1F, 0x80, 0x84, 0x94, 0xFF}) EXPECT_EQ(sideTrim[code], 0) << code;
}

TEST(TextOps, EmptyTextDrawsNothingAndKeepsThePen) {
    for (const TextOp op : {drawText8x8, drawText8x16, drawText8x28, drawTextProportional, drawFontText}) {
        auto d = makeDisplay(kBackground);
        const Point pen = op(*d, "", 100, 50, 10, 3, Colour::White);
        EXPECT_EQ(pen.x, 100);
        EXPECT_EQ(pen.y, 50);
        EXPECT_TRUE(sameSurface(*d, *makeDisplay(kBackground)));
    }
}

TEST(TextOps, PenAdvancesByDxAndDyPerCharacterAndWraps) {
    useBlankFont();
    // The pen is a 16-bit value that wraps: 32767 plus three steps of 1 is 32770, which reads as
    // -32766. That row and the one with dx -5 also put glyphs outside the surface.
    const struct {
        TextOp op;
        int16_t x, y, dx, dy, endX, endY;
    } cases[] = {
        {drawText8x8, 10, 20, 10, 0, 40, 20},
        {drawText8x16, 10, 20, 9, 2, 37, 26},
        {drawText8x28, 10, 20, 23, 0, 79, 20},
        {drawFontText, 10, 20, 12, -1, 46, 17},
        {drawText8x8, 32767, 0, 1, 0, -32766, 0},
        {drawText8x16, 0, 0, -5, 0, -15, 0},
        {drawTextProportional, 10, 20, 10, 1, 10 + 9 + 8 + 9, 23},  // "ABC": trims 0, 1, 1
    };
    for (const auto& c : cases) {
        auto d = makeDisplay();
        const Point pen = c.op(*d, "ABC", c.x, c.y, c.dx, c.dy, Colour::White);
        EXPECT_EQ(pen.x, c.endX);
        EXPECT_EQ(pen.y, c.endY);
    }
}

TEST(TextOps, GlyphsLandAtAnyXWithTheirRowsRepeated) {
    const struct {
        TextOp op;
        const uint8_t* glyph;
        int rows, repeat;
    } cases[] = {
        {drawText8x8, &kBuiltinFont8x8['A' * 8], 8, 1},
        {drawText8x16, &kBuiltinFont8x8['A' * 8], 8, 2},
        {drawText8x28, &kBuiltinFont8x14['A' * 14], 14, 2},
        {drawTextProportional, &kBuiltinFont8x8['A' * 8], 8, 1},
    };
    for (const auto& c : cases) {
        auto d = makeDisplay(kBackground);
        int16_t x = 3;
        int16_t y = 7;
        c.op(*d, "A", x, y, 10, 0, Colour::LightRed);
        for (int py = 0; py < 40; ++py)
            for (int px = 0; px < 16; ++px) {
                const int r = (py - 7) / c.repeat;
                // The test on py cannot be left to r: division rounds towards zero, so with rows
                // repeated twice py = 6 also gives r = 0. It also keeps r from indexing outside
                // the glyph.
                const bool inCell = px >= 3 && px < 11 && py >= 7 && r < c.rows;
                const bool lit = inCell && bitSet(c.glyph[r], px - 3);
                ASSERT_EQ(pixelAt(*d, px, py), lit ? 12 : kBackground) << px << "," << py;
            }
    }
}

TEST(TextOps, HighCodesOfThe8x8FontDrawNothingButAdvance) {
    auto d = makeDisplay(kBackground);
    EXPECT_EQ(drawText8x8(*d, "\x84\xFF", 0, 0, 10, 0, Colour::White).x, 20);
    EXPECT_TRUE(sameSurface(*d, *makeDisplay(kBackground)));
}

TEST(TextOps, BlackDiagonalCopiesUnderAWhiteCentreGiveAnOutline) {
    const std::string text = "Hallo";
    auto d = makeDisplay(kBackground);
    // The black copies must come first, as the white text has to win where they overlap. Only lit
    // bits are painted, so the later copies do not erase the earlier ones.
    for (const auto& [ox, oy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        int16_t x = static_cast<int16_t>(50 + ox);
        int16_t y = static_cast<int16_t>(60 + oy);
        drawText8x8(*d, text, x, y, 10, 0, Colour::Black);
    }
    int16_t x = 50;
    int16_t y = 60;
    drawText8x8(*d, text, x, y, 10, 0, Colour::White);
    // The lit pixels of the text drawn once at (cx, cy).
    const auto lit = [&](int px, int py, int cx, int cy) {
        const int i = (px - cx) / 10;
        const int j = px - cx - 10 * i;
        const int r = py - cy;
        // Left of the text i can still be 0 while j is negative, so px is tested before the bit is
        // looked up. A j of 8 or 9 is the gap between 8-pixel glyphs set 10 apart.
        if (px < cx || i >= static_cast<int>(text.size()) || j > 7 || r < 0 || r > 7) return false;
        return bitSet(kBuiltinFont8x8[static_cast<uint8_t>(text[i]) * 8 + r], j);
    };
    for (int py = 55; py < 75; ++py)
        for (int px = 45; px < 105; ++px) {
            int expected = kBackground;
            if (lit(px, py, 49, 59) || lit(px, py, 51, 59) || lit(px, py, 49, 61) || lit(px, py, 51, 61)) expected = 0;
            if (lit(px, py, 50, 60)) expected = 15;
            ASSERT_EQ(pixelAt(*d, px, py), expected) << px << "," << py;
        }
}

// The surface after drawing each (text, x) with drawText8x8 at y = 0.
std::unique_ptr<pc::Display> fixedGlyphs(const std::vector<std::pair<std::string, int16_t>>& glyphs) {
    auto d = makeDisplay(kBackground);
    for (const auto& [text, x0] : glyphs) {
        int16_t x = x0;
        int16_t y = 0;
        // With a step of 0 the characters of a longer string would land on top of each other, so
        // each entry holds a single glyph.
        drawText8x8(*d, text, x, y, 0, 0, Colour::White);
    }
    return d;
}

// A step is dx less the trims of both neighbours; the last step loses only its own glyph's trim,
// and the first glyph is not shifted. For "a,b" with trims 1, 3 and 1, the comma lands at 20 + 10
// - 1 - 3 = 26, b at 32, and the pen ends at 32 + 10 - 1 = 41.
TEST(Proportional, TrimsShortenOnlyTheStepsBetweenGlyphs) {
    const struct {
        std::string text;
        int16_t endX;
        std::vector<std::pair<std::string, int16_t>> glyphs;  // where each glyph must land
    } cases[] = {
        {"i", 28, {{"i", 20}}},
        {"A", 30, {{"A", 20}}},
        {"il", 20 + 6 + 8, {{"i", 20}, {"l", 26}}},
        {"MW", 40, {{"M", 20}, {"W", 30}}},
        {" A", 20 + 8 + 10, {{"A", 28}}},
        {"a,b", 20 + 6 + 6 + 9, {{"a", 20}, {",", 26}, {"b", 32}}},
    };
    for (const auto& c : cases) {
        auto d = makeDisplay(kBackground);
        EXPECT_EQ(drawTextProportional(*d, c.text, 20, 0, 10, 0, Colour::White).x, c.endX) << c.text;
        EXPECT_TRUE(sameSurface(*d, *fixedGlyphs(c.glyphs))) << c.text;
    }
}

using FontText = OwnFontTest;

// With every font bit set, what stays background is what the drawing itself leaves out: the cell
// at 30 lights columns 31 to 38 and rows 41 to 55, so the glyph's row 0 is never shown.
TEST_F(FontText, CellColumnXAndRowYStayFreeWhateverTheFontHolds) {
    font.bytes.fill(0xFF);
    auto d = makeDisplay(kBackground);
    EXPECT_EQ(drawFontText(*d, "AB", 30, 40, 12, 0, Colour::Yellow).x, 54);
    for (int py = 38; py < 60; ++py)
        for (int px = 28; px < 56; ++px) {
            const int cell = px < 42 ? 30 : 42;
            const bool lit = px >= cell + 1 && px <= cell + 8 && py >= 41 && py <= 55;
            ASSERT_EQ(pixelAt(*d, px, py), lit ? 14 : kBackground) << px << "," << py;
        }
}

TEST_F(FontText, GlyphBitsFromTheFontTableLandOneColumnRight) {
    // Row 0 is all ones to prove that it is skipped; 0x80 and 0x01 would show a mirrored or
    // shifted glyph. Row r lands at y + r, so 0x80 in row 1 lights only pixel (4, 1).
    const uint8_t rows[16] = {0xFF, 0x80, 0x01, 0x00, 0xAA, 0x55, 0x81, 0x3C, 0, 0, 0, 0, 0, 0, 0, 0x18};
    for (int r = 0; r < 16; ++r) setGlyph(0x84, r, rows[r]);
    auto d = makeDisplay(kBackground);
    int16_t x = 3;
    int16_t y = 0;
    drawFontText(*d, "\x84", x, y, 12, 0, Colour::LightBlue);
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px) {
            const bool lit = py >= 1 && px >= 4 && px <= 11 && bitSet(rows[py], px - 4);
            ASSERT_EQ(pixelAt(*d, px, py), lit ? 9 : kBackground) << px << "," << py;
        }
}

using FontReference = OwnFontTest;

TEST_F(FontReference, OnlyTheGlyphsOfTheTableAreRead) {
    // The fill makes a read from the table differ from the 0 that an index outside 256 glyphs of
    // 16 rows must give.
    font.bytes.fill(0xAA);
    setGlyph(255, 15, 0x42);
    EXPECT_EQ(fontTableRow(255, 15), 0x42);
    EXPECT_EQ(fontTableRow(0, 0), 0xAA);
    EXPECT_EQ(fontTableRow(256, 0), 0);
    EXPECT_EQ(fontTableRow(0, 16), 0);
    EXPECT_EQ(fontTableRow(-1, 0), 0);
}

TEST_F(FontReference, TheHostResetForgetsTheFontAndTheGraphicsSurface) {
    font.bytes.fill(0xAA);
    auto d = makeDisplay();
    setGraphicsMode(*d);
    // The red corner is the witness: if the reset left this display as the current surface,
    // clearScreen below would wipe it.
    fillBox(*d, 0, 0, 9, 9, Colour::Red);
    headless::reset();
    EXPECT_EQ(fontTableRow(0, 0), 0);
    // Back on the text console: clearing its screen leaves the surface of the earlier run alone.
    clearScreen();
    EXPECT_EQ(pixelAt(*d, 0, 0), 4);
}

}  // namespace
