#pragma once
// Large lettering from the FontTable: slanted 52-pixel bands and upright two-tone letters.
#include <cstdint>
#include <string_view>

struct Display;

// Slanted, sheared letters 52 pixels high; x and y come back as the pen position.
void drawLargeText(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);
// Upright 16x32 letters, glyph rows 0-7 in upperColour and 8-15 in lowerColour.
void drawTwoToneText(Display& d, std::string_view text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                     int16_t lowerColour, int16_t upperColour);
