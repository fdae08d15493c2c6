/*
 * Checks the two decorative text routines pixel by pixel, using glyphs whose bits the tests set
 * themselves. Each test draws on a surface filled with one background colour and compares what
 * changed with positions worked out from the glyph bits. drawLargeText turns a glyph row into a
 * slanted, rising band, while drawTwoToneText doubles each glyph pixel and colours the upper and
 * lower halves differently. Both return the pen position after the text.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "machine/display.h"
#include "screen_fixtures.h"
#include "ui/lettering.h"
#include "ui/text.h"

namespace {

// No test draws in this colour, since a pixel painted with it would count as untouched.
constexpr int kBackground = 5;

// Column -> rows of the pixels that differ from the background.
std::map<int, std::set<int>> litByColumn(const pc::Display& d) {
    // Untouched columns have no entry, and the sets are sorted, so begin and rbegin give a
    // column's top and bottom row.
    std::map<int, std::set<int>> out;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (pixelAt(d, x, y) != kBackground) out[x].insert(y);
    return out;
}

using Lettering = OwnFontTest;

TEST_F(Lettering, BandEndsHoldTheGlyphsOuterColumns) {
    // Row 5 of the glyph: xr = 100 - 5, yr = 100 + 15.
    const struct {
        uint8_t bits;
        // Bit j from the left covers columns 95 + 2j and 96 + 2j: 0x80 gives 95 and 96, 0x01 (j =
        // 7) gives 109 and 110.
        std::set<int> columns;
    } cases[] = {{0x80, {95, 96}}, {0x01, {109, 110}}, {0xF0, {95, 96, 97, 98, 99, 100, 101, 102}}};
    for (const auto& c : cases) {
        setGlyph('A', 5, c.bits);
        auto d = makeDisplay(kBackground);
        int16_t x = 100;
        int16_t y = 100;
        drawLargeText(*d, "A", x, y, 34, 0, Colour::Yellow);
        const auto lit = litByColumn(*d);
        std::set<int> columns;
        for (const auto& [column, rows] : lit) {
            columns.insert(column);
            // Three stacked lines, one pixel each per column, within the band's 7 rows.
            EXPECT_EQ(rows.size(), 3u) << column;
            // Three different rows that span only 2 leave no gap between the lines.
            EXPECT_EQ(*rows.rbegin() - *rows.begin(), 2) << column;
            EXPECT_GE(*rows.begin(), 115);
            EXPECT_LE(*rows.rbegin(), 121);
            for (const int row : rows) EXPECT_EQ(pixelAt(*d, column, row), 14);
        }
        EXPECT_EQ(columns, c.columns) << int{c.bits};
    }
}

TEST_F(Lettering, BandsRiseToTheRightAndSlantLeftDownwards) {
    for (int r = 0; r < 16; ++r) setGlyph('W', r, 0xFF);
    auto d = makeDisplay(kBackground);
    int16_t x = 200;
    int16_t y = 100;
    drawLargeText(*d, "W", x, y, 34, 0, Colour::Blue);
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(pixelAt(*d, 200 - r, 100 + 3 * r + 4 + k), 1) << r;  // left end
            EXPECT_EQ(pixelAt(*d, 215 - r, 100 + 3 * r + k), 1) << r;      // right end
        }
    // One character covers columns x - 15 ... x + 15 and rows y ... y + 51.
    const auto lit = litByColumn(*d);
    EXPECT_EQ(lit.begin()->first, 185);
    EXPECT_EQ(lit.rbegin()->first, 215);
    // The extremes lie in different columns: row 100 is the right end of glyph row 0, row 151 (100
    // + 45 + 4 + 2) the left end of glyph row 15.
    int top = kScreenHeight, bottom = 0;
    for (const auto& [column, rows] : lit) {
        top = std::min(top, *rows.begin());
        bottom = std::max(bottom, *rows.rbegin());
    }
    EXPECT_EQ(top, 100);
    EXPECT_EQ(bottom, 151);
}

TEST_F(Lettering, PenAdvancesAndBlankGlyphsDrawNothing) {
    auto d = makeDisplay(kBackground);
    // The unary plus turns both lambdas into plain function pointers, which gives the list a
    // single element type.
    for (const auto op : {+[](pc::Display& s, Point p, std::string_view t) {
                              return drawLargeText(s, t, p.x, p.y, 20, 1, Colour::White);
                          },
                          +[](pc::Display& s, Point p, std::string_view t) {
                              return drawTwoToneText(s, t, p.x, p.y, 20, 1, Colour::White, Colour::Yellow);
                          }}) {
        Point pen = op(*d, Point{50, 60}, "");
        EXPECT_EQ(pen.x, 50);
        EXPECT_EQ(pen.y, 60);
        pen = op(*d, pen, "  ");
        // Two blanks move the pen by 2 * 20 across and 2 * 1 down.
        EXPECT_EQ(pen.x, 90);
        EXPECT_EQ(pen.y, 62);
    }
    EXPECT_TRUE(sameSurface(*d, *makeDisplay(kBackground)));
}

TEST_F(Lettering, TwoToneDoublesEveryGlyphPixelAndSplitsBetweenRows7And8) {
    for (int r = 0; r < 16; ++r) setGlyph(0x94, r, static_cast<uint8_t>(r * 37 + 11));
    auto d = makeDisplay(kBackground);
    EXPECT_EQ(drawTwoToneText(*d, "\x94", 30, 40, 40, 0, Colour::White, Colour::Yellow).x, 70);
    // The scan goes two pixels beyond the 16 by 32 cell on each side, so spilled pixels are caught
    // too.
    for (int py = 38; py < 74; ++py)
        for (int px = 28; px < 48; ++px) {
            const int j = (px - 30) / 2;
            const int r = (py - 40) / 2;
            const bool inCell = px >= 30 && px <= 45 && py >= 40 && py <= 71;
            // inCell has to come first: left of the cell j can be -1, and a shift by a negative
            // count is undefined.
            const bool lit = inCell && (static_cast<uint8_t>(r * 37 + 11) & (0x80 >> j));
            // The last colour argument, yellow, fills glyph rows 0 to 7; the one before it, white,
            // fills the rest.
            const int expected = !lit ? kBackground : (r <= 7 ? 14 : 15);
            ASSERT_EQ(pixelAt(*d, px, py), expected) << px << "," << py;
        }
}

TEST_F(Lettering, LaterLayersLeaveEarlierOnesWhereTheirBitsAreZero) {
    setGlyph('o', 3, 0x3C);
    auto d = makeDisplay(kBackground);
    int16_t x = 31, y = 13;
    drawTwoToneText(*d, "o", x, y, 40, 0, Colour::Black, Colour::Black);
    x = 32, y = 14;
    drawTwoToneText(*d, "o", x, y, 40, 0, Colour::Brown, Colour::Brown);
    // Row 3 spans (35..42, 19..20) for the first layer, (36..43, 20..21) for the second.
    EXPECT_EQ(pixelAt(*d, 35, 19), 0);
    EXPECT_EQ(pixelAt(*d, 35, 20), 0);
    // Both layers set this pixel, and the later one wins.
    EXPECT_EQ(pixelAt(*d, 36, 20), 6);
    EXPECT_EQ(pixelAt(*d, 43, 21), 6);
    EXPECT_EQ(pixelAt(*d, 43, 19), kBackground);
}

}  // namespace
