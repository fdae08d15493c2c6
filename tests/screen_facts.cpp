/*
 * Works out from geometry and font bytes alone what a pixel should show, without calling a drawing
 * routine. The three text builders only fill in a FontText; textSets maps a pixel back to a cell,
 * a glyph row and a bit. regionShows holds a surface against such a rule and stops at the first
 * pixel that differs.
 */
#include "screen_facts.h"

#include "ui/builtin_fonts.h"

std::optional<int> bevelEdgeAt(int left, int top, int w, int h, bool raised, int x, int y) {
    const int right = left + w;
    const int bottom = top + h;
    if (x < left || x > right || y < top || y > bottom) return std::nullopt;
    const int light = raised ? 15 : 8;
    const int dark = raised ? 8 : 15;
    // Tested before the light edge, so the corners where both meet come out dark.
    if (x == right || y == bottom) return dark;
    if (x == left || y == top) return light;
    return std::nullopt;
}

bool textSets(const FontText& t, int x, int y) {
    if (x < t.left || y < t.top || t.dx <= 0) return false;
    // With left 200 and dx 23, x = 226 is column 3 of cell 1; columns past 7 are the gap between
    // characters.
    const int cell = (x - t.left) / t.dx;
    const int column = x - t.left - cell * t.dx;
    const int row = (y - t.top) / t.repeat;
    if (cell >= static_cast<int>(t.text.size()) || column > 7 || row >= t.rows) return false;
    const size_t code = static_cast<uint8_t>(t.text[static_cast<size_t>(cell)]);
    const size_t at = code * static_cast<size_t>(t.rows) + static_cast<size_t>(row);
    return at < t.glyphs.size() && ((t.glyphs[at] >> (7 - column)) & 1);
}

FontText smallText(std::string_view text, int left, int top) { return {kBuiltinFont8x8, 8, 1, text, left, top, 10}; }

FontText doubledText(std::string_view text, int left, int top, int dx) {
    return {kBuiltinFont8x8, 8, 2, text, left, top, dx};
}

FontText tallText(std::string_view text, int left, int top) { return {kBuiltinFont8x14, 14, 2, text, left, top, 23}; }

bool regionShows(const pc::Display& d, int x1, int y1, int x2, int y2, const std::function<int(int, int)>& colourAt) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixelAt(d, x, y) != colourAt(x, y)) return false;
    return true;
}
