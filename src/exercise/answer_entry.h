#pragma once
// The one-line entry field for the answer.
#include <cstdint>
#include <string>

#include "machine/colour.h"

namespace pc { struct Display; }

// Takes up to maxLength characters from the two code ranges; ends on Enter, Esc or a click, never empty.
std::string enterNumber(pc::Display& d, int16_t x, int16_t y, int16_t maxLength, int16_t low1, int16_t high1,
                        int16_t low2, int16_t high2, Colour inkColour, Colour eraseColour);
