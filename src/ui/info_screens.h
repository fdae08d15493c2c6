#pragma once
// The introduction screen at start and the author panel over the game screen.
#include <cstdint>

namespace pc { struct Display; }

// Draws the introduction and waits for a key or click.
void showIntroScreen(pc::Display& d);
// Shows the author panel over (x, y)-(x + w, y + h), waits, and puts every covered pixel back.
void showAuthorScreen(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h);
