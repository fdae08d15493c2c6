/*
 * Draws the boxes that answer an exercise and holds the game until the player reacts. showPraise
 * and showTryAgain first lay the box with drawFeedbackBox, then hand their text to showMessage,
 * which returns after a key or click. What lay beneath is not saved here, so putting it back is
 * left to the caller.
 */
#include "exercise/feedback.h"

#include <array>
#include <string_view>

#include "input/input.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/int16.h"
#include "machine/random.h"
#include "ui/frames.h"
#include "ui/lettering.h"
#include "ui/text.h"

namespace {

// Each text is padded to 18 characters: at an advance of 32 that spans 576, the same as the 24
// characters of kTryAgainText at 24.
constexpr std::array<std::string_view, 10> kPraiseTexts = {
    "Super - Rechnung !", "Starke Leistung ..", "Das war echt Super", "Tolle Arbeit !!!!!", "Uuuiiiihhhh  Gut !",
    "Weltmeisterlich  !", "Hervorragend .....", "Das ist die Note 1", "Lehrer sagt  OK  !", "Ein Superrechner !",
};
constexpr std::string_view kTryAgainText = "...streng Dich mal an...";
constexpr std::string_view kContinueHint = "Weiter mit Taste ...";

struct Stroke {
    int16_t dx, dy;
    Colour colour;
};
// A white edge above left, a black shadow below right, light magenta letters on top.
constexpr std::array<Stroke, 3> kLetteringStrokes = {
    {{24, 7, Colour::White}, {26, 9, Colour::Black}, {25, 8, Colour::LightMagenta}}};

// The message in shadowed lettering, the continue hint, then the wait.
void showMessage(pc::Display& d, int16_t x, int16_t y, std::string_view text, int16_t advance, Colour hintColour) {
    // Array order is paint order, so the letters must stay last; for a box at x 100 they start at
    // 125, between white at 124 and black at 126.
    for (const Stroke& s : kLetteringStrokes)
        drawLargeText(d, text, wrap16(x + s.dx), wrap16(y + s.dy), advance, 0, s.colour);
    drawText8x8(d, kContinueHint, wrap16(x + 395), wrap16(y + 57), 10, 0, hintColour);
    waitForKeyOrClick();
}

}  // namespace

void drawFeedbackBox(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h, Colour boxColour) {
    drawBevelFrame(d, rectSpanning(x, y, w, h), boxColour, Fill::Filled, Bevel::Raised);
    // Hollow, so the fill just drawn stays; an inset of 2 on both sides takes 4 off the size.
    drawBevelFrame(d, rectSpanning(wrap16(x + 2), wrap16(y + 2), wrap16(w - 4), wrap16(h - 4)), boxColour, Fill::Hollow,
                   Bevel::Sunken);
}

void showPraise(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h, Colour boxColour) {
    drawFeedbackBox(d, x, y, w, h, boxColour);
    seedRandom(timerSeconds());
    // Draws run from 1 to 10, hence the index less one; the 10 must match the size of
    // kPraiseTexts.
    const int number = randomDraw(10);
    showMessage(d, x, y, kPraiseTexts[number - 1], 32, Colour::LightGrey);
}

void showTryAgain(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h, Colour boxColour) {
    drawFeedbackBox(d, x, y, w, h, boxColour);
    showMessage(d, x, y, kTryAgainText, 24, Colour::Magenta);
}
