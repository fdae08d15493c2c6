#include "ui/lettering.h"

#include "machine/display.h"
#include "ui/pen_walk.h"
#include "ui/text.h"

namespace {

// Every character's glyph rows as doubled-width patterns; blank rows are skipped.
template <typename DrawRow>
Point letterLoop(std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, DrawRow drawRow) {
    return walkPen(
        text, x, y, dy,
        [&](uint8_t code, int px, int py) {
            for (int r = 0; r < 16; ++r) {
                const uint16_t pattern = doubleBits(fontTableRow(code, r));
                if (pattern != 0) drawRow(px, py, r, static_cast<int16_t>(pattern));
            }
        },
        fixedStep(dx));
}

}  // namespace

Point drawLargeText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy,
                    Colour colour) {
    return letterLoop(text, x, y, dx, dy, [&](int px, int py, int r, int16_t pattern) {
        // Each row is a band three lines thick rising 4 pixels to the right, one pixel left of the row
        // above, which slants the letters; the line runs from its left end so glyph column 0 stays left.
        const int xr = px - r;
        const int yr = py + 3 * r;
        for (int k = 0; k < 3; ++k) drawLine(d, xr, yr + 4 + k, xr + 15, yr + k, colour, pattern);
    });
}

Point drawTwoToneText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy,
                      Colour lowerColour, Colour upperColour) {
    return letterLoop(text, x, y, dx, dy, [&](int px, int py, int r, int16_t pattern) {
        const Colour colour = r <= 7 ? upperColour : lowerColour;
        for (int n = 0; n < 2; ++n) drawLine(d, px, py + 2 * r + n, px + 15, py + 2 * r + n, colour, pattern);
    });
}
