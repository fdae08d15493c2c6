/*
 * Paints the playing screen: tiled background, title bar, and the control panel with score, hint,
 * buttons and stop sign. drawGameScreen works from back to front, because later parts paint over
 * earlier ones; the functions for single parts can also redraw just their own area. Positions and
 * colours lie in constant tables that are walked from first to last, so the order of the entries
 * is the order of painting. The caller's score is taken by reference because drawScore may reset
 * it.
 */
#include "app/game_screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "input/input.h"
#include "platform/container.h"
#include "platform/display.h"
#include "ui/frames.h"
#include "ui/lettering.h"
#include "ui/text.h"

namespace {

struct Frame {
    int16_t x, y, w, h, fill, filled, raised;
};

struct Layer {
    int16_t x, y, colour;
};

struct ButtonLook {
    std::string_view caption;
    int16_t x, y, raisedFill;
};

// Four tiles of 160 by 120 in each direction cover the 640 by 480 screen exactly.
constexpr int kTileWidth = 160;
constexpr int kTileHeight = 120;
// Words 0 to floor(20.875) * 480 + 4 of the tile buffer.
constexpr size_t kTileBufferBytes = (20 * 480 + 5) * 2;

constexpr std::array<Frame, 3> kTitleFrames = {{
    {0, 0, 639, 70, 12, 1, 1},
    {5, 5, 629, 60, 7, 1, 0},
    {10, 10, 619, 50, 7, 1, 1},
}};

// The outer frame comes first, as its fill would cover the others. 419 + 60 gives 479, the bottom
// row that drawBackground clears.
constexpr std::array<Frame, 4> kPanelFrames = {{
    {0, 419, 639, 60, 12, 1, 1},
    {3, 422, 633, 54, 7, 1, 0},
    {405, 425, 227, 48, 7, 1, 1},
    {407, 427, 223, 44, 7, 1, 0},
}};

constexpr std::array<Frame, 2> kButtonBarFrames = {{
    {7, 451, 360, 23, 7, 1, 1},
    {9, 453, 356, 19, 7, 1, 0},
}};

// The shadow and light layers first, the face colour last.
constexpr std::array<Layer, 3> kTitleLayers = {{{30, 12, 0}, {32, 14, 15}, {31, 13, 6}}};
constexpr std::array<Layer, 3> kScoreLabelLayers = {{{425, 425, 1}, {427, 427, 15}, {426, 426, 0}}};
// The digits follow the label on the same rows: seven characters of "Punkte:" at a step of 20 lead
// from 426 to 566. A changed label or step needs new x values here.
constexpr std::array<Layer, 3> kScoreDigitLayers = {{{565, 425, 1}, {567, 427, 15}, {566, 426, 0}}};

constexpr std::array<Layer, 4> kHintOutline = {{{15, 429, 0}, {15, 431, 0}, {17, 429, 0}, {17, 431, 0}}};

// Indexed by ControlButton, so the order must match that enum. The captions are padded to ten
// characters, and the x values are the left edges of the click regions in kControlRegions.
constexpr std::array<ButtonLook, 3> kButtons = {{
    {"BEENDEN   ", 16, 459, 4},
    {"EINSTELLEN", 136, 459, 2},
    {"AUTOR     ", 256, 459, 0},
}};

// The u is character 15 counted from 0, and 16 + 15 * 9 = 151. A change to the text before it
// moves the letter away from kUmlautDots.
constexpr std::string_view kCatchHint = "Fang das Icon fur eine Rechenaufgabe !";
// The centres of the two umlaut dots over the u of "fur", whose cell starts at x = 151.
constexpr std::array<std::array<int, 2>, 2> kUmlautDots = {{{151, 429}, {156, 429}}};

template <size_t N>
void drawFrames(Display& d, const std::array<Frame, N>& frames) {
    for (const Frame& f : frames) drawBevelFrame(d, f.x, f.y, f.w, f.h, f.fill, f.filled, f.raised);
}

// The local copies of x and y start each layer at its own table position, whatever drawLargeText
// does with its arguments.
template <size_t N>
void drawLargeLayers(Display& d, std::string_view text, int16_t dx, const std::array<Layer, N>& layers) {
    for (const Layer& l : layers) {
        int16_t x = l.x;
        int16_t y = l.y;
        drawLargeText(d, text, x, y, dx, 0, l.colour);
    }
}

// The tile cut to the 160x120 grid cell, so a picture of any other size neither overlaps its
// neighbours nor is read beyond the bytes the file delivered (missing pixels read as 0).
ImageBlock tileForGrid(const std::vector<uint8_t>& buffer) {
    // The block starts with width and height, low byte first, so the buffer must hold at least
    // four bytes. The rows follow, each as four planes.
    const int width = buffer[0] | (buffer[1] << 8);
    const int height = buffer[2] | (buffer[3] << 8);
    const int w = std::clamp(width, 0, kTileWidth);
    const int h = std::clamp(height, 0, kTileHeight);
    // The source is stepped by the file's own width and the tile by the cut width; with one shared
    // step, the rows of a wider picture would slip sideways.
    const int srcPlane = blockPlaneBytes(width);
    const int dstPlane = blockPlaneBytes(w);
    ImageBlock tile(static_cast<size_t>(blockBytes(w, h)), 0);
    tile[0] = static_cast<uint8_t>(w);
    tile[1] = static_cast<uint8_t>(w >> 8);
    tile[2] = static_cast<uint8_t>(h);
    tile[3] = static_cast<uint8_t>(h >> 8);
    for (int row = 0; row < h; ++row)
        for (int plane = 0; plane < 4; ++plane)
            for (int i = 0; i < dstPlane; ++i) {
                const size_t src = 4 + (static_cast<size_t>(row) * 4 + plane) * srcPlane + i;
                // Source offsets only grow from here on, so the first one past the end means the
                // rest is missing too; it stays 0 and shows black.
                if (src >= buffer.size()) return tile;
                uint8_t bits = buffer[src];
                // Clears the bits right of the cut edge in the last byte. For w = 150 the
                // remainder is 6, and the mask 0xFC keeps the six leftmost pixels.
                if (i == dstPlane - 1 && w % 8 != 0) bits &= static_cast<uint8_t>(0xFF << (8 - w % 8));
                tile[4 + (static_cast<size_t>(row) * 4 + plane) * dstPlane + i] = bits;
            }
    return tile;
}

}  // namespace

void drawGameScreen(Display& d, int16_t& score) {
    hideMouse();
    drawBackground(d, "hgb24.bld");
    drawTitleBar(d);
    drawControlPanel(d, score);
    showMouse();
}

// Clears the whole screen, so it has to run before anything else is drawn.
void drawBackground(Display& d, const std::string& pictureFile) {
    fillBox(d, 0, 0, 639, 479, 0);
    std::vector<uint8_t> buffer(kTileBufferBytes, 0);
    loadContainer(pictureFile, buffer);
    const ImageBlock tile = tileForGrid(buffer);
    // XOR onto the black screen shows each tile exactly as stored.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) putBlock(d, kTileWidth * c, kTileHeight * r, tile, PutMode::Xor);
}

void drawTitleBar(Display& d) {
    drawFrames(d, kTitleFrames);
    drawLargeLayers(d, "Mathe-WUPPIKA V1.0", 34, kTitleLayers);
}

void drawControlPanel(Display& d, int16_t& score) {
    drawFrames(d, kPanelFrames);
    drawLargeLayers(d, "Punkte:", 20, kScoreLabelLayers);
    drawScore(d, score);
    drawHint(d);
    drawFrames(d, kButtonBarFrames);
    drawControlButton(d, ControlButton::Quit, false);
    drawControlButton(d, ControlButton::Settings, false);
    drawControlButton(d, ControlButton::Author, false);
    drawStopSign(d, 1);
}

// Pads to three digits: 7 shows as 007, 42 as 042, and 345 stays as it is.
void drawScore(Display& d, int16_t& score) {
    hideMouse();
    std::string digits;
    if (score < 10) {
        digits = "00";
    } else if (score <= 99) {
        digits = "0";
    } else if (score > 999) {
        // Past 999 the caller's own score starts again at 0, not just the display: 1000 becomes 0
        // and shows as 000.
        score = 0;
        digits = "00";
    }
    digits += std::to_string(score);
    // Wipes the old digits with the panel's own colour 7. Rows 428 to 470 stay one pixel inside
    // the inner frame, which spans 427 to 471.
    fillBox(d, 554, 428, 628, 470, 7);
    drawLargeLayers(d, digits, 20, kScoreDigitLayers);
    showMouse();
}

void drawHintPanel(Display& d, int16_t innerFill, std::string_view text, int16_t textColour) {
    const std::array<Frame, 3> frames = {{
        {7, 425, 360, 24, 7, 1, 1},
        {8, 426, 358, 22, 7, 1, 1},
        {9, 427, 356, 20, innerFill, 1, 1},
    }};
    drawFrames(d, frames);
    const auto drawHintText = [&](int16_t x, int16_t y, int16_t colour) { drawText8x16(d, text, x, y, 9, 0, colour); };
    // Four black copies around the text give it an outline.
    for (const Layer& l : kHintOutline) drawHintText(l.x, l.y, l.colour);
    drawHintText(16, 430, textColour);
}

void drawHint(Display& d) {
    drawHintPanel(d, 7, kCatchHint, 14);
    for (const auto& [cx, cy] : kUmlautDots) {
        // The black ring must be closed before the fill, which starts at its centre and stops at
        // colour 0.
        drawCircle(d, cx, cy, 1, 0);
        floodFill(d, cx, cy, 14, 0);
    }
}

// The frame reaches column 372 + 27 = 399 and row 426 + 47 = 473, the right and lower bounds of
// the Pause region in kControlRegions; move them together.
void drawStopSign(Display& d, int16_t raised) {
    drawBevelFrame(d, 372, 426, 27, 47, 7, 0, raised);
    loadImageFile(d, "stop.ega", 374, 428);
}

void drawControlButton(Display& d, ControlButton button, bool pressed) {
    const ButtonLook& b = kButtons[static_cast<size_t>(button)];
    drawButton(d, b.caption, b.x, b.y, 10, 15, pressed ? 7 : b.raisedFill, pressed ? 0 : 1);
}
