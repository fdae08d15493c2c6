/*
 * Draws bevelled boxes from an optional fill and four edge lines, and builds captioned buttons and
 * tables of frames on that one routine. A full button is a sunken well with a small button inside
 * it, both sized from the caption's length. Nothing is kept between calls, so whatever is drawn
 * later lies on top.
 */
#include "ui/frames.h"

#include "machine/display.h"
#include "machine/int16.h"
#include "ui/text.h"

namespace {

constexpr Colour kLightEdge = Colour::White;
constexpr Colour kDarkEdge = Colour::DarkGrey;
constexpr Colour kWellColour = Colour::LightGrey;

}  // namespace

void drawBevelFrame(pc::Display& d, Rect box, Colour fillColour, Fill filled, Bevel bevel) {
    const int x = box.left;
    const int y = box.top;
    const int right = box.right;
    const int bottom = box.bottom;
    if (filled == Fill::Filled) fillBox(d, x, y, right, bottom, fillColour);
    const Colour light = bevel == Bevel::Raised ? kLightEdge : kDarkEdge;
    const Colour dark = bevel == Bevel::Raised ? kDarkEdge : kLightEdge;
    // Bottom and right come last, so only the top-left corner keeps the first colour.
    drawLine(d, x, y, x, bottom, light);
    drawLine(d, x, y, right, y, light);
    drawLine(d, x, bottom, right, bottom, dark);
    drawLine(d, right, y, right, bottom, dark);
}

void drawSmallButton(pc::Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, Colour textColour,
                     Colour fillColour, Bevel bevel) {
    const int n = static_cast<int>(caption.size());
    // Trailing blanks count towards the width. Ten characters at step 10 from x = 18 give columns
    // 15 to 119; rows y - 2 to y + 9 leave one free row above and below the 8-row glyphs.
    drawBevelFrame(d, rectSpanning(wrap16(x - 3), wrap16(y - 2), wrap16(n * step + 4), 11), fillColour, Fill::Filled,
                   bevel);
    drawText8x8(d, caption, x, y, step, 0, textColour);
}

void drawFrames(pc::Display& d, std::span<const Frame> frames) {
    for (const Frame& f : frames) drawBevelFrame(d, f.box, f.fill, f.filled, f.bevel);
}

void drawButton(pc::Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, Colour textColour,
                Colour fillColour, Bevel bevel) {
    const int n = static_cast<int>(caption.size());
    drawBevelFrame(d, rectSpanning(wrap16(x - 3), wrap16(y - 4), wrap16(n * step + 8), 15), kWellColour, Fill::Filled,
                   Bevel::Sunken);
    // The shift of 2 leaves the well showing two pixels wide on all four sides.
    drawSmallButton(d, caption, wrap16(x + 2), y, step, textColour, fillColour, bevel);
}
