#pragma once
// The praise and try-again boxes laid over the exercise panel.
#include <cstdint>

#include "machine/colour.h"

namespace pc { struct Display; }

// A filled box with a raised outer and a sunken inner edge.
void drawFeedbackBox(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h, Colour boxColour);
// One of ten praise texts, then waits for a key or click.
void showPraise(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h, Colour boxColour);
// "...streng Dich mal an...", then waits for a key or click.
void showTryAgain(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h, Colour boxColour);
