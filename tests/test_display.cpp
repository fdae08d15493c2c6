/*
 * Checks the drawing primitives of pc::Display by painting on a fresh surface and comparing the
 * resulting pixels with a set of expected points or a computed colour. Most checks go through
 * pixelsNot, which collects everything that differs from the background, so stray pixels fail a
 * test as surely as missing ones. Blocks are also checked against the planar byte layout, decoded
 * here by blockPixel independently of the code under test. Each drawing also adds to an area that
 * takeDrawnArea returns and clears, so tests that measure one step take and discard the area of
 * the steps before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "machine/display.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// A fresh surface on the heap (it is 300 KB), filled with one colour.
std::unique_ptr<pc::Display> surface(int colour = 0) {
    auto d = std::make_unique<pc::Display>();
    d->pixels.fill(static_cast<uint8_t>(colour));
    return d;
}

// Every pixel that differs from the background colour.
Points pixelsNot(const pc::Display& d, int background) {
    // Pixels drawn in the background colour cannot be told from undrawn ones, so callers choose a
    // background that the drawing does not use or leave such pixels out of the expected set.
    Points out;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (pixelAt(d, x, y) != background) out.insert({x, y});
    return out;
}

// Colour of pixel (j, row) of a block, read straight from the planar layout.
int blockPixel(const ImageBlock& b, int j, int row) {
    const int width = b[0] | b[1] << 8;
    // Each row stores its four planes one after another, each rounded up to whole bytes, with the
    // leftmost pixel in the top bit. For width 59 a plane row is 8 bytes, so pixel 10 of row 1 in
    // plane 2 is in byte 4 + (1 * 4 + 2) * 8 + 1 = 53 under mask 0x20. Plane 0 supplies the lowest
    // colour bit.
    const int planeBytes = (width + 7) / 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        const uint8_t byte = b[4 + (row * 4 + plane) * planeBytes + j / 8];
        if (byte & (0x80 >> (j % 8))) colour |= 1 << plane;
    }
    return colour;
}

// A recognisable colour for every position, so shifted or mirrored pixels show up.
int colourAt(int x, int y) { return (x * 7 + y * 3 + x / 5) % 16; }

// Colours follow the absolute position on the surface, not the position within the rectangle. A
// test that moves a block elsewhere must translate back to the source position before calling
// colourAt.
void paintPattern(pc::Display& d, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) setPixel(d, x, y, colourOfIndex(colourAt(x, y)));
}

TEST(Display, PixelsOffTheSurfaceAreDroppedAndReadZero) {
    auto d = surface(5);
    // In a buffer stored row by row, (640, 0) would be the same place as (0, 1). Checking that the
    // whole surface is still colour 5 catches such a wrap, and the reads must give 0 instead of
    // the background.
    for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {-32768, 32767}}) {
        setPixel(*d, x, y, Colour::LightBlue);
        EXPECT_EQ(pixelAt(*d, x, y), 0) << x << "," << y;
    }
    EXPECT_TRUE(pixelsNot(*d, 5).empty());
    setPixel(*d, 639, 479, Colour::LightBlue);
    EXPECT_EQ(pixelAt(*d, 639, 479), 9);
}

struct DrawnCase {
    const char* name;
    std::function<void(pc::Display&)> draw;
    Rect expected;  // right < left: nothing drawn
};

// The host repaints what takeDrawnArea names, so every pixel a drawing may change lies inside it,
// cut to the surface, and a drawing wholly off the surface names nothing.
TEST(Display, TheDrawnAreaHoldsWhatEachDrawingChangedAndIsTakenOnce) {
    const ImageBlock block = getBlock(*surface(), 0, 0, 9, 4);
    // The area may be larger than what was painted. The "drawLine cut" line leaves the bottom of
    // the surface before it reaches x = 0, so none of its pixels show, yet the box around its ends
    // is reported, cut to the surface. Likewise the XOR block is all zeros and changes nothing,
    // but its rectangle still counts.
    const std::vector<DrawnCase> cases = {
        {"setPixel", [](pc::Display& d) { setPixel(d, 7, 9, Colour::Blue); }, {7, 9, 7, 9}},
        {"setPixel off", [](pc::Display& d) { setPixel(d, -5, -5, Colour::Blue); }, {}},
        {"clearDisplay", [](pc::Display& d) { clearDisplay(d); }, {0, 0, 639, 479}},
        {"drawLine", [](pc::Display& d) { drawLine(d, 30, 40, 10, 20, Colour::Blue); }, {10, 20, 30, 40}},
        {"drawLine cut", [](pc::Display& d) { drawLine(d, -9, 470, 5, 490, Colour::Blue); }, {0, 470, 5, 479}},
        {"drawLine off", [](pc::Display& d) { drawLine(d, -9, -9, -1, -1, Colour::Blue); }, {}},
        {"fillBox", [](pc::Display& d) { fillBox(d, 700, 5, 600, 10, Colour::Blue); }, {600, 5, 639, 10}},
        {"fillBox off", [](pc::Display& d) { fillBox(d, 700, 0, 800, 10, Colour::Blue); }, {}},
        {"drawCircle", [](pc::Display& d) { drawCircle(d, 10, 10, 3, Colour::Blue); }, {7, 7, 13, 13}},
        {"drawCircle negative", [](pc::Display& d) { drawCircle(d, 10, 10, -1, Colour::Blue); }, {}},
        {"floodFill",
         [](pc::Display& d) {
             // The surface starts at colour 0, so this gives the fill a different colour to paint
             // over. Its own area is then taken, or it would hide what floodFill reports.
             fillBox(d, 0, 0, 639, 479, Colour::Green);
             takeDrawnArea(d);
             // The two walls stand at x = 100 and 102 but are open above and below. The fill
             // escapes from between them and covers the whole surface, hence the full expected
             // area.
             drawLine(d, 100, 100, 100, 110, Colour::Cyan);
             drawLine(d, 102, 100, 102, 110, Colour::Cyan);
             takeDrawnArea(d);
             floodFill(d, 101, 105, Colour::Red, Colour::Cyan);
         },
         {0, 0, 639, 479}},
        {"putBlock", [&](pc::Display& d) { putBlock(d, 635, 2, block, PutMode::Xor); }, {635, 2, 639, 6}},
        {"putBlock empty", [](pc::Display& d) { putBlock(d, 0, 0, ImageBlock{}, PutMode::Pset); }, {}},
    };
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = surface();
        c.draw(*d);
        const Rect r = takeDrawnArea(*d);
        if (isEmpty(c.expected)) {
            EXPECT_TRUE(isEmpty(r));
        } else {
            EXPECT_EQ(r.left, c.expected.left);
            EXPECT_EQ(r.top, c.expected.top);
            EXPECT_EQ(r.right, c.expected.right);
            EXPECT_EQ(r.bottom, c.expected.bottom);
        }
        // Taking the area also resets it, so a second call without drawing in between must find
        // nothing.
        EXPECT_TRUE(isEmpty(takeDrawnArea(*d)));
    }
}

TEST(Display, TheDrawnAreaGrowsOverSeveralDrawingsAndAFillInAPocketStaysInIt) {
    auto d = surface();
    setPixel(*d, 50, 60, Colour::Blue);
    fillBox(*d, 10, 70, 20, 80, Colour::Blue);
    Rect r = takeDrawnArea(*d);
    // The union takes left and bottom from the box, and top and right from the single pixel.
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 80);
    // A pocket walled in by colour 3: the fill names only the rows and columns it painted.
    drawCircle(*d, 200, 200, 20, Colour::Cyan);
    takeDrawnArea(*d);
    floodFill(*d, 200, 200, Colour::Magenta, Colour::Cyan);
    r = takeDrawnArea(*d);
    // The circle's outline reaches 180 and 220, and a fill stays inside it, so the bounds are
    // strict.
    EXPECT_GT(r.left, 180);
    EXPECT_GT(r.top, 180);
    EXPECT_LT(r.right, 220);
    EXPECT_LT(r.bottom, 220);
    EXPECT_EQ(pixelAt(*d, 200, 200), 5);
}

// ---- lines ----

struct LineCase {
    int x1, y1, x2, y2;
};

TEST(DisplayLine, BothEndsDrawnAndOnePixelPerStepOfTheLongerAxis) {
    const LineCase cases[] = {{10, 10, 40, 10}, {10, 10, 10, 40}, {5, 5, 25, 25},  {100, 50, 60, 62},
                              {3, 90, 20, 10},  {7, 7, 7, 7},     {30, 30, 45, 26}, {200, 100, 201, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        auto d = surface();
        drawLine(*d, c.x1, c.y1, c.x2, c.y2, Colour::LightRed);
        const Points drawn = pixelsNot(*d, 0);
        EXPECT_TRUE(drawn.count({c.x1, c.y1}));
        EXPECT_TRUE(drawn.count({c.x2, c.y2}));
        // An exact diagonal counts as not wide. Either axis would do there, since both advance at
        // every step.
        const bool wide = std::abs(c.x2 - c.x1) > std::abs(c.y2 - c.y1);
        // For (100, 50) to (60, 62) the spans are 40 and 12, so 41 pixels are expected, each in a
        // column of its own.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(static_cast<int>(drawn.size()), steps + 1);
        std::set<int> along;
        for (auto [x, y] : drawn) {
            along.insert(wide ? x : y);
            EXPECT_GE(x, std::min(c.x1, c.x2));
            EXPECT_LE(x, std::max(c.x1, c.x2));
            EXPECT_GE(y, std::min(c.y1, c.y2));
            EXPECT_LE(y, std::max(c.y1, c.y2));
        }
        EXPECT_EQ(static_cast<int>(along.size()), steps + 1) << "two pixels on one step";

        // The same two ends in the other order give the same pixels.
        auto back = surface();
        drawLine(*back, c.x2, c.y2, c.x1, c.y1, Colour::LightRed);
        EXPECT_EQ(pixelsNot(*back, 0), drawn);
    }
}

// Where a step's minor offset falls exactly halfway, the pixel takes the far side (away from the
// left end, or the first point of a vertical-ish line), whichever end is passed first, also where
// the line starts off the surface.
TEST(DisplayLine, HalfwayStepsRoundAwayFromTheStart) {
    struct Case {
        LineCase line;
        Points pixels;
    };
    // In the second case y is exactly 1.5 at x = 2 and must become 1, because the line started at
    // 2 and is moving away from it. Plain rounding up would give 2. The case starting at x = -2
    // has its halfway step at x = 0, so clipping must not restart the rounding at the edge.
    const Case cases[] = {
        {{0, 0, 4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {{0, 2, 4, 1}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 1}}},
        {{0, 0, 6, 3}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
        {{0, 0, 1, 2}, {{0, 0}, {1, 1}, {1, 2}}},
        {{0, 4, 1, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {1, 0}}},
        {{-2, 0, 2, 1}, {{0, 1}, {1, 1}, {2, 1}}},
        {{10, 20, 10, 20}, {{10, 20}}},
    };
    for (const Case& c : cases) {
        const LineCase& l = c.line;
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2 << (reversed ? " reversed" : ""));
            auto d = surface();
            if (reversed)
                drawLine(*d, l.x2, l.y2, l.x1, l.y1, Colour::LightRed);
            else
                drawLine(*d, l.x1, l.y1, l.x2, l.y2, Colour::LightRed);
            EXPECT_EQ(pixelsNot(*d, 0), c.pixels);
        }
    }
}

TEST(DisplayLine, PatternStartsAtTheLeftEndWhicheverEndComesFirst) {
    // Bit 15 belongs to the left end. From x = 5 the pattern lights 5, 6, 20, 21, 22, 36, 37 and
    // 38, and clear bits leave the background colour 3 alone. The cast is there because the
    // pattern parameter is a signed 16-bit value.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        auto d = surface(3);
        if (reversed)
            drawLine(*d, 40, 20, 5, 20, Colour::LightBlue, static_cast<int16_t>(0xC001));
        else
            drawLine(*d, 5, 20, 40, 20, Colour::LightBlue, static_cast<int16_t>(0xC001));
        // Bits 15, 14 and 0 set, repeating every 16 pixels from x = 5.
        for (int x = 0; x < 50; ++x) {
            const int i = x - 5;
            const bool set = i >= 0 && x <= 40 && (i % 16 == 0 || i % 16 == 1 || i % 16 == 15);
            EXPECT_EQ(pixelAt(*d, x, 20), set ? 9 : 3) << "x " << x;
        }
    }
}

// With equal x there is no left end, so here the order of the points matters, unlike for a solid
// line. The line has 11 pixels, too few for the pattern to repeat, so bit 15 marks exactly one
// end.
TEST(DisplayLine, VerticalLinePatternStartsAtItsFirstPoint) {
    auto down = surface();
    drawLine(*down, 8, 2, 8, 12, Colour::Yellow, static_cast<int16_t>(0x8000));
    EXPECT_EQ(pixelsNot(*down, 0), (Points{{8, 2}}));
    auto up = surface();
    drawLine(*up, 8, 12, 8, 2, Colour::Yellow, static_cast<int16_t>(0x8000));
    EXPECT_EQ(pixelsNot(*up, 0), (Points{{8, 12}}));
}

TEST(DisplayLine, SteepLinePatternStillStartsAtTheLeftEnd) {
    auto d = surface();
    // The pattern advances once per pixel along the longer axis, here the rows. Counting up from
    // row 60, bit 15 returns at 44, 28 and 12, and the line ends at row 10 before the next repeat.
    drawLine(*d, 30, 10, 20, 60, Colour::Brown, static_cast<int16_t>(0x8000));
    // The left end (20, 60) takes bit 15; the pixels 16 and 32 rows up take it again.
    const Points drawn = pixelsNot(*d, 0);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(drawn.count({20, 60}));
    std::set<int> rows;
    for (auto [x, y] : drawn) rows.insert(y);
    EXPECT_EQ(rows, (std::set<int>{12, 28, 44, 60}));
}

TEST(DisplayLine, SixteenColumnBandMapsPatternBitsLeftToRight) {
    // The large lettering's band: 15 columns apart, up to 4 rows of rise, either end first.
    const uint16_t patterns[] = {0xFFFF, 0x8001, 0xA5C3, 0x0180, 0x7FFE};
    for (uint16_t p : patterns)
        for (int rise : {0, 1, 2, 3, 4})
            for (bool fromLeft : {true, false}) {
                // Sixteen pixels use the pattern exactly once: bit 15 at x = 100 down to bit 0 at
                // x = 115. With 0x8001 the two outer columns alone are lit, whatever the rise and
                // whichever end comes first.
                SCOPED_TRACE(testing::Message() << std::hex << p << std::dec << " rise " << rise << " " << fromLeft);
                auto d = surface();
                const int x = 100, y = 200;
                if (fromLeft)
                    drawLine(*d, x, y + rise, x + 15, y, Colour::LightCyan, static_cast<int16_t>(p));
                else
                    drawLine(*d, x + 15, y, x, y + rise, Colour::LightCyan, static_cast<int16_t>(p));
                const Points drawn = pixelsNot(*d, 0);
                std::set<int> columns;
                for (auto [px, py] : drawn) {
                    columns.insert(px);
                    EXPECT_GE(py, y);
                    EXPECT_LE(py, y + rise);
                }
                EXPECT_EQ(columns.size(), drawn.size()) << "one pixel per column";
                std::set<int> expected;
                for (int k = 0; k < 16; ++k)
                    if (p & (0x8000 >> k)) expected.insert(x + k);
                EXPECT_EQ(columns, expected);
            }
}

TEST(DisplayLine, ClippedLineKeepsItsPatternPhase) {
    auto d = surface();
    // The pattern is counted from the real end at x = -10, not from the first visible pixel, so
    // bit 15 falls on -10, 6, 22 and 38. Starting afresh at the edge would light x = 0 instead.
    // The vertical case works the same way: -20, -4, 12.
    drawLine(*d, -10, 5, 40, 5, Colour::Green, static_cast<int16_t>(0x8000));
    EXPECT_EQ(pixelsNot(*d, 0), (Points{{6, 5}, {22, 5}, {38, 5}}));

    auto right = surface();
    drawLine(*right, 630, 7, 660, 7, Colour::Green, static_cast<int16_t>(0x8000));
    EXPECT_EQ(pixelsNot(*right, 0), (Points{{630, 7}}));

    auto steep = surface();
    drawLine(*steep, 0, -20, 0, 20, Colour::Green, static_cast<int16_t>(0x8000));
    EXPECT_EQ(pixelsNot(*steep, 0), (Points{{0, 12}}));
}

TEST(DisplayLine, FarOffEndsStillDrawTheVisiblePart) {
    auto d = surface();
    // The ends are 4,000,000,000 apart, which does not fit in a 32-bit int, so the span has to be
    // computed in something wider.
    drawLine(*d, -2000000000, 100, 2000000000, 100, Colour::Red);
    for (int x : {0, 320, 639}) EXPECT_EQ(pixelAt(*d, x, 100), 4);
    EXPECT_EQ(pixelsNot(*d, 0).size(), 640u);
    // This line is wholly off the surface, so the count must stay at the 640 pixels of the first
    // one.
    drawLine(*d, -30000, -30000, -100, -100, Colour::Red);
    EXPECT_EQ(pixelsNot(*d, 0).size(), 640u);
}

// ---- boxes and circles ----

TEST(DisplayBox, CornersInAnyOrderAndClipped) {
    const LineCase corners[] = {{10, 20, 30, 25}, {30, 25, 10, 20}, {30, 20, 10, 25}, {10, 25, 30, 20}};
    for (const auto& c : corners) {
        auto d = surface();
        // Both corners belong to the box, which gives 21 x 6 = 126 pixels whichever pair of
        // opposite corners is passed.
        fillBox(*d, c.x1, c.y1, c.x2, c.y2, Colour::LightMagenta);
        Points expected;
        for (int y = 20; y <= 25; ++y)
            for (int x = 10; x <= 30; ++x) expected.insert({x, y});
        EXPECT_EQ(pixelsNot(*d, 0), expected);
    }
    auto d = surface();
    fillBox(*d, -100, -100, 2000, 2000, Colour::Blue);
    EXPECT_TRUE(pixelsNot(*d, 1).empty());
}

TEST(DisplayCircle, SmallRadii) {
    struct Case {
        int radius;
        Points expected;
    };
    // Radius 1 leaves its centre empty, which the umlaut test further down depends on. Radius 0 is
    // a single pixel, and a negative radius draws nothing.
    const Case cases[] = {
        {1, {{49, 50}, {51, 50}, {50, 49}, {50, 51}}},
        {0, {{50, 50}}},
        {-1, {}},
        {-7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        auto d = surface();
        drawCircle(*d, 50, 50, c.radius, Colour::LightGrey);
        EXPECT_EQ(pixelsNot(*d, 0), c.expected);
    }
}

TEST(DisplayCircle, OutlineIsRoundAndSymmetric) {
    for (int radius : {2, 5, 12, 50}) {
        SCOPED_TRACE(radius);
        auto d = surface();
        const int cx = 300, cy = 200;
        drawCircle(*d, cx, cy, radius, Colour::LightGrey);
        const Points drawn = pixelsNot(*d, 0);
        for (auto [x, y] : {std::pair{cx + radius, cy}, {cx - radius, cy}, {cx, cy + radius}, {cx, cy - radius}})
            EXPECT_TRUE(drawn.count({x, y}));
        // Checking the mirror images and the swapped offsets for every drawn pixel covers all
        // eight octants. The distance check keeps each pixel within 0.75 of the true circle, so
        // doubled or displaced outlines fail.
        for (auto [x, y] : drawn) {
            const int u = x - cx, v = y - cy;
            const double r = std::sqrt(double(u * u + v * v));
            EXPECT_NEAR(r, radius, 0.75) << u << "," << v;
            // Equal radii across and down: mirrored and transposed pixels are drawn too.
            EXPECT_TRUE(drawn.count({cx - u, cy + v}));
            EXPECT_TRUE(drawn.count({cx + u, cy - v}));
            EXPECT_TRUE(drawn.count({cx + v, cy + u}));
        }
    }
}

TEST(DisplayCircle, ClippedAtTheEdge) {
    auto d = surface();
    drawCircle(*d, 0, 0, 10, Colour::LightGrey);
    EXPECT_EQ(pixelAt(*d, 10, 0), 7);
    EXPECT_EQ(pixelAt(*d, 0, 10), 7);
    // A pixel wrapped round to the opposite edge would lie hundreds of pixels from the centre and
    // fail this check.
    for (auto [x, y] : pixelsNot(*d, 0)) EXPECT_NEAR(std::sqrt(double(x * x + y * y)), 10, 0.75);
}

// ---- flood fill ----

TEST(DisplayFill, FillsTheRegionInsideTheBorderOnly) {
    auto d = surface();
    fillBox(*d, 45, 12, 55, 18, Colour::Magenta);  // other colours inside the region are painted over
    setPixel(*d, 50, 20, Colour::LightBlue);
    drawLine(*d, 20, 10, 60, 10, Colour::Red);
    drawLine(*d, 60, 10, 60, 50, Colour::Red);
    drawLine(*d, 60, 50, 20, 10, Colour::Red);  // a diagonal side: a 4-connected fill cannot slip through it
    // The seed lies within the magenta box. The fill is bounded by the border colour alone, so the
    // seed's own colour plays no part and the black area around the box is filled as well.
    floodFill(*d, 55, 15, Colour::Green, Colour::Red);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 70; ++x) {
            const uint8_t p = pixelAt(*d, x, y);
            // The three strict conditions describe the triangle without its sides. No lower limit
            // on the screen is needed, because x < 60 together with the diagonal keeps y below 50.
            const bool inside = x < 60 && y > 10 && x - 20 > y - 10;
            const bool onBorder = (y == 10 && x >= 20 && x <= 60) || (x == 60 && y >= 10 && y <= 50) ||
                                  (x - 20 == y - 10 && y >= 10 && y <= 50);
            if (onBorder)
                EXPECT_EQ(p, 4) << x << "," << y;
            else if (inside)
                EXPECT_EQ(p, 2) << x << "," << y;
            else
                EXPECT_EQ(p, 0) << x << "," << y;
        }
}

TEST(DisplayFill, DotOfAnUmlautFillsOnlyItsCentre) {
    auto d = surface(2);
    drawCircle(*d, 151, 429, 1, Colour::Black);
    // The four black pixels touch the centre at its sides but leave the diagonals open. A fill
    // that also moved diagonally would run out over the whole surface.
    floodFill(*d, 151, 429, Colour::Yellow, Colour::Black);
    EXPECT_EQ(pixelsNot(*d, 2), (Points{{150, 429}, {152, 429}, {151, 428}, {151, 430}, {151, 429}}));
    EXPECT_EQ(pixelAt(*d, 151, 429), 14);
}

TEST(DisplayFill, EndsWhateverTheFillColourAndPassesPixelsOfIt) {
    // The region holds colour 0 and a stripe of colour 2; the fill may equal either, or the border.
    struct Case {
        int seedX, fill;
    };
    // A fill that stopped at its own colour would not get past the green stripe from seed 120, and
    // one that relied on a change of colour to mark visited pixels might not end when they already
    // have it. Colour 4 equals the border, so there the painted area and its frame become one
    // colour.
    for (const Case& c : {Case{120, 2}, Case{150, 2}, Case{150, 0}, Case{180, 0}, Case{120, 4}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seedX << " fill " << c.fill);
        auto d = surface(3);
        fillBox(*d, 100, 100, 200, 200, Colour::Red);
        fillBox(*d, 101, 101, 199, 199, Colour::Black);
        drawLine(*d, 150, 101, 150, 199, Colour::Green);
        floodFill(*d, c.seedX, 150, colourOfIndex(c.fill), Colour::Red);
        for (int y = 95; y <= 205; ++y)
            for (int x = 95; x <= 205; ++x) {
                const bool inside = x > 100 && x < 200 && y > 100 && y < 200;
                const bool border = !inside && x >= 100 && x <= 200 && y >= 100 && y <= 200;
                EXPECT_EQ(pixelAt(*d, x, y), inside ? c.fill : (border ? 4 : 3)) << x << "," << y;
            }
    }
}

TEST(DisplayFill, WholeSurfaceWithoutBorder) {
    auto d = surface(6);
    // No pixel is white, so nothing stops the fill before the edges of the surface, even from the
    // last corner.
    floodFill(*d, 639, 479, Colour::Blue, Colour::White);
    EXPECT_TRUE(pixelsNot(*d, 1).empty());
}

TEST(DisplayFill, SeedOnTheBorderOrOffTheSurfaceDoesNothing) {
    // The first seed is on the border pixel itself. The others lie just outside, and none of them
    // may be pulled back to the nearest edge and filled from there.
    for (auto [x, y] : {std::pair{10, 10}, {-1, 5}, {640, 5}, {5, 480}}) {
        auto d = surface();
        setPixel(*d, 10, 10, Colour::Red);
        floodFill(*d, x, y, Colour::Green, Colour::Red);
        EXPECT_EQ(pixelsNot(*d, 0), (Points{{10, 10}})) << x << "," << y;
    }
}

// ---- blocks ----

TEST(DisplayBlock, OddWidthLayout) {
    auto d = surface();
    // Width 59 needs 8 bytes per plane row, which leaves 5 unused bits, and left = 101 is not a
    // multiple of 8, so the bits have to be packed from the block's own left edge.
    const int left = 101, top = 37, width = 59, height = 4;
    paintPattern(*d, left, top, width, height);
    const ImageBlock b = getBlock(*d, left, top, left + width - 1, top + height - 1);
    ASSERT_EQ(b.size(), static_cast<size_t>(blockBytes(width, height)));
    ASSERT_EQ(b.size(), 4u + 4 * 4 * 8);
    EXPECT_EQ(b[0] | b[1] << 8, 59);
    EXPECT_EQ(b[2] | b[3] << 8, 4);
    for (int row = 0; row < height; ++row) {
        for (int plane = 0; plane < 4; ++plane) {
            // The last byte holds pixels 56 to 58 in its top three bits. The mask 0x1F selects the
            // five padding bits, which must be zero.
            const uint8_t last = b[4 + (row * 4 + plane) * 8 + 7];
            EXPECT_EQ(last & 0x1F, 0) << "padding bits, row " << row << " plane " << plane;
        }
        for (int j = 0; j < width; ++j) EXPECT_EQ(blockPixel(b, j, row), colourAt(left + j, top + row));
    }
}

TEST(DisplayBlock, WordsAreLittleEndian) {
    auto d = surface();
    const ImageBlock b = getBlock(*d, 0, 0, 299, 1);
    // Columns 0 to 299 make a width of 300 = 0x012C, stored as 0x2C and then 0x01. A width above
    // 255 is needed to see the byte order at all.
    EXPECT_EQ(b[0], 300 & 0xFF);
    EXPECT_EQ(b[1], 300 >> 8);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(b[3], 0);
}

TEST(DisplayBlock, CornersInAnyOrderAndOffSurfaceReadsZero) {
    auto d = surface(15);
    const ImageBlock expected = getBlock(*d, -3, -2, 4, 5);
    for (const auto& c : {LineCase{4, 5, -3, -2}, LineCase{4, -2, -3, 5}, LineCase{-3, 5, 4, -2}})
        EXPECT_EQ(getBlock(*d, c.x1, c.y1, c.x2, c.y2), expected);
    // The block spans x -3 to 4 and y -2 to 5, so its first three columns and first two rows lie
    // off the surface and read as zero instead of shrinking the block.
    for (int row = 0; row < 8; ++row)
        for (int j = 0; j < 8; ++j) EXPECT_EQ(blockPixel(expected, j, row), (j >= 3 && row >= 2) ? 15 : 0);
}

TEST(DisplayBlock, PsetRoundTripReplacesExactlyTheRectangle) {
    auto d = surface();
    paintPattern(*d, 200, 100, 59, 85);
    const ImageBlock b = getBlock(*d, 200, 100, 258, 184);
    auto target = surface(8);
    // The pattern contains colour 0, which must replace the 8 underneath. PSET treats no colour as
    // transparent.
    putBlock(*target, 11, 3, b, PutMode::Pset);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= 11 && x < 70 && y >= 3 && y < 88;
            EXPECT_EQ(pixelAt(*target, x, y), inside ? colourAt(x - 11 + 200, y - 3 + 100) : 8) << x << "," << y;
        }
}

TEST(DisplayBlock, PaddingBitsAreIgnored) {
    ImageBlock b = {3, 0, 1, 0, 0xFF, 0xFF, 0x00, 0xFF};  // 3 x 1, planes 0, 1 and 3 all ones
    auto d = surface(2);
    // Drawing the padding too would paint five more pixels, x 13 to 17. Planes 0, 1 and 3 give
    // colour 1 + 2 + 8 = 11, and the empty plane 2 adds nothing.
    putBlock(*d, 10, 10, b, PutMode::Pset);
    EXPECT_EQ(pixelsNot(*d, 2), (Points{{10, 10}, {11, 10}, {12, 10}}));
    EXPECT_EQ(pixelAt(*d, 12, 10), 11);
}

TEST(DisplayBlock, XorCombinesColourIndices) {
    auto source = surface();
    paintPattern(*source, 0, 0, 59, 9);
    const ImageBlock b = getBlock(*source, 0, 0, 58, 8);
    auto d = surface();
    fillBox(*d, 0, 0, 639, 479, Colour::Brown);
    // The background is 6, so a block pixel of colour 7 gives 6 ^ 7 = 1, and one of colour 0
    // leaves the 6 in place.
    putBlock(*d, 40, 40, b, PutMode::Xor);
    for (int y = 40; y < 49; ++y)
        for (int x = 40; x < 99; ++x) EXPECT_EQ(pixelAt(*d, x, y), 6 ^ colourAt(x - 40, y - 40));
    EXPECT_EQ(pixelAt(*d, 99, 40), 6);
    putBlock(*d, 40, 40, b, PutMode::Xor);
    EXPECT_TRUE(pixelsNot(*d, 6).empty()) << "a second XOR restores the screen";
}

TEST(DisplayBlock, ClippedAtEveryEdge) {
    auto source = surface();
    paintPattern(*source, 0, 0, 20, 10);
    const ImageBlock b = getBlock(*source, 0, 0, 19, 9);
    // A block cut at the left or top must skip its hidden part, not slide into view: at (-5, -3)
    // the surface corner shows block pixel (5, 3). At (639, -9) a single pixel remains, the first
    // one of the last row.
    for (auto [x, y] : {std::pair{-5, -3}, {630, 475}, {-19, 470}, {639, -9}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        auto d = surface();
        putBlock(*d, x, y, b, PutMode::Pset);
        Points expected;
        for (int row = 0; row < 10; ++row)
            for (int j = 0; j < 20; ++j) {
                const int px = x + j, py = y + row;
                if (px < 0 || px >= kScreenWidth || py < 0 || py >= kScreenHeight) continue;
                EXPECT_EQ(pixelAt(*d, px, py), colourAt(j, row));
                // Colour 0 equals the background, so pixelsNot cannot report it. Such pixels are
                // checked by the direct read above.
                if (colourAt(j, row) != 0) expected.insert({px, py});
            }
        EXPECT_EQ(pixelsNot(*d, 0), expected);
    }
}

TEST(DisplayBlock, BlockClaimingMoreThanItsBufferDrawsOnlyWhatIsThere) {
    auto source = surface();
    paintPattern(*source, 0, 0, 59, 85);
    const ImageBlock whole = getBlock(*source, 0, 0, 58, 84);
    const int rowBytes = 4 * 8;
    struct Case {
        const char* name;
        size_t bytes;
        int fullRows;
        int partColumns;  // pixels of the next row whose four plane bytes are present
    };
    // A pixel needs its bit from all four planes. With three planes present the next row shows
    // nothing, and two bytes of the fourth plane make 2 * 8 = 16 columns drawable. Dropping the
    // very last byte costs the final row its columns 56 to 58 and leaves 84 whole rows and 56
    // columns.
    const Case cases[] = {
        {"two rows", 4 + 2 * rowBytes, 2, 0},
        {"row and three planes", 4 + rowBytes + 3 * 8, 1, 0},
        {"row, three planes and two bytes", 4 + rowBytes + 3 * 8 + 2, 1, 16},
        {"all but the last byte", whole.size() - 1, 84, 56},
        {"header only", 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An exactly sized copy, so reading past it would be caught by the sanitizer build.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.bytes));
        auto d = surface(8);
        putBlock(*d, 0, 0, cut, PutMode::Pset);
        for (int y = 0; y < 86; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool drawn = x < 59 && (y < c.fullRows || (y == c.fullRows && x < c.partColumns));
                EXPECT_EQ(pixelAt(*d, x, y), drawn ? colourAt(x, y) : 8) << x << "," << y;
            }
    }
}

TEST(DisplayBlock, EmptyOrHeaderlessBlocksDrawNothing) {
    // In order: no bytes at all, size words cut off after three bytes, width 0, and height 0. The
    // last two carry data bytes that must not reach the surface.
    const std::vector<ImageBlock> blocks = {
        {}, {5, 0, 1}, {0, 0, 3, 0, 0xFF, 0xFF}, {3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (const auto& b : blocks) {
        auto d = surface(3);
        putBlock(*d, 0, 0, b, PutMode::Pset);
        EXPECT_TRUE(pixelsNot(*d, 3).empty()) << b.size();
    }
}

}  // namespace
