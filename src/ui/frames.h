#pragma once
// Bevelled frames and captioned buttons; a flag switches its property on only when it is 1.
#include <cstdint>
#include <span>
#include <string_view>

struct Display;

// One bevelled frame as drawBevelFrame takes it, for screens laid out as tables of frames.
struct Frame {
    int16_t x, y, w, h, fill, filled, raised;
};

// A bevelled rectangle (x, y)-(x + w, y + h), optionally filled; raised has white top and left edges.
void drawBevelFrame(Display& d, int16_t x, int16_t y, int16_t w, int16_t h, int16_t fillColour, int16_t filled,
                    int16_t raised);
// The frames in order, each drawn over the ones before.
void drawFrames(Display& d, std::span<const Frame> frames);
// A captioned button in a sunken light grey well; the caption starts at (x + 2, y).
void drawButton(Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, int16_t textColour,
                int16_t fillColour, int16_t raised);
// A captioned button without the well; the caption starts at (x, y).
void drawSmallButton(Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, int16_t textColour,
                     int16_t fillColour, int16_t raised);
