#include "ui/frames.h"

#include "machine/display.h"
#include "ui/text.h"

namespace {

constexpr int kLightEdge = 15;
constexpr int kDarkEdge = 8;
constexpr int kWellColour = 7;

}  // namespace

void drawBevelFrame(Display& d, int16_t x, int16_t y, int16_t w, int16_t h, int16_t fillColour, int16_t filled,
                    int16_t raised) {
    const int right = x + w;
    const int bottom = y + h;
    if (filled == 1) fillBox(d, x, y, right, bottom, fillColour);
    const int light = raised == 1 ? kLightEdge : kDarkEdge;
    const int dark = raised == 1 ? kDarkEdge : kLightEdge;
    // Bottom and right come last, so only the top-left corner keeps the first colour.
    drawLine(d, x, y, x, bottom, light);
    drawLine(d, x, y, right, y, light);
    drawLine(d, x, bottom, right, bottom, dark);
    drawLine(d, right, y, right, bottom, dark);
}

void drawSmallButton(Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, int16_t textColour,
                     int16_t fillColour, int16_t raised) {
    const int n = static_cast<int>(caption.size());
    drawBevelFrame(d, static_cast<int16_t>(x - 3), static_cast<int16_t>(y - 2), static_cast<int16_t>(n * step + 4), 11,
                   fillColour, 1, raised);
    int16_t penX = x;
    int16_t penY = y;
    drawText8x8(d, caption, penX, penY, step, 0, textColour);
}

void drawFrames(Display& d, std::span<const Frame> frames) {
    for (const Frame& f : frames) drawBevelFrame(d, f.x, f.y, f.w, f.h, f.fill, f.filled, f.raised);
}

void drawButton(Display& d, std::string_view caption, int16_t x, int16_t y, int16_t step, int16_t textColour,
                int16_t fillColour, int16_t raised) {
    const int n = static_cast<int>(caption.size());
    drawBevelFrame(d, static_cast<int16_t>(x - 3), static_cast<int16_t>(y - 4), static_cast<int16_t>(n * step + 8), 15,
                   kWellColour, 1, 0);
    drawSmallButton(d, caption, static_cast<int16_t>(x + 2), y, step, textColour, fillColour, raised);
}
