/*
 * Draws bevelled frames and captioned buttons on an off-screen display and checks single pixels
 * against colour numbers. Each case starts on a new display in one background colour, so a pixel
 * still holding that colour shows where nothing was drawn. Frames and the top of the empty button
 * are compared with small letter pictures; larger buttons are sampled at corners, just outside the
 * edges and inside the caption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/display.h"
#include "screen_fixtures.h"
#include "ui/builtin_fonts.h"
#include "ui/frames.h"

namespace {

// Differs from each colour the tests expect to be drawn (0, 3, 4, 7, 8 and 15), so a missed pixel
// cannot pass as a painted one.
constexpr int kBackground = 5;

// The colour each letter of a picture stands for: '.' untouched, W white, D dark grey, F the fill.
int artColour(char c, int fill) {
    // A letter without a case counts as background, so a mistyped picture expects an untouched
    // pixel.
    switch (c) {
        case 'W':
            return 15;
        case 'D':
            return 8;
        case 'F':
            return fill;
        default:
            return kBackground;
    }
}

// Compares the surface from (left, top) on with the picture, row by row.
void expectArt(const pc::Display& d, int left, int top, const std::vector<std::string>& art, int fill) {
    for (size_t r = 0; r < art.size(); ++r)
        for (size_t c = 0; c < art[r].size(); ++c)
            EXPECT_EQ(pixelAt(d, left + static_cast<int>(c), top + static_cast<int>(r)), artColour(art[r][c], fill))
                << "at " << left + static_cast<int>(c) << "," << top + static_cast<int>(r);
}

TEST(BevelFrame, CornersFlagsAndDegenerateWidths) {
    constexpr Fill kHollow = Fill::Hollow;
    constexpr Bevel kRaised = Bevel::Raised;
    constexpr Bevel kSunken = Bevel::Sunken;
    const struct {
        int16_t w, h;
        Fill filled;
        Bevel bevel;
        std::vector<std::string> art;  // pixels (9, 9) to (15, 13)
    } cases[] = {
        {4, 2, kHollow, kRaised, {".......", ".WWWWD.", ".W...D.", ".DDDDD.", "......."}},
        {4, 2, kHollow, kSunken, {".......", ".DDDDW.", ".D...W.", ".WWWWW.", "......."}},
        {4, 2, Fill::Filled, kRaised, {".......", ".WWWWD.", ".WFFFD.", ".DDDDD.", "......."}},
        {0, 2, kHollow, kRaised, {".......", ".D.....", ".D.....", ".D.....", "......."}},
        {0, 2, kHollow, kSunken, {".......", ".W.....", ".W.....", ".W.....", "......."}},
    };
    // Both ends of the span are included: x 10 with w 4 covers columns 10 to 14. The right and
    // bottom colour takes the two shared corners, and at w 0, where left and right edges coincide,
    // it fills the whole column.
    for (const auto& c : cases) {
        auto d = makeDisplay(kBackground);
        drawBevelFrame(*d, rectSpanning(10, 10, c.w, c.h), Colour::Cyan, c.filled, c.bevel);
        SCOPED_TRACE(::testing::Message() << "w " << c.w << " filled " << (c.filled == Fill::Filled) << " raised "
                                          << (c.bevel == kRaised));
        expectArt(*d, 9, 9, c.art, 3);
    }
}

// The leftmost column of the caption glyph 'A' that holds a pixel.
int firstLitColumnOfA() {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row; bit 0x80
    // is column 0.
    for (int j = 0; j < 8; ++j)
        for (int r = 0; r < 8; ++r)
            if (kBuiltinFont8x8['A' * 8 + r] & (0x80 >> j)) return j;
    return 8;
}

TEST(Button, AutorButtonSitsInItsWell) {
    auto d = makeDisplay(kBackground);
    // The face's right edge fits 10 pixels per character, trailing blanks included: 256 + 10 * 10
    // + 3 = 359.
    drawButton(*d, "AUTOR     ", 256, 459, 10, Colour::White, Colour::Black, Bevel::Raised);
    // Sunken light grey well (253, 455)-(361, 470).
    expectPixels(*d, {{253, 455, 8}, {361, 455, 15}, {253, 470, 15}, {361, 470, 15}, {254, 456, 7}, {360, 469, 7}});
    expectPixels(*d, {{252, 455, kBackground}, {362, 471, kBackground}});
    // Black raised face (255, 457)-(359, 468).
    expectPixels(*d, {{255, 457, 15}, {359, 457, 8}, {359, 468, 8}, {354, 467, 0}});
    // The white caption starts at x = 258: nothing white in the face left of it.
    for (int y = 458; y <= 467; ++y) {
        EXPECT_EQ(pixelAt(*d, 256, y), 0);
        EXPECT_EQ(pixelAt(*d, 257, y), 0);
    }
    bool lit = false;
    for (int y = 459; y < 467; ++y) lit = lit || pixelAt(*d, 258 + firstLitColumnOfA(), y) == 15;
    EXPECT_TRUE(lit);
}

TEST(Button, EmptyCaptionStillDrawsWellAndFace) {
    auto d = makeDisplay(kBackground);
    drawButton(*d, "", 100, 100, 10, Colour::White, Colour::Red, Bevel::Raised);
    // With no characters the face still spans 99 to 103, since 100 + 0 + 3 = 103.
    expectArt(*d, 96, 95,
              {
                  "...........",
                  ".DDDDDDDDW.",
                  ".DFFFFFFFW.",
                  ".DFWWWWDFW.",
              },
              7);
    expectPixels(*d, {{100, 100, 4}, {99, 109, 8}, {103, 109, 8}, {97, 111, 15}, {105, 111, 15}, {98, 110, 7}});
}

TEST(SmallButton, FaceSpansTheCaptionWithoutAWell) {
    auto d = makeDisplay(kBackground);
    drawSmallButton(*d, "\x10\x11", 200, 300, 10, Colour::Black, Colour::LightGrey, Bevel::Sunken);
    // Sunken face (197, 298)-(221, 309), no well around it.
    expectPixels(*d, {{197, 298, 8}, {221, 298, 15}, {197, 309, 15}, {221, 309, 15}, {220, 308, 7}});
    expectPixels(*d, {{196, 297, kBackground}, {222, 310, kBackground}});
    // The caption in black from (200, 300).
    for (int r = 0; r < 8; ++r)
        for (int j = 0; j < 8; ++j) {
            // Unlit pixels are compared too, so the face colour must show through around the first
            // glyph.
            const bool lit = kBuiltinFont8x8[0x10 * 8 + r] & (0x80 >> j);
            EXPECT_EQ(pixelAt(*d, 200 + j, 300 + r), lit ? 0 : 7) << j << "," << r;
        }
}

}  // namespace
