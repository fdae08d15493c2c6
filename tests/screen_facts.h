#pragma once
// What a screen shows, pixel by pixel, written from how its elements look rather than by drawing
// them: the tests compare whole regions with it, so a drawing routine can disagree.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "machine/display.h"

// The colour at (x, y) of the edge of a bevelled rectangle from (left, top) to (left + w, top + h):
// raised, white top and left edges and dark grey bottom and right ones, sunken the reverse; the
// bottom and right edges win at the corners. Nothing where (x, y) is not on the edge.
std::optional<int> bevelEdgeAt(int left, int top, int w, int h, bool raised, int x, int y);

// A text in one of the built-in fonts: glyph c is the `rows` bytes at rows * c of `glyphs`, bit 7
// leftmost, each glyph row `repeat` screen rows high, the cells at (left + i * dx, top).
struct FontText {
    std::span<const uint8_t> glyphs;
    int rows, repeat;
    std::string_view text;
    int left, top, dx;
};
// True when a glyph of the text sets pixel (x, y).
bool textSets(const FontText& t, int x, int y);
// The 8x8 text at (left, top), ten pixels a character, as the panels' small lines are written.
FontText smallText(std::string_view text, int left, int top);
// The 8x16 text (the 8x8 font, every row doubled) at (left, top), dx pixels a character.
FontText doubledText(std::string_view text, int left, int top, int dx);
// The tall 8x28 text (the 8x14 font, every row doubled) at (left, top), 23 pixels a character.
FontText tallText(std::string_view text, int left, int top);

// True when every pixel of (x1, y1)-(x2, y2), both corners included, has the colour colourAt gives.
bool regionShows(const pc::Display& d, int x1, int y1, int x2, int y2, const std::function<int(int, int)>& colourAt);
