/*
 * Shows two text screens and waits on each for a key or click. The introduction paints over the
 * whole screen and leaves it there, while the author panel saves the area under it and restores it
 * on return. The drawing sits in helpers of its own, so that their hiding of the pointer ends
 * before the wait begins.
 */
#include "ui/info_screens.h"

#include <array>
#include <string_view>

#include "input/input.h"
#include "machine/display.h"
#include "machine/int16.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "ui/frames.h"
#include "ui/game_screen.h"
#include "ui/lettering.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

struct IntroLine {
    int16_t y, dx;
    Colour colour;
    std::string_view text;
};

// Umlauts are code page 437 bytes, 0x84 for a and 0x94 for o. One literal is split after its 0x94
// because the b that follows would be read as another hex digit. The last two lines use step 10:
// 61 characters from column 10 end at 620, while step 12 would take them to 742, past the screen.
constexpr std::array<IntroLine, 9> kIntroLines = {{
    {150, 12, Colour::White, "Fange die Icons's mit der linken Maustaste."},
    {170, 12, Colour::White, "F\x84ngst Du das Icon nicht, so verschwindet der Hund"},
    {190, 12, Colour::White, "langsam im Nebel. F\x84ngst Du das Icon, so bekommst"},
    {210, 12, Colour::White, "Du eine Rechenaufgabe. Hast Du die Aufgabe richtig"},
    {230, 12, Colour::White, "gerechnet, so erh\x84lst Du einen l\x94" "blichen Pluspunkt."},
    {250, 12, Colour::White, "Bei jedem 10'ten Punkt kommt der Hund dann wieder"},
    {270, 12, Colour::White, "aus dem kalten und unsch\x94nen Nebel hervor."},
    {310, 10, Colour::LightRed, "Unter EINSTELLUNGEN kannst Du die Geschwindigkeit einstellen."},
    {350, 10, Colour::Yellow, "Mach SCHNELL, denn dem Hund gef\x84llt es in der Sonne besser !"},
}};

// Drawn with the 8x8 font, which has no umlauts; each line ends inside the panel's field.
constexpr std::array<std::string_view, 6> kAuthorLines = {
    "Mathe-WUPPIKA V1.0, Revision 2026-12",
    "    Ein Rechenspiel mit Maus und Zahlentasten",
    "    Aufgaben mit Plus, Minus, Mal und Geteilt",
    "    Freie Software unter der MIT-Lizenz",
    "    Lizenztext in der Datei LICENSE",
    "    Quelltext liegt dem Spiel bei (Ordner src)",
};

// The dark grey panel with two sunken lines just inside its edge.
constexpr std::array<Frame, 3> kIntroPanel = {{
    {.box = rectSpanning(5, 95, 629, 275), .fill = Colour::DarkGrey, .filled = Fill::Filled, .bevel = Bevel::Raised},
    {.box = rectSpanning(6, 96, 627, 273), .fill = Colour::Black, .filled = Fill::Hollow, .bevel = Bevel::Sunken},
    {.box = rectSpanning(7, 97, 625, 271), .fill = Colour::Black, .filled = Fill::Hollow, .bevel = Bevel::Sunken},
}};

void drawIntro(pc::Display& d) {
    const PointerHidden hidden;
    drawBackground(d, "hgb24.bld");
    drawTitleBar(d);
    drawFrames(d, kIntroPanel);
    drawTwoToneText(d, "Rette den Hund !", 10, 100, 40, 0, Colour::White, Colour::Yellow);
    for (const IntroLine& line : kIntroLines) drawFontText(d, line.text, 10, line.y, line.dx, 0, line.colour);
    drawText8x8(d, "Weiter mit Taste ...", 440, 470, 10, 0, Colour::Black);
}

void drawAuthorLines(pc::Display& d, int16_t x, int16_t y) {
    const PointerHidden hidden;
    for (size_t i = 0; i < kAuthorLines.size(); ++i)
        drawText8x8(d, kAuthorLines[i], wrap16(x + 20), wrap16(y + 11 + 15 * static_cast<int>(i)), 10, 0,
                    Colour::White);
}

}  // namespace

void showIntroScreen(pc::Display& d) {
    drawIntro(d);
    waitForKeyOrClick();
}

void showAuthorScreen(pc::Display& d, int16_t x, int16_t y, int16_t w, int16_t h) {
    // A key pressed before the panel opened must not close it.
    flushKeyboard();
    // Has to be a named local: its destructor puts the pixels back after the wait, while a
    // temporary would do so before the text is drawn.
    const CoveredArea panel(d, rectSpanning(x, y, w, h), Colour::LightRed, Colour::LightGrey);
    drawAuthorLines(d, x, y);
    waitForKeyOrClick();
}
