#pragma once
// Bevelled frames and captioned buttons.
#include <cstdint>
#include <span>
#include <string_view>

#include "machine/display.h"

// Raised has white top and left edges and dark grey bottom and right ones; sunken the other way round.
enum class Bevel { Sunken, Raised };
// Whether the frame's inside is filled with its colour before the edges are drawn.
enum class Fill { Hollow, Filled };

// One bevelled frame as drawBevelFrame takes it, for screens laid out as tables of frames.
struct Frame {
    Rect box;
    Colour fill = Colour::Black;
    Fill filled = Fill::Filled;
    Bevel bevel = Bevel::Raised;
};

// A bevelled rectangle, corners included, optionally filled with fillColour.
void drawBevelFrame(pc::Display& d, Rect box, Colour fillColour, Fill filled, Bevel bevel);
// The frames in order, each drawn over the ones before.
void drawFrames(pc::Display& d, std::span<const Frame> frames);
// A captioned button in a sunken light grey well; the caption starts at (x + 2, y).
void drawButton(pc::Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, Colour textColour,
                Colour fillColour, Bevel bevel);
// A captioned button without the well; the caption starts at (x, y).
void drawSmallButton(pc::Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, Colour textColour,
                     Colour fillColour, Bevel bevel);
