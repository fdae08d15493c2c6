#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "machine/container.h"
#include "support/harness.h"
#include "ui/builtin_fonts.h"
#include "ui/text.h"

namespace {

using Rows = std::vector<uint8_t>;

FontTable deliveredLetteringFont() {
    ScratchDir dir;
    dir.copyRunFiles({"wuppika.fnt"});
    FontTable font;
    EXPECT_EQ(loadContainer("wuppika.fnt", font.bytes), 256u * 16u);
    return font;
}

Rows glyph16(const FontTable& font, int code) {
    const auto first = font.bytes.begin() + code * 16;
    return Rows(first, first + 16);
}
Rows glyph8(int code) {
    const auto first = kBuiltinFont8x8.begin() + code * 8;
    return Rows(first, first + 8);
}
Rows glyph14(int code) {
    const auto first = kBuiltinFont8x14.begin() + code * 14;
    return Rows(first, first + 14);
}

int firstInkRow(const Rows& g) {
    return static_cast<int>(std::find_if(g.begin(), g.end(), [](uint8_t r) { return r != 0; }) - g.begin());
}
int lastInkRow(const Rows& g) {
    for (int r = static_cast<int>(g.size()) - 1; r >= 0; --r)
        if (g[static_cast<size_t>(r)] != 0) return r;
    return -1;
}
Rows inkRows(const Rows& g) { return Rows(g.begin() + firstInkRow(g), g.begin() + lastInkRow(g) + 1); }

// Separate runs of set pixels in a glyph row.
int runsIn(uint8_t row) {
    int runs = 0;
    for (int bit = 7; bit >= 0; --bit)
        if ((row >> bit & 1) && (bit == 7 || !(row >> (bit + 1) & 1))) ++runs;
    return runs;
}

uint8_t mirrored(uint8_t row) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (row >> bit & 1) out = static_cast<uint8_t>(out | 0x80 >> bit);
    return out;
}

// Shifted left until the leftmost column holds ink.
Rows flushLeft(Rows g) {
    uint8_t any = 0;
    for (const uint8_t r : g) any |= r;
    if (any == 0) return g;
    while (!(any & 0x80)) {
        any = static_cast<uint8_t>(any << 1);
        for (uint8_t& r : g) r = static_cast<uint8_t>(r << 1);
    }
    return g;
}

// Regions of blank pixels (4-connected) that do not reach the edge of the cell: the glyph's holes.
int holesIn(const Rows& g) {
    const int h = static_cast<int>(g.size());
    std::vector<int> seen(static_cast<size_t>(8 * h), 0);
    auto blank = [&](int x, int y) { return !(g[static_cast<size_t>(y)] >> (7 - x) & 1); };
    int holes = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < 8; ++x0) {
            if (!blank(x0, y0) || seen[static_cast<size_t>(y0 * 8 + x0)]) continue;
            bool touchesEdge = false;
            std::vector<std::pair<int, int>> todo = {{x0, y0}};
            seen[static_cast<size_t>(y0 * 8 + x0)] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                if (x == 0 || x == 7 || y == 0 || y == h - 1) touchesEdge = true;
                for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                    if (nx < 0 || nx > 7 || ny < 0 || ny >= h || !blank(nx, ny) || seen[static_cast<size_t>(ny * 8 + nx)])
                        continue;
                    seen[static_cast<size_t>(ny * 8 + nx)] = 1;
                    todo.push_back({nx, ny});
                }
            }
            if (!touchesEdge) ++holes;
        }
    return holes;
}

TEST(LetteringFont, UmlautsAreTheirVowelWithTwoDotsAbove) {
    const FontTable font = deliveredLetteringFont();
    struct Case {
        int umlaut;
        char vowel;
    };
    for (const Case c : {Case{0x84, 'a'}, Case{0x94, 'o'}}) {
        SCOPED_TRACE(c.vowel);
        const Rows umlaut = glyph16(font, c.umlaut);
        const Rows vowel = glyph16(font, c.vowel);
        ASSERT_NE(umlaut, vowel);
        const int bowlTop = firstInkRow(vowel);
        ASSERT_LT(bowlTop, 16);
        // From the vowel's top row down the umlaut is the vowel itself.
        EXPECT_TRUE(std::equal(vowel.begin() + bowlTop, vowel.end(), umlaut.begin() + bowlTop));
        // Above it: a block of rows of exactly two dots, clear of the bowl by at least one blank row.
        const int dotsTop = firstInkRow(umlaut);
        ASSERT_LT(dotsTop, bowlTop - 1);
        int dotsBottom = dotsTop;
        while (umlaut[static_cast<size_t>(dotsBottom + 1)] != 0) ++dotsBottom;
        EXPECT_LT(dotsBottom, bowlTop - 1);
        for (int r = dotsTop; r <= dotsBottom; ++r) EXPECT_EQ(runsIn(umlaut[static_cast<size_t>(r)]), 2) << "row " << r;
        for (int r = dotsBottom + 1; r < bowlTop; ++r) EXPECT_EQ(umlaut[static_cast<size_t>(r)], 0) << "row " << r;
    }
}

TEST(BuiltinFont8x8, ArrowCaptionTrianglesPointRightAndLeft) {
    // Code 16 points right, code 17 left; mirrored, the left one must look like the right one.
    for (const int code : {16, 17}) {
        SCOPED_TRACE(code);
        Rows g = inkRows(glyph8(code));
        if (code == 17) std::transform(g.begin(), g.end(), g.begin(), mirrored);
        g = flushLeft(g);
        ASSERT_EQ(g.size() % 2, 1u) << "a triangle has a middle row through its point";
        const size_t middle = g.size() / 2;
        for (size_t r = 0; r < g.size(); ++r) {
            EXPECT_EQ(g[r], g[g.size() - 1 - r]) << "top and bottom halves differ at row " << r;
            EXPECT_EQ(runsIn(g[r]), 1) << "row " << r;
            EXPECT_TRUE(g[r] & 0x80) << "row " << r << " does not start at the base";
            // Each row reaches further towards the point than the one outside it.
            if (r > 0 && r <= middle) {
                EXPECT_GT(g[r], g[r - 1]) << "row " << r;
            }
        }
        EXPECT_GE(g.size(), 5u);
    }
}

TEST(BuiltinFont8x14, DigitsHaveTheirHolesAndShareTheBaseline) {
    const std::array<int, 10> holes = {1, 0, 0, 0, 1, 0, 1, 0, 2, 1};
    const int baseline = lastInkRow(glyph14('0'));
    EXPECT_LE(baseline, 11) << "no room left for descenders";
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        const Rows g = glyph14('0' + digit);
        EXPECT_EQ(holesIn(g), holes[static_cast<size_t>(digit)]);
        EXPECT_EQ(lastInkRow(g), baseline);
        EXPECT_GE(inkRows(g).size(), 7u);
    }
}

TEST(BuiltinFont8x14, CentYenAndGuillemetHaveThePcShapes) {
    // The 14-row VGA font at hand has other characters at these codes; their shapes come from the
    // 8x16 font, so they must match the lettering font's glyphs and sit no lower than the digits.
    const FontTable font = deliveredLetteringFont();
    const int baseline = lastInkRow(glyph14('0'));
    for (const int code : {0x9B, 0x9D, 0xAF}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(inkRows(glyph14(code)), inkRows(glyph16(font, code)));
        EXPECT_LE(lastInkRow(glyph14(code)), baseline);
    }
    // » is « turned round.
    Rows left = glyph14(0xAE);
    std::transform(left.begin(), left.end(), left.begin(), mirrored);
    EXPECT_EQ(flushLeft(left), flushLeft(glyph14(0xAF)));
}

}  // namespace
