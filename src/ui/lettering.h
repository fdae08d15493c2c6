#pragma once
// Large lettering from the FontTable: slanted 52-pixel bands and upright two-tone letters.
#include <cstdint>
#include <string_view>

#include "machine/display.h"

namespace pc { struct Display; }

// Slanted, sheared letters 52 pixels high from the pen at (x, y); returns the pen after the last one.
Point drawLargeText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy, Colour colour);
// Upright 16x32 letters, glyph rows 0-7 in upperColour and 8-15 in lowerColour.
Point drawTwoToneText(pc::Display& d, std::string_view text, int16_t x, int16_t y, int16_t dx, int16_t dy,
                      Colour lowerColour, Colour upperColour);
