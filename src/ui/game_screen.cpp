/*
 * Paints the game screen from back to front: tiled background, title bar, then the control panel
 * with score, hint, buttons and stop sign. The layout sits in constant tables of 640x480 pixel
 * positions, which the drawing functions walk in order, so a later entry covers an earlier one.
 * Single pieces can be redrawn on their own once the whole screen stands. The score comes in by
 * reference because drawing it can reset it.
 */
#include "ui/game_screen.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "machine/container.h"
#include "machine/display.h"
#include "machine/int16.h"
#include "machine/mouse.h"
#include "ui/frames.h"
#include "ui/lettering.h"
#include "ui/text.h"

namespace {

// One coloured copy of a text; copies shifted by a pixel or two make up its relief or outline.
struct Layer {
    int16_t x, y;
    Colour colour;
};

// raisedFill counts only while the button is up; a pressed one is filled light grey.
struct ButtonLook {
    std::string_view caption;
    int16_t x, y;
    Colour raisedFill;
};

constexpr int kTileWidth = 160;
constexpr int kTileHeight = 120;
// Words 0 to floor(20.875) * 480 + 4 of the tile buffer.
constexpr size_t kTileBufferBytes = (20 * 480 + 5) * 2;

constexpr std::array<Frame, 3> kTitleFrames = {{
    {.box = rectSpanning(0, 0, 639, 70), .fill = Colour::LightRed, .filled = Fill::Filled, .bevel = Bevel::Raised},
    {.box = rectSpanning(5, 5, 629, 60), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Sunken},
    {.box = rectSpanning(10, 10, 619, 50), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Raised},
}};

constexpr std::array<Frame, 4> kPanelFrames = {{
    {.box = rectSpanning(0, 419, 639, 60), .fill = Colour::LightRed, .filled = Fill::Filled, .bevel = Bevel::Raised},
    {.box = rectSpanning(3, 422, 633, 54), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Sunken},
    {.box = rectSpanning(405, 425, 227, 48), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Raised},
    {.box = rectSpanning(407, 427, 223, 44), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Sunken},
}};

constexpr std::array<Frame, 2> kButtonBarFrames = {{
    {.box = rectSpanning(7, 451, 360, 23), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Raised},
    {.box = rectSpanning(9, 453, 356, 19), .fill = Colour::LightGrey, .filled = Fill::Filled, .bevel = Bevel::Sunken},
}};

// The shadow and light layers first, the face colour last.
constexpr std::array<Layer, 3> kTitleLayers = {
    {{30, 12, Colour::Black}, {32, 14, Colour::White}, {31, 13, Colour::Brown}}};
constexpr std::array<Layer, 3> kScoreLabelLayers = {
    {{425, 425, Colour::Blue}, {427, 427, Colour::White}, {426, 426, Colour::Black}}};
// Starts where the label's seven characters at step 20 end: 425 + 7 * 20 = 565.
constexpr std::array<Layer, 3> kScoreDigitLayers = {
    {{565, 425, Colour::Blue}, {567, 427, Colour::White}, {566, 426, Colour::Black}}};

// Text positions relative to the panel's top.
constexpr std::array<Layer, 4> kPanelTextOutline = {
    {{15, 4, Colour::Black}, {15, 6, Colour::Black}, {17, 4, Colour::Black}, {17, 6, Colour::Black}}};

// Indexed by ControlButton, so the order must match the enum. Captions are padded with blanks to
// ten characters because a button's width follows its caption's length.
constexpr std::array<ButtonLook, 3> kButtons = {{
    {"BEENDEN   ", 16, 459, Colour::Red},
    {"EINSTELLEN", 136, 459, Colour::Green},
    {"AUTOR     ", 256, 459, Colour::Black},
}};

constexpr std::string_view kCatchHint = "Fang das Icon fur eine Rechenaufgabe !";
// The centres of the two umlaut dots over the u of "fur", whose cell starts at x = 151.
constexpr std::array<std::array<int, 2>, 2> kUmlautDots = {{{151, 429}, {156, 429}}};

template <size_t N>
void drawLargeLayers(pc::Display& d, std::string_view text, int16_t dx, const std::array<Layer, N>& layers) {
    for (const Layer& l : layers) drawLargeText(d, text, l.x, l.y, dx, 0, l.colour);
}

// The tile as it shows in one 160x120 grid cell: a picture of any other size neither overlaps its
// neighbours nor is read beyond the bytes the file delivered (missing pixels read as black).
ImageBlock tileForGrid(std::span<const uint8_t> picture) {
    // A scratch surface: the picture is drawn here at its own size, then the top-left 160x120
    // pixels are cut out.
    const auto cell = std::make_unique<pc::Display>();
    putBlock(*cell, 0, 0, picture, PutMode::Pset);
    return getBlock(*cell, 0, 0, kTileWidth - 1, kTileHeight - 1);
}

}  // namespace

void drawGameScreen(pc::Display& d, int16_t& score) {
    // drawScore hides the pointer again further down, so the hiding has to work nested.
    const PointerHidden hidden;
    drawBackground(d, "hgb24.bld");
    drawTitleBar(d);
    drawControlPanel(d, score);
}

void drawBackground(pc::Display& d, const std::string& pictureFile) {
    // Read first: a tile that cannot be read leaves the screen as it was.
    std::vector<uint8_t> buffer(kTileBufferBytes, 0);
    loadPicture(pictureFile, buffer);
    fillBox(d, 0, 0, 639, 479, Colour::Black);
    const ImageBlock tile = tileForGrid(buffer);
    // XOR onto the black screen shows each tile exactly as stored.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) putBlock(d, kTileWidth * c, kTileHeight * r, tile, PutMode::Xor);
}

void drawTitleBar(pc::Display& d) {
    drawFrames(d, kTitleFrames);
    drawLargeLayers(d, "Mathe-WUPPIKA V1.0", 34, kTitleLayers);
}

void drawControlPanel(pc::Display& d, int16_t& score) {
    // The filled panel frames go first, since they would wipe out anything already drawn there.
    // The hint takes rows 425 to 449 and the button bar starts at 451, so neither covers the
    // other.
    drawFrames(d, kPanelFrames);
    drawLargeLayers(d, "Punkte:", 20, kScoreLabelLayers);
    drawScore(d, score);
    drawHint(d);
    drawFrames(d, kButtonBarFrames);
    drawControlButton(d, ControlButton::Quit, false);
    drawControlButton(d, ControlButton::Settings, false);
    drawControlButton(d, ControlButton::Author, false);
    drawStopSign(d, Bevel::Raised);
}

// Pads to three characters: 7 shows as 007, 42 as 042, and 100 to 999 need no padding. At 1000 the
// caller's score itself goes back to 0 and 000 is shown.
void drawScore(pc::Display& d, int16_t& score) {
    const PointerHidden hidden;
    std::string digits;
    if (score < 10) {
        digits = "00";
    } else if (score <= 99) {
        digits = "0";
    } else if (score > 999) {
        score = 0;
        digits = "00";
    }
    digits += std::to_string(score);
    // Large lettering draws only its letter pixels, so the old digits have to be cleared first.
    // The box stays inside the sunken frame, whose edges lie at rows 427 and 471 and column 630.
    fillBox(d, 554, 428, 628, 470, Colour::LightGrey);
    drawLargeLayers(d, digits, 20, kScoreDigitLayers);
}

// Each frame lies one pixel inside the one before. With top = 425 the innermost edges are rows 427
// and 447, and the outlined text takes rows 429 to 446 between them. From column 16 at step 9
// there is room for 38 characters; the cell of a 39th would touch the right edge at column 365.
void drawOutlinedPanel(pc::Display& d, int16_t top, Colour innerFill, std::string_view text, Colour textColour) {
    const std::array<Frame, 3> frames = {{
        {rectSpanning(7, top, 360, 24), Colour::LightGrey, Fill::Filled, Bevel::Raised},
        {rectSpanning(8, wrap16(top + 1), 358, 22), Colour::LightGrey, Fill::Filled, Bevel::Raised},
        {rectSpanning(9, wrap16(top + 2), 356, 20), innerFill, Fill::Filled, Bevel::Raised},
    }};
    drawFrames(d, frames);
    const auto drawText = [&](int16_t x, int16_t dy, Colour colour) {
        drawText8x16(d, text, x, wrap16(top + dy), 9, 0, colour);
    };
    // Four black copies around the text give it an outline.
    for (const Layer& l : kPanelTextOutline) drawText(l.x, l.y, l.colour);
    drawText(16, 5, textColour);
}

void drawHintPanel(pc::Display& d, Colour innerFill, std::string_view text, Colour textColour) {
    drawOutlinedPanel(d, 425, innerFill, text, textColour);
}

// The 8x8 glyphs stop at code 127, so the umlaut is a plain u with two dots drawn over it. The u
// is the 16th character, at 16 + 15 * 9 = 151; a change to the text, its step or the panel's row
// means moving the dots too.
void drawHint(pc::Display& d) {
    drawHintPanel(d, Colour::LightGrey, kCatchHint, Colour::Yellow);
    for (const auto& [cx, cy] : kUmlautDots) {
        // The black ring must be there first, since the fill spreads from its centre until it
        // meets black.
        drawCircle(d, cx, cy, 1, Colour::Black);
        floodFill(d, cx, cy, Colour::Yellow, Colour::Black);
    }
}

// The frame is hollow because the picture goes inside it, two pixels in from the corner. The file
// is loaded again on each call, even when only the bevel changes.
void drawStopSign(pc::Display& d, Bevel bevel) {
    drawBevelFrame(d, rectSpanning(372, 426, 27, 47), Colour::LightGrey, Fill::Hollow, bevel);
    loadImageFile(d, "stop.ega", 374, 428);
}

void drawControlButton(pc::Display& d, ControlButton button, bool pressed) {
    const ButtonLook& b = kButtons[static_cast<size_t>(button)];
    drawButton(d, b.caption, b.x, b.y, 10, Colour::White, pressed ? Colour::LightGrey : b.raisedFill,
               pressed ? Bevel::Sunken : Bevel::Raised);
}
